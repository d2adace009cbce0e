/*
 * Checks that a label shows the clan name held in the player's game info exactly as written,
 * through later changes and an empty name, until its object is destroyed.
 */
#include "social/view/player_clan_name.h"

#include <gtest/gtest.h>

#include "app/game_info.h"
#include "engine/inject/container.h"
#include "engine/scene/game_object.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "support/app_driver.h"

namespace Vorn::Testing {
namespace {

using PlayerClanNameTest = AppTest;

TEST_F(PlayerClanNameTest, TheLabelFollowsTheNameAsWrittenUntilItIsDestroyed) {
    GameInfo player;
    Engine::Container project;
    project.BindInstance(player);
    auto& name = player.ClanName;
    name.SetValue("Iron Wolves");
    auto& object = app.Canvas().CreateChild("ClanName");
    object.AddComponent<Engine::RectTransform>();
    auto& label = object.AddComponent<Engine::Label>();
    {
        // The component is added while the scope is open, so that it is given the GameInfo bound
        // in `project`; the label already stands on the object by then.
        Engine::InjectionScope scope(project);
        object.AddComponent<PlayerClanName>();
    }
    app.RunFrames(2);
    EXPECT_EQ(label.Text(), "Iron Wolves") << "the current name first";

    // A clan's name is its founder's own words: a tag in it is shown, not obeyed.
    name.SetValue("<color=#ff0000>Red</color>");
    app.RunFrames(1);
    EXPECT_EQ(label.Text(), "<color=#ff0000>Red</color>");
    EXPECT_TRUE(label.IsPlain());
    name.SetValue("");
    app.RunFrames(1);
    EXPECT_EQ(label.Text(), "");

    // Nothing is asserted after this: the test passes if changing the name no longer reaches into
    // the destroyed label and crashes.
    object.DestroyNow();
    app.RunFrames(1);
    name.SetValue("Later");
    app.RunFrames(1);
}

}  // namespace
}  // namespace Vorn::Testing
