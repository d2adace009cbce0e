/*
 * Connects the map's buttons to other scenes and to the PvP dialog, and keeps the PvP search
 * hidden until it has been unlocked. `Bind` supplies the objects that `OnStart` uses. `OnStart`
 * calls `LockPvp` while `PvpLock` is 0, and that starts `Unlock` if the throne room's level is
 * high enough. `Unlock` sets the value to 1, so later visits skip both.
 */
#include "battle_scenes/view/map_scene_controller.h"

#include "app/game_info.h"
#include "app/scene_loader.h"
#include "app/sound_manager.h"
#include "app/sound_settings.h"
#include "battle_scenes/view/pvp_dialog.h"
#include "castle/rules/room_manager.h"
#include "dwellers/view/unit_view_factory.h"
#include "engine/animation/skeleton.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template_library.h"
#include "engine/ui/button.h"
#include "records/room_data.h"

namespace Vorn {

void MapSceneController::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_btnBack", _btnBack);
    fields.Link("_btnMission", _btnMission);
    fields.Link("_btnPvpSearch", _btnPvpSearch);
    fields.Link("_pvpLockIcon", _pvpLockIcon);
    fields.Link("_pvpDialog", _pvpDialog);
    // A map without it never locks the search.
    fields.OptionalLink("_unlockAnimation", _unlockAnimation);
    fields.Value("unlockSkeleton", _unlockSkeleton);
    fields.Value("unlockClip", _unlockClip);
}

void MapSceneController::OnStart() {
    _btnBack->OnClick().Add([this] { OnBackClicked(); });
    // `LockPvp` uses the animation without a check, so this test must guard the call.
    if (_unlockAnimation && _gameInfo->PvpLock.Value() == 0) LockPvp();
    _btnMission->OnClick().Add([this] { _sceneLoader->LoadScene(Scenes::MISSION_SCENE); });
    _btnPvpSearch->OnClick().Add([this] { _pvpDialog->Show(); });
    PlayMusic();
}

void MapSceneController::OnBackClicked() { _sceneLoader->LoadScene(Scenes::HOME_SCENE); }

// The animation's object shows with nothing drawn yet; it only moves once the unlocking begins.
void MapSceneController::LockPvp() {
    _btnPvpSearch->Object().SetActive(false);
    _unlockAnimation->Object().SetActive(true);
    _unlockAnimation->SetEnabled(false);
    _pvpLockIcon->SetActive(true);
    const auto throne = _roomManager->GetRoom(RoomType::ThroneRoom);
    // Without a throne room, or below the level, the search stays hidden and the lock icon stays
    // up.
    if (throne && throne->Level() >= PvpThroneLevel) StartRoutine(Unlock(UnlockSeconds));
}

// Leaving the map before the end leaves the search locked: the next visit plays the unlocking again.
Engine::Routine MapSceneController::Unlock(float seconds) {
    _unlockAnimation->Object().SetActive(true);
    _unlockAnimation->SetEnabled(true);
    _pvpLockIcon->SetActive(false);
    // Without the library or a skeleton name nothing plays, but the wait still runs and the search
    // still opens.
    if (auto* skeletons = _skeletons.Get(); skeletons && !_unlockSkeleton.empty()) {
        // The skeleton has to be in place before a clip can be set on its tracks.
        _unlockAnimation->Initialise(skeletons->Skeleton(_unlockSkeleton));
        _unlockAnimation->Tracks().SetAnimation(0, _unlockClip, false);
    }
    // The wait is the given time, not the clip's length, so a longer clip is cut off when its
    // object is hidden.
    co_await Engine::Seconds(seconds);
    _btnPvpSearch->Object().SetActive(true);
    _unlockAnimation->Object().SetActive(false);
    _gameInfo->PvpLock.SetValue(1);
}

void MapSceneController::PlayMusic() {
    const std::string& music = _soundSettings->Clip("mapscene_bgm");
    // An empty clip name leaves the current music as it is.
    if (!music.empty()) AudioClipExtension::PlayMusic(music, 1.0f, true, false, 2.0f, 0.5f);
}

void RegisterMapSceneComponents(Engine::ComponentRegistry& registry) {
    registry.Add<MapSceneController>("MapSceneController");
    registry.Add<PVPDialog>("PVPDialog");
}

}  // namespace Vorn
