#pragma once
// A brand-new player's first session on the whole game, against its local server over real sockets, played by
// touches alone: every step is a tap, a hold or a drag at the screen point where the player sees the thing, found by
// its name, its text or its view. Waiting for a timer moves the clock, which the server's follows. Each step can be
// checked against what the server would load for the account, and leaves a picture in build/shots/new_user/.

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "app/dialog.h"
#include "app/dialog_manager.h"
#include "app/localization.h"
#include "app/scene_loader.h"
#include "castle/rules/grid_index.h"
#include "castle/rules/resource_manager.h"
#include "castle/rules/room_manager.h"
#include "castle/view/build_manager.h"
#include "castle/view/room_indicator_view.h"
#include "castle/view/room_view_manager.h"
#include "client/home_scene.h"
#include "dwellers/rules/unit_manager.h"
#include "dwellers/view/unit_view.h"
#include "dwellers/view/unit_view_manager.h"
#include "engine/input/input.h"
#include "engine/render/image.h"
#include "engine/render/world_view.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/interface.h"
#include "goals/view/story_controller.h"
#include "kit/home_scene_camera.h"
#include "kit/room_view.h"
#include "long_play_game.h"
#include "protocol/i_game_service.h"
#include "protocol/messages/get_game_data.h"
#include "records/game_data.h"
#include "records/room_data.h"
#include "records/unit_data.h"
#include "screen_audit.h"
#include "support/game/sandbox_game.h"

namespace Vorn::Testing {

class NewUserGame : public SandboxGame {
protected:
    static constexpr std::int64_t ServerStart = 1'800'000'000;
    static constexpr int Finger = Engine::Input::FirstTouchFinger + 5;

    void SetUp() override {
        MakeDataFolder("new_user");
        std::filesystem::create_directories(Engine::ShotsFolder() / "new_user");
        auto options = ServerOptions();
        // The server's clock keeps the game's, so that a wait for a timer is a wait for both.
        options.clock = [this] { return serverNow.load(); };
        app.Loop().AddFrameStart([this] { serverNow = ServerStart + static_cast<std::int64_t>(app.Clock().Now()); });
        StartServer(options);
        StartGame();
    }

    /// The program started on the device's data folder, as the player starts it.
    void StartGame() {
        MakeGame(server->LoginPort());
        game->Reload();
    }

    /// Frames until `done`, letting real time pass for the sockets; false after 20 s of real time.
    bool PlayUntil(const std::function<bool()>& done) { return FramesUntil(done, std::chrono::seconds(20)); }
    bool CastleOnScreen() { return HomeSceneContainer(app.World()) && !Service<SceneLoader>().IsLoading(); }

    /// Plays on, a second at a time, each second waiting until the server has handled what the game sent in it.
    void Play(std::chrono::seconds time) {
        for (std::int64_t second = 0; second < time.count(); ++second) {
            app.RunFor(std::chrono::seconds(1));
            ServerCaughtUp();
        }
    }
    /// The clock jumps, as when the player puts the phone away for a while; the timers of both sides see it. The
    /// server first handles what the game sent before: a start it read after the jump would look too old to trust,
    /// and it would date the timer by its own clock, later than the game's.
    void Skip(std::chrono::seconds time) {
        ServerCaughtUp();
        app.Clock().Advance(static_cast<double>(time.count()));
        app.RunFrames(2);
        ServerCaughtUp();
        app.RunFor(std::chrono::seconds(1));
    }

    // Where things are on the screen.
    glm::vec2 OnScreen(glm::vec3 world) {
        return glm::vec2(Scene<HomeSceneCamera>().Camera().WorldToScreen(world, app.Ui().Surface()));
    }
    RoomView& RoomOf(std::int64_t id) {
        RoomView* view = Scene<RoomViewManager>().GetRoomView(id);
        if (!view) throw std::runtime_error(fmt::format("room {} is not on screen", id));
        return *view;
    }
    std::shared_ptr<RoomData> Room(RoomType type) { return Service<RoomManager>().GetRoom(type); }
    std::shared_ptr<RoomData> Room(std::int64_t id) { return Service<RoomManager>().GetRoom(id); }
    std::shared_ptr<UnitData> Dweller(std::int64_t id) { return Service<UnitManager>().GetUnitData(id); }
    UnitView& DwellerView(std::int64_t id) {
        UnitView* view = Scene<UnitViewManager>().GetUnit(id);
        if (!view) throw std::runtime_error(fmt::format("dweller {} is not on screen", id));
        return *view;
    }
    std::int32_t Stock(ResourceType type) { return Service<ResourceManager>().Stock().ResourceAmount(type); }

    // Touches.
    /// High on the room's back wall near its left, above the dwellers' heads and clear of the markers.
    glm::vec2 RoomWall(std::int64_t id) {
        return OnScreen(RoomOf(id).Transform().Position() + glm::vec3(0.6f, 3.2f, 0));
    }
    void TapRoom(std::int64_t id) {
        app.TapAt(RoomWall(id));
        app.RunFor(std::chrono::milliseconds(400));
    }
    /// Taps the control and lets the dialogs come in or go.
    bool Press(std::string_view name) {
        const bool tapped = app.Tap(name);
        app.RunFor(std::chrono::milliseconds(500));
        return tapped;
    }
    /// A tap on a marker in the world, at the middle of its touch box.
    void TapMarker(const Engine::GameObject& marker) {
        app.TapAt(OnScreen(marker.Transform().Position()));
        app.RunFor(std::chrono::milliseconds(500));
    }
    /// A finger held on the room until the press has filled, then lifted: the layout editor opens.
    void HoldRoom(std::int64_t id) {
        const glm::vec2 point = RoomWall(id);
        app.Input().PressFinger(Finger, point);
        app.RunFor(std::chrono::milliseconds(1500));
        app.Input().ReleaseFinger(Finger, point);
        app.RunFrames(2);
    }
    /// Two fingers pinched together over the middle of the screen, until the camera has drawn back as far as it goes.
    void ZoomOut() {
        const glm::vec2 centre = glm::vec2(app.Ui().Surface()) / 2.0f;
        for (int pinch = 0; pinch < 4; ++pinch) {
            app.Pinch(centre, 300, 60);
            app.RunFor(std::chrono::milliseconds(300));
        }
        app.RunFor(std::chrono::seconds(1));
    }
    /// No other dweller's figure overlaps this one's on the screen.
    bool AloneOnScreen(std::int64_t dweller) {
        const glm::vec2 at = OnScreen(DwellerView(dweller).TorsoPosWorld());
        const glm::vec2 head = OnScreen(DwellerView(dweller).HeadPosWorld());
        const float reach = std::max(glm::length(head - at) * 2.0f, 12.0f);
        for (const auto& [id, movement] : Scene<UnitViewManager>().GetAllUnitViews()) {
            UnitView* view = Scene<UnitViewManager>().GetUnit(id);
            if (id == dweller || !view || !view->Object().ActiveInHierarchy()) continue;
            if (glm::length(OnScreen(view->TorsoPosWorld()) - at) < reach) return false;
        }
        return true;
    }
    /// A long press on the dweller picks it up (a dweller walking out from under the finger is pressed again, as a
    /// player would); the finger carries it to the middle of the room and lets go. False when it was never picked up.
    bool Carry(std::int64_t dweller, std::int64_t room) {
        const std::string ghost = Dweller(dweller)->IsFemale() ? "Dragging ghost female" : "Dragging ghost male";
        for (int attempt = 0; attempt < 3; ++attempt) {
            // The finger picks the dweller nearest the eye under it, so the player waits until no other one stands
            // in the way, and until the dweller has walked out from behind the screen's buttons and onto the screen:
            // a press on one of them is the button's, and none lands past the edge.
            const bool inTheOpen = app.RunUntil(
                [&] {
                    return AloneOnScreen(dweller) && app.ReachesWorld(OnScreen(DwellerView(dweller).TorsoPosWorld()));
                },
                std::chrono::seconds(30));
            if (!inTheOpen) continue;
            glm::vec2 finger = OnScreen(DwellerView(dweller).TorsoPosWorld());
            app.Input().PressFinger(Finger, finger);
            app.RunFor(std::chrono::milliseconds(600));
            if (auto* carried = app.TryFind(ghost); !carried || !carried->ActiveSelf()) {
                app.Input().ReleaseFinger(Finger, finger);
                app.RunFor(std::chrono::milliseconds(500));
                continue;
            }
            constexpr int Steps = 30;
            for (int step = 0; step < Steps; ++step) {
                const glm::vec2 target = OnScreen(RoomOf(room).GetRoomCenter());
                finger += (target - finger) / float(Steps - step);
                app.Input().MoveFinger(Finger, finger);
                app.RunFrames(1);
            }
            app.RunFrames(5);
            app.Input().ReleaseFinger(Finger, finger);
            app.RunFrames(2);
            return true;
        }
        // What the player saw, for the failure to say where the dweller stood and what was in the way.
        const glm::vec2 at = OnScreen(DwellerView(dweller).TorsoPosWorld());
        Shot(fmt::format("carry_{}_failed", dweller));
        ADD_FAILURE() << "dweller " << dweller << " was never picked up; it stands at (" << at.x << ", " << at.y
                      << ") on a screen of " << app.Ui().Surface().x << " x " << app.Ui().Surface().y << ", "
                      << (!app.OnTheScreen(at)   ? "off the screen"
                          : app.ReachesWorld(at) ? "in the open"
                                                 : "behind the interface")
                      << ", " << (AloneOnScreen(dweller) ? "alone" : "beside another dweller");
        return false;
    }
    /// Drags the list under the finger, a stroke at a time, until the item lies whole inside its viewport.
    bool ScrollIntoView(std::string_view viewport, std::string_view item) {
        for (int stroke = 0; stroke < 12; ++stroke) {
            app.Ui().Refresh();
            const ScreenBox view = BoxOf(app.Find(viewport)), card = BoxOf(app.Find(item));
            if (view.Contains(card, 1.0f)) return true;
            const float middle = (view.min.y + view.max.y) / 2;
            const float across = (view.max.x - view.min.x) * 0.3f;
            const float centre = (view.min.x + view.max.x) / 2;
            const float way = (card.min.x + card.max.x) / 2 > centre ? -1.0f : 1.0f;
            app.Drag({centre - way * across, middle}, {centre + way * across, middle}, std::chrono::milliseconds(400));
            app.RunFor(std::chrono::seconds(1));
        }
        ADD_FAILURE() << item << " never came into view";
        return false;
    }
    /// Taps the marker of the build placement whose room would stand at `cell`.
    bool PlaceAt(GridIndex cell) {
        for (const auto& marker : Scene<BuildManager>().GetBuildIndicators()) {
            if (!marker || marker->GetComponent<BuildPositionScript>()->LeftmostIndex() != cell) continue;
            const glm::vec2 size = marker->FrameSize();
            app.TapAt(OnScreen(marker->Transform().Position() + glm::vec3(size.x / 2, size.y / 2, 0)));
            app.RunFor(std::chrono::milliseconds(500));
            return true;
        }
        ADD_FAILURE() << "no place to build at " << cell.ToString();
        return false;
    }
    /// Opens the build menu, taps the room's card on its tab and places the room at `cell`; answers the new room.
    std::shared_ptr<RoomData> Build(RoomType type, std::string_view tab, GridIndex cell) {
        if (!Press("HomeScreen/Right/Build")) return nullptr;
        Shot(fmt::format("build_menu_{}", ToString(type)));
        const std::string otherTab = fmt::format("BuildRoomDialog/Frame/Tabs/{}/Off", tab);
        if (app.IsShown(otherTab) && !Press(otherTab)) return nullptr;
        const std::string list = fmt::format("BuildRoomDialog/Frame/Panel/{}/Viewport", tab);
        const std::string card = fmt::format("{}/Content/{}", list, ToString(type));
        if (!ScrollIntoView(list, card) || !Press(card)) return nullptr;
        Shot(fmt::format("places_{}", ToString(type)));
        if (!PlaceAt(cell)) return nullptr;
        for (const auto& room : Service<RoomManager>().GetAllRooms()) {
            if (room->RoomType() == type && room->gridIndex() && GridIndex::FromRoomPos(*room->gridIndex()) == cell)
                return room;
        }
        return nullptr;
    }

    // Checks.
    /// The marker stands over the middle part of the room, above the floor, where the player looks for it.
    static bool StandsOver(const Engine::GameObject& marker, const RoomView& room) {
        const glm::vec3 at = marker.Transform().Position() - room.Transform().Position();
        const float width = float(static_cast<int>(room.Size())) * Constants::GridElementWidth;
        return at.x > 0.5f && at.x < width - 0.5f && at.y > 1.0f && at.y < Constants::GridElementHeight;
    }
    /// The new account's story, skipped once its button shows, and the castle after it.
    bool SkipTheStory() {
        if (!PlayUntil([&] {
                return StoryController::Find(app.World()) && !Service<SceneLoader>().IsLoading() &&
                       app.IsShown("StoryCanvas/Skip");
            }))
            return false;
        Shot("01_story");
        if (!app.Tap("StoryCanvas/Skip")) return false;
        if (!PlayUntil([&] { return CastleOnScreen(); })) return false;
        app.RunFor(std::chrono::seconds(2));
        return true;
    }

    /// What the server would load for the account now, asked over the game's own line so that the answer comes after
    /// everything the game sent; null when no answer came.
    std::shared_ptr<GameData> ServerAccount() {
        std::shared_ptr<GameData> account;
        bool ended = false;
        auto call = Service<IGameService>().GetGameData().Subscribe(
            [&](const std::shared_ptr<GetGameData::response>& answer) {
                if (answer) account = answer->gameData();
                ended = true;
            },
            [&](std::exception_ptr) { ended = true; });
        FramesUntil([&] { return ended; }, std::chrono::seconds(10));
        return account;
    }
    std::map<std::string, std::string> ClientCastle() {
        std::map<std::int64_t, std::int64_t> amounts;
        for (const auto type : {ResourceType::Gold, ResourceType::Food, ResourceType::Elixir, ResourceType::Lumber,
                                ResourceType::Iron, ResourceType::Diamond}) {
            amounts[static_cast<std::int64_t>(type)] = Stock(type);
        }
        return CastleLines(Service<RoomManager>().GetAllRooms(), Service<UnitManager>().GetAllUnits(), amounts);
    }
    /// The client's castle and the one the server would load agree, line by line; answers the server's account.
    std::shared_ptr<GameData> AgreesWithServer(std::string_view step) {
        const auto account = ServerAccount();
        if (!account) {
            ADD_FAILURE() << step << ": the server gave no account";
            return nullptr;
        }
        const std::string difference = CastleDifference(ClientCastle(), LoadedCastle(*account));
        EXPECT_EQ(difference, "") << step << ": the client's castle is not the server's";
        return account;
    }
    static std::shared_ptr<RoomData> RoomIn(const GameData& data, std::int64_t id) {
        for (const auto& room : data.roomData()) {
            if (room->id() == id) return room;
        }
        return nullptr;
    }
    static std::shared_ptr<UnitData> DwellerIn(const GameData& data, std::int64_t id) {
        for (const auto& unit : data.unitData()) {
            if (unit->id() == id) return unit;
        }
        return nullptr;
    }
    static std::int64_t StockIn(const GameData& data, ResourceType type) {
        for (const auto& resource : data.resource()) {
            if (resource->type() == static_cast<std::int64_t>(type)) return resource->amount();
        }
        return 0;
    }

    /// Saves a picture of the screen as build/shots/new_user/NAME.png and holds the home screen and the dialog on top
    /// to what the screen audit can see.
    void Shot(std::string_view name) {
        app.SaveShot(fmt::format("new_user/{}", name));
        const ScreenBox screen{{0, 0}, glm::vec2(app.Ui().Surface())};
        const ScreenTexts texts{Service<ILocalization>(), {}};
        const auto audit = [&](const Engine::GameObject& root) {
            for (const std::string& fault : AuditScreen(root, screen, texts)) ADD_FAILURE() << name << ": " << fault;
        };
        if (CastleOnScreen()) {
            if (auto* home = app.TryFind("HomeScreen"); home && home->ActiveInHierarchy()) audit(*home);
            const Dialog* top = game->Dialogs()->GetShowPopMaxDialog();
            if (top && top->IsShown()) audit(top->Object());
        }
    }

    std::atomic<std::int64_t> serverNow{ServerStart};
};

}  // namespace Vorn::Testing
