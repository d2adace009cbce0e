#pragma once
// The whole game on the driver's screen in virtual time, against a local server of its own over real sockets, up
// to the home scene with the player's castle on it.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/localization.h"
#include "app/scene_loader.h"
#include "castle/rules/grid_index.h"
#include "client/game_app.h"
#include "client/home_scene.h"
#include "client/token_password.h"
#include "dwellers/view/unit_view.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/main_thread.h"
#include "engine/inject/container.h"
#include "engine/platform/files.h"
#include "engine/render/world_view.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_library.h"
#include "engine/scene/transform.h"
#include "engine/ui/sprite_library.h"
#include "kit/room_settings.h"
#include "kit/room_view.h"
#include "protocol/i_game_service.h"
#include "records/room_data.h"
#include "records/unit_data.h"
#include "sandbox/server.h"
#include "support/app_driver.h"
#include "support/game/intro_story.h"
#include "support/game/sandbox_game.h"

namespace Vorn::Testing {

class HomeSceneGame : public SandboxGame {
protected:
    HomeSceneGame() = default;
    explicit HomeSceneGame(glm::ivec2 surface) : SandboxGame(surface) {}

    void SetUp() override {
        MakeDataFolder("home");
        auto options = ServerOptions();
        options.clock = [this] {
            return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                       .count() +
                   serverAhead.load();
        };
        StartServer(options);
    }

    /// Starts the game and plays until the home scene is on screen; false when the start-up failed or hung.
    bool ReachHomeScene() {
        MakeGame(server->LoginPort());
        game->Reload();
        FramesUntil([this] { return AtHome(); }, std::chrono::seconds(20));
        if (!HomeSceneContainer(app.World())) return false;
        app.RunFrames(2);
        return true;
    }

    /// The game started anew, after the server has taken all that the last one sent, at the home scene in `lang`.
    bool ReachHomeSceneIn(const std::string& lang) {
        if (game) {
            if (!ServerCaughtUp()) return false;
            game.reset();
        }
        if (!ReachHomeScene()) return false;
        game->Project().Resolve<ILocalization>().SetLang(lang);
        return true;
    }

    /// Plays until `done` holds, letting real time pass for the sockets; false after 20 s of real time.
    bool PlayUntil(const std::function<bool()>& done) { return FramesUntil(done, std::chrono::seconds(20)); }

    /// A tap where a point of the world shows on the screen.
    void TapWorld(glm::vec3 point) {
        const glm::vec3 screen = Engine::FindWorldCamera(app.World())->WorldToScreen(point, app.Ui().Surface());
        app.TapAt({screen.x, screen.y});
    }

    /// A tap on a dweller where a player would make it: on the figure, once it stands on the screen and in the open
    /// rather than behind a control. False, with the test failed, when it has not come out within 30 s.
    bool TapDweller(const UnitView& dweller) {
        const auto at = [&] {
            const glm::vec3 screen =
                Engine::FindWorldCamera(app.World())->WorldToScreen(dweller.TorsoPosWorld(), app.Ui().Surface());
            return glm::vec2(screen.x, screen.y);
        };
        if (!app.RunUntil([&] { return app.ReachesWorld(at()); }, std::chrono::seconds(30))) {
            ADD_FAILURE() << "dweller " << (dweller.Data() ? dweller.Data()->id() : 0)
                          << " stays off the screen or behind the interface, at " << at().x << " " << at().y;
            return false;
        }
        app.TapAt(at());
        return true;
    }

    /// Plays until each of the pictures has been made ahead or packed; the pictures are made on a thread of their own,
    /// in real time, while the castle plays on its virtual clock. Fails the test for each one not made within 30 s.
    void AwaitPictures(const std::vector<std::string>& pictures) {
        Engine::SpriteLibrary& sprites = app.Ui().Sprites();
        const auto made = [&](const std::string& name) { return sprites.IsMadeAhead(name) || sprites.IsLoaded(name); };
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!std::all_of(pictures.begin(), pictures.end(), made) && std::chrono::steady_clock::now() < deadline) {
            app.RunFor(std::chrono::milliseconds(100));
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        for (const std::string& name : pictures) EXPECT_TRUE(made(name)) << name;
    }

    /// A room view of the scene for a record of its own, made as the manager makes one but left off the grid.
    RoomView& MakeRoomView(RoomType type, std::int32_t level, GridIndex cell, std::int64_t id = 900,
                           std::int64_t link = 0) {
        auto record = std::make_shared<RoomData>();
        record->set_id(id);
        record->set_type(static_cast<std::int64_t>(type));
        record->set_level(level);
        record->set_link(link);
        record->set_upgrading(0);
        record->set_gridIndex(cell.ToRoomPos());
        Engine::InjectionScope scope(*HomeSceneContainer(app.World()));
        const std::string model = Scene<RoomSettings>().GetRoomModel(type, link, level);
        Engine::GameObject& object =
            app.Templates().Instantiate(model, *app.World().ActiveScene().Find("HomeScene/Rooms"));
        RoomView& view = *object.GetComponent<RoomView>();
        view.OnCreate(record);
        return view;
    }

    /// Seconds the server's clock runs ahead of the system's, which a test may turn forward.
    std::atomic<std::int64_t> serverAhead{0};
};

}  // namespace Vorn::Testing
