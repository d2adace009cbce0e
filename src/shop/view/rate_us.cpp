/*
 * Turns mission wins into at most one pending rating question and keeps the answers as flags in
 * the device's preferences. A win that passes the checks in OnMissionComplete stores a flag for
 * that mission and puts the user id in _willShowRateFor. TryShow later uses up that id and opens
 * the dialog, whose buttons call back into the helper. A flag counts by being present; its value
 * is not read.
 */
#include "shop/view/rate_us.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/dialog_manager.h"
#include "app/events.h"
#include "app/game_info.h"
#include "app/publisher.h"
#include "app/settings.h"
#include "app/utils.h"
#include "engine/platform/device.h"
#include "engine/platform/preferences.h"
#include "engine/scene/template_library.h"

namespace Vorn {

std::string RateUsHelper::RateUsKey(std::string_view userId) { return fmt::format("{}_rateus", userId); }

std::string RateUsHelper::RejectedKey(std::string_view userId) { return fmt::format("{}_rateus_rejected", userId); }

// User "u7" and level 12 give "u7_rateus_mission_12", so each player and mission has a flag of its
// own.
std::string RateUsHelper::GetLevelPassKey(std::string_view userId, std::int64_t level) {
    return fmt::format("{}_rateus_mission_{}", userId, level);
}

void RateUsHelper::Initialize(Engine::CompositeDisposable& disposables) {
    _publisher->Receive<MissionCompleteEvent>()
        .Subscribe([this](const MissionCompleteEvent& event) { OnMissionComplete(event.missionLevel); })
        .AddTo(disposables);
}

bool RateUsHelper::NeedShowRate() const {
    const auto* preferences = _preferences.Get();
    const auto user = _gameInfo->UserId.Value();
    return preferences && !user.empty() && !preferences->HasKey(RateUsKey(user)) &&
           !preferences->HasKey(RejectedKey(user));
}

// The test for empty matters: with nothing due and nobody signed in, both ids are empty and would
// compare equal.
bool RateUsHelper::WillShowRate() const {
    return !_willShowRateFor.empty() && _willShowRateFor == _gameInfo->UserId.Value();
}

void RateUsHelper::OnMissionComplete(std::int64_t level) {
    if (!NeedShowRate()) return;
    if (std::find(MissionLevelTrigger.begin(), MissionLevelTrigger.end(), level) == MissionLevelTrigger.end()) return;
    const auto user = _gameInfo->UserId.Value();
    const auto key = GetLevelPassKey(user, level);
    if (_preferences->HasKey(key)) return;
    // Stored before the question is shown, so winning the same mission again stops at the check
    // above even if the player never saw the dialog.
    Store(key);
    _willShowRateFor = user;
}

void RateUsHelper::TryShow() {
    auto* dialogs = _dialogManager.Get();
    if (!dialogs || !NeedShowRate() || !WillShowRate()) return;
    // Cleared before the dialog opens, so the next start of the home screen does not ask again.
    // The early return above leaves the id in place for a later call.
    _willShowRateFor.clear();
    dialogs->ShowDialog(RateDialog::DialogName);
}

void RateUsHelper::OnRateUs() {
    const auto user = _gameInfo->UserId.Value();
    if (user.empty()) return;
    // The answer is kept first, whether or not an application id lets the store page open.
    Store(RateUsKey(user));
    const auto* settings = _settings.Get();
    if (settings && !settings->StoreApplicationId.empty()) {
        Engine::Device::OpenAddress(PlatformDependentData::StoreURL(settings->StoreApplicationId));
    }
}

void RateUsHelper::OnRejected() {
    const auto user = _gameInfo->UserId.Value();
    if (!user.empty()) Store(RejectedKey(user));
}

void RateUsHelper::Store(const std::string& key) {
    auto* preferences = _preferences.Get();
    if (!preferences) return;
    preferences->SetInt(key, 1);
    preferences->Save();
}

void RateDialog::OnCreate() {
    ConfirmDialog::OnCreate();
    SetOKListener([this] { _rateUsHelper->OnRateUs(); });
    // OnLater stores nothing, so after a "later" at mission 6 a first win of mission 12 can ask
    // again.
    SetCancelListener([this] { _rateUsHelper->OnLater(); });
}

void RegisterRateUsComponents(Engine::ComponentRegistry& registry) { registry.Add<RateDialog>("RateDialog"); }

}  // namespace Vorn
