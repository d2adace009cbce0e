#pragma once
/// The current player: ids, name, trophies, clan name and a few flags, some of them kept on the device. Each game has
/// its own, a service of its project container; Init reads the stored values and starts writing changes back.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/reactive/disposable.h"
#include "engine/reactive/reactive_property.h"

namespace Vorn {

class GameData;
namespace Engine {
class Preferences;
}

/// The device's identity as the login server hears it.
struct DeviceInfo {
    std::string id;
    std::string os;
};

class GameInfo {
public:
    static constexpr std::string_view USER_ID_PREFS_KEY = "user_id";
    static constexpr std::string_view FACEBOOK_ID_PREFS_KEY = "facebook_id";
    static constexpr std::string_view PVP_LOCK_KEY = "pvp_lock";
    static constexpr std::string_view PVE_NOTSHOW_PREMIUMREWARD_KEY = "pve_notshow_premiumreward";

    GameInfo();
    ~GameInfo();
    GameInfo(const GameInfo&) = delete;
    GameInfo& operator=(const GameInfo&) = delete;

    /// Reads the stored values and from then on writes changes back, on the main thread. The preferences must stay
    /// alive until Release or the next Init. A second Init starts over.
    void Init(Engine::Preferences& preferences, const DeviceInfo& device);
    /// Stops writing back and forgets the preferences, also for changes whose write is still on its way; the values
    /// stay.
    void Release();

    /// Fills the player's values from freshly loaded game data.
    void OnDataLoaded(const GameData& gameData);

    Engine::ReactiveProperty<std::string> UserId;
    Engine::ReactiveProperty<std::string> UserName;
    Engine::ReactiveProperty<std::int64_t> Trophies;
    Engine::ReactiveProperty<std::string> ClanName;
    Engine::ReactiveProperty<std::string> FacebookId;
    Engine::ReactiveProperty<std::int32_t> PvpLock;
    Engine::ReactiveProperty<std::int32_t> ShowPvePremiumReward;
    bool NewAccount = false;
    std::string Device;
    std::string OS;

private:
    void WriteBackPerUser(const Engine::ReactiveProperty<std::int32_t>& value, std::string_view key);
    /// Sets a stored value and saves the preferences, on the main thread.
    void StoreLater(std::function<void()> set);

    Engine::Preferences* preferences = nullptr;
    Engine::CompositeDisposable writeBacks;
    // Held by the writes on their way to the main thread: they do nothing once it is gone, with the preferences they
    // were meant for.
    std::shared_ptr<int> writing;
};

}  // namespace Vorn
