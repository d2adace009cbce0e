// The tutorial's typed label: a text given while it is shown is typed at once; a hidden one keeps it for the
// animation event that types it.

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/text_typer.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template_library.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "support/app_driver.h"
#include "tutorial/view/tutorial_bubble.h"

namespace Vorn::Testing {
namespace {

using namespace std::chrono_literals;

// Instantiates a small template, written to a temporary folder, with a view whose `_infoText`
// names the child object that carries the label and its typer. The members are initialised before
// the constructor's body runs, so `library` gets the folder's path before the folder exists; the
// file only has to be there by the time of Instantiate.
class TutorialInfoTextTest : public AppTest {
protected:
    TutorialInfoTextTest() {
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "info.xml") << R"(<template>
  <object name="Info">
    <component type="Rect"/>
    <component type="TutorialInfoTextView" _infoText="Text" _text="Tap the anvil"/>
    <object name="Text">
      <component type="Rect"/>
      <component type="Label"/>
      <component type="TextTyper"/>
    </object>
  </object>
</template>)";
        // These names are the `type` values in the XML above, and they are registered before the
        // template is instantiated.
        library.Components().Add<Engine::RectTransform>("Rect");
        library.Components().Add<Engine::Label>("Label");
        library.Components().Add<TextTyper>("TextTyper");
        library.Components().Add<TutorialInfoTextView>("TutorialInfoTextView");
        info = &library.Instantiate("info", app.Canvas());
        view = info->GetComponent<TutorialInfoTextView>();
        label = info->Child(0).GetComponent<Engine::Label>();
    }
    ~TutorialInfoTextTest() override { std::filesystem::remove_all(folder); }

    // The process id keeps parallel runs apart; tests within one process reuse the path, which the
    // destructor removes.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("vorn-tutorial-info-" + std::to_string(::getpid()));
    Engine::TemplateLibrary library{folder};
    Engine::GameObject* info = nullptr;
    TutorialInfoTextView* view = nullptr;
    Engine::Label* label = nullptr;
};

TEST_F(TutorialInfoTextTest, TypesANewTextWhenShownAndAHiddenOneOnTheAnimationsEvent) {
    ASSERT_NE(view, nullptr);
    ASSERT_NE(label, nullptr);
    // The template's own text waits for the event.
    app.RunFor(1s);
    EXPECT_EQ(label->Text(), "");
    view->SetTextEvent();
    app.RunFrames(1);
    // "Tap the anvil" has 13 characters, so fewer than 13 after one frame shows that the text did
    // not appear all at once.
    EXPECT_LT(TextTyper::CountCharacters(label->Text()), 13u) << "it was not typed";
    app.RunFor(1s);
    EXPECT_EQ(label->Text(), "Tap the anvil");

    // No event is sent here: on an active object SetText starts the typing by itself.
    view->SetText("Now the sword");
    app.RunFor(1s);
    EXPECT_EQ(label->Text(), "Now the sword");

    info->SetActive(false);
    view->SetText("Put it on");
    // Showing the object again does not type the stored text, so the label keeps the old one until
    // SetTextEvent.
    info->SetActive(true);
    app.RunFor(1s);
    EXPECT_EQ(label->Text(), "Now the sword") << "a hidden label typed its text";
    view->SetTextEvent();
    app.RunFor(1s);
    EXPECT_EQ(label->Text(), "Put it on");
}

}  // namespace
}  // namespace Vorn::Testing
