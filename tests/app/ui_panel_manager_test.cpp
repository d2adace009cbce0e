/*
 * Checks the panel stack through a test panel that records each lifecycle call in a shared
 * journal. The fixture writes a panel list to a fresh folder, binds a UIPanelManager that reads it
 * and starts the container; the tests then push and pop panels, directly or by tapping their
 * buttons. The order of the journal's entries is the main evidence, beside the stack's depth and
 * what is on screen. The last test builds its own app, because it needs a broken list.
 */
#include "app/ui_panel_manager.h"

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/app_components.h"
#include "engine/inject/container.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "support/app_driver.h"
#include "support/base/test_data.h"

namespace Vorn::Testing {
namespace {

// Shared by the panels of a test, since the templates create them and the tests cannot hand them a
// place to write. The fixture's constructor empties it, so entries do not leak from one test into
// the next.
std::vector<std::string> journal;

// A panel that shows while it is on the stack, writes down each call it hears, and whose buttons open the next
// panel or go back, as a menu would.
class StackPanel : public BasePanel {
public:
    // The template supplies the type to open and the two buttons, so one class can serve as menu,
    // shop and knapsack.
    void Bind(Engine::Fields& fields) override {
        fields.Value("opens", opens);
        fields.Link("openButton", openButton);
        fields.Link("backButton", backButton);
    }
    void OnEnter() override { Note("Enter", true); }
    void OnPause() override { Note("Pause", true); }
    void OnResume() override { Note("Resume", true); }
    void OnExit() override { Note("Exit", false); }

protected:
    // The handlers are added once, when the panel is created. Adding them in OnEnter would stack
    // up another handler on each push, and one tap would then open several panels.
    void OnCreate() override {
        openButton->OnClick().Add([this] { _panels->PushPanel(opens); });
        backButton->OnClick().Add([this] { _panels->PopPanel(); });
    }

private:
    // Entries read as object name, colon, call, such as "Shop:Pause". A paused panel stays shown
    // beneath the one above it; only Exit hides it.
    void Note(const char* call, bool shown) {
        journal.push_back(Object().Name() + ":" + call);
        Object().SetActive(shown);
    }

    std::string opens;
    Engine::Ref<Engine::Button> openButton, backButton;
    Engine::Inject<UIPanelManager> _panels;
};

class PanelStackTest : public AppTest {
protected:
    PanelStackTest() {
        journal.clear();
        RegisterAppComponents(app.Templates().Components());
        // StackPanel has to be known by name before a template that uses it is instantiated.
        app.Templates().Components().Add<StackPanel>("StackPanel");
        app.Canvas();
        // The last two entries are there to fail: one template has no panel at its root and the
        // other does not exist. Skill is left out of the list altogether.
        UsePanelList(WritePanelList({{"MainMenu", "main_menu"},
                                     {"Shop", "shop"},
                                     {"Knapsack", "knapsack"},
                                     {"Task", "no_panel"},
                                     {"ItemMessage", "not_there"}}));
    }
    ~PanelStackTest() override {
        // Objects go before the container, so panels are destroyed while the manager they were
        // injected with can still be reached.
        app.DestroyObjects();
        project.Dispose();
    }

    // The list names the test's own panel templates by their full paths.
    static std::filesystem::path WritePanelList(const std::vector<std::pair<std::string, std::string>>& panels) {
        nlohmann::json list = {{"panelInfoList", nlohmann::json::array()}};
        for (const auto& [type, file] : panels) {
            list["panelInfoList"].push_back({{"panelType", type}, {"path", DataPath("app/data/panels/" + file)}});
        }
        // The stream is a temporary, so the file is flushed and closed at the end of the next
        // statement, before anyone reads the path.
        const auto path = FreshTestFolder("panels") / "panel_list.json";
        std::ofstream(path) << list.dump();
        return path;
    }

    void UsePanelList(const std::filesystem::path& list) {
        // The factory captures the list by value, because it may run after this function has
        // returned. The manager is also given the container itself, for the panels it makes.
        project.Bind<UIPanelManager>().FromFactory([this, list](Engine::Container& c) {
            return std::make_shared<UIPanelManager>(app.World(), app.Templates(), list, &c);
        });
        project.Start();
    }

    UIPanelManager& Panels() { return project.Resolve<UIPanelManager>(); }

    void StartGameRoot() {
        // The scope covers the instantiation only. The frame that follows lets the game root push
        // the main menu.
        Engine::InjectionScope scope(project);
        app.Templates().Instantiate(DataPath("app/data/panels/game_root").string(), app.World().ActiveScene());
        app.RunFrames(1);
    }

    Engine::Container project;
};

TEST_F(PanelStackTest, TheGameRootOpensTheMainMenuAndEachPanelPausesTheOneUnderIt) {
    StartGameRoot();
    ASSERT_TRUE(app.IsShown("MainMenu"));
    EXPECT_EQ(journal, std::vector<std::string>{"MainMenu:Enter"});

    app.Tap("MainMenu/Open");
    app.Tap("Shop/Open");
    EXPECT_EQ(Panels().Depth(), 3u);
    app.Tap("Knapsack/Back");
    app.Tap("Shop/Back");
    // Going forward, the lower panel pauses before the new one enters; going back, the top one
    // exits before the lower one resumes. The main menu never exits, as it stays at the bottom of
    // the stack.
    EXPECT_EQ(journal, (std::vector<std::string>{"MainMenu:Enter", "MainMenu:Pause", "Shop:Enter", "Shop:Pause",
                                                 "Knapsack:Enter", "Knapsack:Exit", "Shop:Resume", "Shop:Exit",
                                                 "MainMenu:Resume"}));
    EXPECT_FALSE(app.IsShown("Knapsack"));
    EXPECT_FALSE(app.IsShown("Shop"));
    EXPECT_EQ(Panels().Top()->Object().Name(), "MainMenu");
}

TEST_F(PanelStackTest, APanelIsMadeOnceAndShownAgainWhenPushedAgain) {
    BasePanel* shop = Panels().PushPanel(UIPanelType::Shop);
    ASSERT_NE(shop, nullptr);
    Panels().PopPanel();
    // The same pointer comes back after a pop, so a popped panel is hidden and kept rather than
    // destroyed.
    EXPECT_EQ(Panels().PushPanel(UIPanelType::Shop), shop);
    EXPECT_EQ(Panels().GetPanel(UIPanelType::Shop), shop);
    int shops = 0;
    // Each comparison adds 1 or 0, which counts the canvas children named Shop and would reveal a
    // second copy.
    for (std::size_t i = 0; i < app.Canvas().ChildCount(); ++i) shops += app.Canvas().Child(i).Name() == "Shop";
    EXPECT_EQ(shops, 1);
    EXPECT_EQ(shop->Object().Parent(), &app.Canvas());
}

TEST_F(PanelStackTest, APanelThatCannotBeHadLeavesTheStackAsItWas) {
    struct Case {
        const char* type;
        const char* error;
    };
    // Three ways to fail: a type the list does not have, a template without a panel at its root,
    // and a path that leads to no template.
    const Case cases[] = {
        {UIPanelType::Skill, "No panel of type Skill"},
        {UIPanelType::Task, "has no panel at its root"},
        {UIPanelType::ItemMessage, "not_there"},
    };
    Panels().PushPanel(UIPanelType::MainMenu);
    for (const Case& refused : cases) {
        SCOPED_TRACE(refused.type);
        // Cleared for each case, so that the journal would show a main menu paused by a push that
        // then failed.
        journal.clear();
        app.ExpectLogError(refused.error);
        EXPECT_EQ(Panels().PushPanel(refused.type), nullptr);
        app.CheckLog();
        // The message is evaluated only if the check fails, so front() is not called on an empty
        // journal.
        EXPECT_TRUE(journal.empty()) << journal.front();
        EXPECT_EQ(Panels().Depth(), 1u);
        EXPECT_TRUE(app.IsShown("MainMenu"));
    }
    EXPECT_EQ(app.TryFind("Task"), nullptr);
}

TEST_F(PanelStackTest, PoppingAnEmptyStackDoesNothing) {
    Panels().PopPanel();
    EXPECT_EQ(Panels().Top(), nullptr);
    EXPECT_TRUE(journal.empty());
}

TEST_F(PanelStackTest, PanelsOfAnEndedSceneAreMadeAgainOnTheNewCanvas) {
    BasePanel* first = Panels().PushPanel(UIPanelType::MainMenu);
    ASSERT_NE(first, nullptr);
    // Ending the scene destroys the panels while the manager lives on. It must then report an
    // empty stack and must not hand out the old pointers.
    app.DestroyObjects();
    app.RunFrames(1);
    EXPECT_EQ(Panels().Top(), nullptr);
    Panels().PopPanel();

    Engine::GameObject& canvas = app.Canvas();
    BasePanel* again = Panels().PushPanel(UIPanelType::MainMenu);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->Object().Parent(), &canvas);
    // Two Enters with nothing between them: neither the end of the scene nor the pop on the
    // emptied stack called OnExit.
    EXPECT_EQ(journal, (std::vector<std::string>{"MainMenu:Enter", "MainMenu:Enter"}));
}

TEST_F(PanelStackTest, EveryPanelOfTheGamesListIsMadeWithItsPanel) {
    const auto file = ContentPath("templates/app/ui_panel_types.json");
    // A second manager reads the game's own list in place of the fixture's, so a wrong path or a
    // template without its panel shows up here under the type's name.
    UIPanelManager game(app.World(), app.Templates(), file, &project);
    for (const UIPanelInfo& info : UIPanelInfoList::Read(file).panelInfoList) {
        SCOPED_TRACE(info.panelType);
        EXPECT_NE(game.GetPanel(info.panelType), nullptr);
    }
}

TEST(PanelStackStart, AListWithoutTheMainMenuRefusesItWithOneError) {
    AppDriver app;
    RegisterAppComponents(app.Templates().Components());
    app.Canvas();
    const auto list = FreshTestFolder("panels") / "panel_list.json";
    // The only entry has a type but no path. It is reported as incomplete, and the main menu is
    // missing from the list as well, which gives the second expected error.
    std::ofstream(list) << R"({"panelInfoList": [{"panelType": "Shop"}]})";
    Engine::Container project;
    project.Bind<UIPanelManager>().FromFactory([&app, list](Engine::Container& c) {
        return std::make_shared<UIPanelManager>(app.World(), app.Templates(), list, &c);
    });
    project.Start();
    app.ExpectLogError("without a type or a path");
    app.ExpectLogError("No panel of type MainMenu");
    {
        Engine::InjectionScope scope(project);
        app.Templates().Instantiate(DataPath("app/data/panels/game_root").string(), app.World().ActiveScene());
    }
    // The second frame gives a refused main menu the chance to be asked for again, which would log
    // its error twice.
    app.RunFrames(2);
    EXPECT_EQ(project.Resolve<UIPanelManager>().Depth(), 0u);
    app.CheckLog();
    app.DestroyObjects();
    project.Dispose();
}

}  // namespace
}  // namespace Vorn::Testing
