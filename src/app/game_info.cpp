/*
 * Keeps the player's observable values in step with the device's preferences. Init sets the stored
 * values first and subscribes afterwards, skipping the value a property gives at once, so only
 * later changes travel to the main thread to be set and saved. Loaded game data passes through the
 * same properties, so a user id from the server is stored by that path too.
 */
#include "app/game_info.h"

#include "engine/core/main_thread.h"
#include "engine/platform/preferences.h"
#include "records/game_data.h"
#include "records/player.h"

namespace Vorn {

GameInfo::GameInfo() = default;

GameInfo::~GameInfo() { Release(); }

void GameInfo::Init(Engine::Preferences& store, const DeviceInfo& device) {
    // Ends the earlier subscriptions first, or the values read below would be written back as if
    // they were changes.
    Release();
    preferences = &store;
    writing = std::make_shared<int>(0);
    NewAccount = false;

    UserId.SetValue(store.GetString(USER_ID_PREFS_KEY, "new"));
    Engine::Disposable handle = UserId.Skip(1).Subscribe(
        [this](const std::string& id) { StoreLater([this, id] { preferences->SetString(USER_ID_PREFS_KEY, id); }); });
    writeBacks.Add(handle);

    FacebookId.SetValue(store.GetString(FACEBOOK_ID_PREFS_KEY));
    writeBacks.Add(FacebookId.Skip(1).Subscribe([this](const std::string& id) {
        // An empty id leaves the stored one in place, and the next Init reads that one again.
        if (id.empty()) return;
        StoreLater([this, id] { preferences->SetString(FACEBOOK_ID_PREFS_KEY, id); });
    }));

    Device = device.id;
    OS = device.os;

    // Read once, with the user id stored at start; a later change of user does not read them again.
    const std::string user = UserId.Value();
    PvpLock.SetValue(store.GetInt(std::string(PVP_LOCK_KEY) + user));
    WriteBackPerUser(PvpLock, PVP_LOCK_KEY);
    ShowPvePremiumReward.SetValue(store.GetInt(std::string(PVE_NOTSHOW_PREMIUMREWARD_KEY) + user));
    WriteBackPerUser(ShowPvePremiumReward, PVE_NOTSHOW_PREMIUMREWARD_KEY);
}

void GameInfo::WriteBackPerUser(const Engine::ReactiveProperty<std::int32_t>& value, std::string_view key) {
    // The key is captured as a view, so its text must outlive the subscription, as the class's
    // constants do.
    writeBacks.Add(value.Skip(1).Subscribe([this, key](std::int32_t number) {
        if (number < 0) return;
        // The key is put together when the write runs: with user id "42" by then, the lock goes to
        // "pvp_lock42".
        StoreLater([this, key, number] { preferences->SetInt(std::string(key) + UserId.Value(), number); });
    }));
}

// Written to the file at once: a game that is killed or crashes must come back on the same account, not a new one.
void GameInfo::StoreLater(std::function<void()> set) {
    Engine::MainThread::Post([this, alive = std::weak_ptr<int>(writing), set = std::move(set)] {
        // The token is tested before any member is read, since the object itself may be gone by
        // now.
        if (!alive.lock() || !preferences) return;
        set();
        preferences->Save();
    });
}

void GameInfo::Release() {
    writeBacks.Clear();
    writing.reset();
    preferences = nullptr;
}

void GameInfo::OnDataLoaded(const GameData& gameData) {
    if (auto player = gameData.player()) {
        UserId.SetValue(player->id());
        UserName.SetValue(player->name());
    }
    Trophies.SetValue(gameData.trophies());
    if (!gameData.IsInClan()) ClanName.SetValue("");
    NewAccount = gameData.HasNewAccount() && gameData.newAccount();
}

}  // namespace Vorn
