// The pictures of the home scene's dialogs, rasterised while the castle idles so that no first opening makes them.

#include <algorithm>
#include <chrono>
#include <iterator>
#include <string>
#include <string_view>
#include <thread>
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
    const auto ready = [&] {
        return std::all_of(pictures.begin(), pictures.end(),
                           [&](const auto& name) { return sprites.IsMadeAhead(name) || sprites.IsLoaded(name); });
    };
    // The pictures are made on a thread of their own, in real time, while the castle plays on its virtual clock.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!ready() && std::chrono::steady_clock::now() < deadline) {
        app.RunFor(std::chrono::milliseconds(100));
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    for (const std::string& name : pictures) EXPECT_TRUE(sprites.IsMadeAhead(name) || sprites.IsLoaded(name)) << name;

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
