#pragma once
// The home scene of a new account with the player's fingers on its rooms, the action bar and the room dialogs.

#include <chrono>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "../castle/home_scene_game.h"
#include "app/dialog_manager.h"
#include "castle/rules/resource_manager.h"
#include "castle/rules/room_manager.h"
#include "castle/view/room_view_manager.h"
#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "home_ui/screen/room_docker_button_manager.h"
#include "kit/home_scene_camera.h"
#include "kit/room_view.h"
#include "records/room_data.h"

namespace Vorn::Testing {

class RoomActionsGame : public HomeSceneGame {
protected:
    void SetUp() override {
        HomeSceneGame::SetUp();
        ASSERT_TRUE(ReachHomeScene());
    }

    RoomManager& Rooms() { return game->Project().Resolve<RoomManager>(); }
    ResourceStock& Stock() { return game->Project().Resolve<ResourceManager>().Stock(); }
    DialogManager& Dialogs() { return game->Project().Resolve<DialogManager>(); }
    RoomDockerButtonManager& Bar() { return Scene<RoomDockerButtonManager>(); }
    std::shared_ptr<RoomData> Room(RoomType type) { return Rooms().GetRoom(type); }
    RoomView& View(RoomType type) { return *Scene<RoomViewManager>().GetRoomView(Room(type)->RoomId()); }

    /// A finger on the room's back wall near its upper left corner, clear of the dwellers and the markers, as the
    /// player selects it; the bar has come in afterwards.
    void TapRoom(RoomType type) {
        const glm::vec3 corner = View(type).Transform().Position() + glm::vec3(0.6f, 3.2f, 0.0f);
        const glm::vec3 screen = Scene<HomeSceneCamera>().Camera().WorldToScreen(corner, AppDriver::DefaultSurface);
        app.TapAt(glm::vec2(screen));
        app.RunFor(std::chrono::milliseconds(400));
    }
    /// Taps the control and lets the dialogs come in or go.
    void Press(std::string_view name) {
        app.Tap(name);
        app.RunFor(std::chrono::milliseconds(400));
    }
    void GiveDiamonds(std::int32_t amount) { Stock().AddResource(ResourceType::Diamond, amount); }
    template <typename T>
    T* Shown() {
        T* dialog = dynamic_cast<T*>(Dialogs().HasDialogByName(T::DialogName));
        return dialog && dialog->IsShown() ? dialog : nullptr;
    }
};

}  // namespace Vorn::Testing
