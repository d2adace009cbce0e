// The pictures of the home scene's dialogs, rasterised while the castle idles so that no first opening makes them.

#include <algorithm>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "../castle/home_scene_game.h"
#include "app/dialog_manager.h"
#include "engine/scene/template_library.h"
#include "engine/ui/sprite_library.h"

namespace Vorn {
namespace {

class DialogPictures : public Testing::HomeSceneGame {};

TEST_F(DialogPictures, AreMadeWhileTheCastleIdlesAndPackedAtTheDialogsFirstOpening) {
    ASSERT_TRUE(ReachHomeScene());
    auto& dialogs = game->Project().Resolve<DialogManager>();
    Engine::SpriteLibrary& sprites = app.Ui().Sprites();
    // Dialogs with lists of rows, with tabs and with pages, none of them the build menu that is made ahead first.
    const std::string_view opened[] = {"AchievementDialog", "PlayerInfoDialog", "ShopDialog", "QuestDialog"};
    std::vector<std::string> pictures;
    for (const std::string_view name : opened) {
        const std::string path = dialogs.TemplateOf(name);
        ASSERT_FALSE(path.empty()) << name;
        for (std::string& picture : app.Templates().NamesIn(path, Engine::ResourceKind::Sprite)) {
            if (!sprites.IsLoaded(picture)) pictures.push_back(std::move(picture));
        }
    }
    ASSERT_FALSE(pictures.empty()) << "the castle has shown all of them already";
    AwaitPictures(pictures);

    // A dialog packs what it shows of them at its opening, where its use puts it; what it does not show waits, made.
    std::vector<std::string> waiting;
    std::copy_if(pictures.begin(), pictures.end(), std::back_inserter(waiting),
                 [&](const auto& name) { return sprites.IsMadeAhead(name); });
    Dialog* profile = dialogs.GetDialog("PlayerInfoDialog");
    ASSERT_NE(profile, nullptr);
    dialogs.ShowDialog(profile);
    app.RunFrames(2);
    int packed = 0;
    for (const std::string& name : waiting) {
        if (!sprites.IsLoaded(name)) continue;
        EXPECT_FALSE(sprites.IsMadeAhead(name)) << name;
        ++packed;
    }
    EXPECT_GT(packed, 0);
}

}  // namespace
}  // namespace Vorn
