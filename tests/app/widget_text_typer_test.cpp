/*
 * Types text into a label and follows the progress by counting its visible characters with the
 * typer's own CountCharacters, so markup in the label does not disturb the count. The first test
 * checks that counting; the others run the app for set times and look at the label and the end
 * callback.
 */
#include <gtest/gtest.h>

#include "app/text_typer.h"
#include "engine/scene/game_object.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "support/app_driver.h"

namespace Vorn::Testing {
namespace {

class TextTyperTest : public AppTest {
protected:
    TextTyperTest() {
        auto& object = app.Canvas().CreateChild("Speech");
        object.AddComponent<Engine::RectTransform>();
        label = &object.AddComponent<Engine::Label>();
        typer = &object.AddComponent<TextTyper>();
    }
    std::size_t Shown() const { return TextTyper::CountCharacters(label->Text()); }

    Engine::Label* label = nullptr;
    TextTyper* typer = nullptr;
};

// A cut inside a tagged part still closes its tag, a lone < counts as a character, and a letter of
// several UTF-8 bytes counts once. The last check adds up as 5 for "Vàng " and 2 for the sized
// word.
TEST_F(TextTyperTest, CountsCharactersNotBytesOrTags) {
    struct Case {
        std::string_view text;
        std::size_t count;
        std::string_view first;
    } cases[] = {
        {"Hello", 2, "He"},
        {"Vàng đỏ", 3, "Vàn"},
        {"<color=#ff0000>Hi</color> there", 1, "<color=#ff0000>H</color>"},
        {"a < b", 3, "a <"},
        {"金币很多", 2, "金币"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TextTyper::FirstCharacters(c.text, c.count), c.first) << c.text;
    }
    EXPECT_EQ(TextTyper::CountCharacters("Vàng <size=30>đỏ</size>"), 7u);
}

TEST_F(TextTyperTest, TypesFiftyCharactersASecondAndCallsBackOnceItHasWaited) {
    const std::string text(100, 'x');
    int ended = 0;
    // The start delay is 0.5 s and the end delay 0.3 s. At 50 characters a second the 100
    // characters are out at 2.5 s, and the callback is due at 2.5 + 0.02 + 0.3 = 2.82 s: not yet
    // at 2.6 s, done at 3.0 s.
    typer->StartTyping(
        text, [&] { ++ended; }, 0.5f, 0.3f);
    EXPECT_EQ(Shown(), 0u);
    app.RunFor(std::chrono::milliseconds(500));
    EXPECT_LE(Shown(), 1u);
    app.RunFor(std::chrono::milliseconds(1000));
    EXPECT_NEAR(static_cast<double>(Shown()), 50.0, 2.0);
    app.RunFor(std::chrono::milliseconds(1100));
    EXPECT_EQ(label->Text(), text);
    EXPECT_EQ(ended, 0) << "it waits an interval and the end delay after the last character";
    app.RunFor(std::chrono::milliseconds(400));
    EXPECT_EQ(ended, 1);
}

TEST_F(TextTyperTest, ANewTextStopsTheOldTypingAndSetTextShowsEverything) {
    int firstEnded = 0;
    typer->StartTyping(
        std::string(40, 'a'), [&] { ++firstEnded; }, 0, 0);
    app.RunFor(std::chrono::milliseconds(300));
    typer->StartTyping(std::string("bbbb"));
    // Long enough for the 40 old characters, 0.8 s of typing, to have ended and called back had
    // they not been stopped.
    app.RunFor(std::chrono::milliseconds(2000));
    EXPECT_EQ(label->Text(), "bbbb");
    EXPECT_EQ(firstEnded, 0);

    typer->StartTyping(std::string(40, 'c'));
    app.RunFrames(3);
    typer->SetText("All at once");
    EXPECT_FALSE(typer->IsTyping());
    // Further frames show that no leftover typing step overwrites the text.
    app.RunFrames(3);
    EXPECT_EQ(label->Text(), "All at once");
}

}  // namespace
}  // namespace Vorn::Testing
