#pragma once
/// The whole client, signed in to its local server over real sockets in virtual time, on the home scene. `Make`
/// builds a template inside a container of the test's own over the home scene's, so what it builds finds the
/// scene's and the game's services and the toasts; a test names the components its templates use in `Register`.

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

#include <gtest/gtest.h>
#include <unistd.h>

#include "app/dialog_manager.h"
#include "app/game_data_loader.h"
#include "app/notification_center.h"
#include "app/scene_loader.h"
#include "castle/rules/production_manager.h"
#include "castle/rules/resource_manager.h"
#include "castle/rules/room_manager.h"
#include "client/game_app.h"
#include "client/home_scene.h"
#include "client/token_password.h"
#include "engine/audio/audio_mixer.h"
#include "engine/core/main_thread.h"
#include "engine/inject/container.h"
#include "engine/platform/files.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"
#include "engine/scene/template_library.h"
#include "protocol/i_game_service.h"
#include "records/game_data.h"
#include "records/room_data.h"
#include "records/unit_data.h"
#include "sandbox/server.h"
#include "support/app_driver.h"
#include "support/game/intro_story.h"
#include "support/game/sandbox_game.h"

namespace Vorn::Testing {

class HomeLifeGame : public SandboxGame {
protected:
    void SetUp() override {
        MakeDataFolder("life");
        auto options = ServerOptions();
        // The server's clock keeps the game's: its seconds since the test began, from a fixed moment.
        options.clock = [this] { return serverNow.load(); };
        app.Loop().AddFrameStart([this] { serverNow = ServerStart + static_cast<std::int64_t>(app.Clock().Now()); });
        StartServer(options);
        MakeGame(server->LoginPort());
        Reload();
        if (HasFatalFailure()) return;

        Register(app.Templates().Components());
        MakeScene();
    }

    void TearDown() override {
        app.DestroyObjects();
        if (scene) scene->Dispose();
        SandboxGame::TearDown();
    }

    virtual void Register(Engine::ComponentRegistry& registry) = 0;
    /// Where a test binds what its scene adds to the game's services.
    virtual void BindScene(Engine::Container&) {}

    /// The test's container over the home scene's, made again by every reload, since the scene is.
    void MakeScene() {
        if (scene) scene->Dispose();
        Engine::Container* home = HomeSceneContainer(app.World());
        scene = std::make_unique<Engine::Container>(home ? *home : game->Project());
        if (auto* toasts = FindToasts()) scene->Bind<NotificationCenter>().FromInstance(*toasts);
        BindScene(*scene);
        scene->Start();
    }

    /// A template built in the scene's container, under `parent` or at the scene's root.
    template <typename T>
    T& Make(std::string_view path, Engine::GameObject* parent = nullptr) {
        Engine::InjectionScope inScene(*scene);
        auto& made = parent ? app.Templates().Instantiate(path, *parent)
                            : app.Templates().Instantiate(path, app.World().ActiveScene());
        auto* component = made.GetComponent<T>();
        if (!component) throw std::runtime_error(std::string(path) + " lacks the component asked for");
        return *component;
    }

    /// Binds a dialog to the test's scene, its services from the scene's container.
    template <typename T>
    void BindDialog(std::string templatePath) {
        game->Dialogs()->BindScene<T>(app.World().ActiveScene().Name(), std::move(templatePath), scene.get());
    }
    /// Shows the dialog through the manager and lets its fade end.
    template <typename T>
    T& ShowDialog() {
        T* dialog = game->Dialogs()->GetDialog<T>();
        if (!dialog) throw std::runtime_error("the dialog cannot be made");
        game->Dialogs()->ShowDialog(dialog);
        app.RunFor(std::chrono::milliseconds(500));
        return *dialog;
    }

    /// Plays on for a while, a second at a time. The server's clock follows the game's, so each second waits until the
    /// server has handled what the game sent in it: a message read seconds late, on a busy machine, would be judged
    /// by a later time than the game's.
    void Play(std::chrono::seconds time) {
        for (std::int64_t second = 0; second < time.count(); ++second) {
            app.RunFor(std::chrono::seconds(1));
            ServerCaughtUp();
        }
    }

    /// Frames until the condition holds, for an answer the server gives on its own time (it looks at held questions
    /// once a real second); false when it never came.
    bool WaitFor(const std::function<bool()>& done) {
        return FramesUntil(done, std::chrono::seconds(10), std::chrono::milliseconds(5));
    }

    /// Logs in again, so that the client holds what the server kept.
    void Reload() {
        // What was last sent reaches the server before the new login takes the old one's place.
        if (game->IsReady()) ServerCaughtUp();
        int ready = 0;
        game->onReady = [&ready] { ++ready; };
        game->Reload();
        FramesUntil([&ready] { return ready != 0; }, std::chrono::seconds(20));
        ASSERT_EQ(ready, 1) << "the reload never ended";
        FramesUntil([this] { return AtHome(); }, std::chrono::seconds(20));
        // The castle's start-up passes, which the home scene runs on its way in.
        game->Project().Resolve<ResourceManager>().OnGameReady();
        game->Project().Resolve<RoomManager>().OnGameReady();
        game->Project().Resolve<ProductionManager>().OnGameReady();
        if (scene) MakeScene();
    }

    std::shared_ptr<RoomData> Room(std::int64_t id) {
        for (const auto& room : Data().roomData()) {
            if (room->id() == id) return room;
        }
        return nullptr;
    }
    std::shared_ptr<UnitData> Unit(std::int64_t id) {
        for (const auto& unit : Data().unitData()) {
            if (unit->id() == id) return unit;
        }
        return nullptr;
    }

    static constexpr std::int64_t ServerStart = 1'800'000'000;
    /// The server's clock, in seconds.
    std::atomic<std::int64_t> serverNow{ServerStart};
    std::unique_ptr<Engine::Container> scene;

private:
    NotificationCenter* FindToasts() {
        auto& keep = app.World().KeepAliveScene();
        for (std::size_t i = 0; i < keep.RootCount(); ++i) {
            if (auto* toasts = keep.Root(i).GetComponentInChildren<NotificationCenter>(true)) return toasts;
        }
        return nullptr;
    }
};

}  // namespace Vorn::Testing
