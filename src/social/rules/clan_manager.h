#pragma once
/// The player's own clan: the one record that every clan screen reads, reloaded after each start-up, and the only
/// place where creating, joining and leaving a clan change the local game state. The server decides everything
/// about a clan; a refusal changes nothing and shows nothing, and the screens simply hear no event.

#include <cstdint>
#include <memory>
#include <string>

#include "app/game_loader.h"
#include "app/initializable_disposable_object.h"
#include "engine/inject/inject.h"
#include "records/enums.h"
#include "wire/stream.h"

namespace Vorn {

class ClanData;
class ClanResourceRequest;
class GameBootstrap;
class GameDataLoader;
class GameInfo;
class IGameService;
class Publisher;

class ClanManager final : public InitializableDisposableObject, public IGameReset {
public:
    /// The loaded clan; null without one, and before the first answer. Screens may change its fields in place.
    const std::shared_ptr<Vorn::ClanData>& ClanData() const { return clanData; }

    /// Runs after every completed start-up: the clan name follows the record, then the clan is reloaded.
    void Init();
    /// Reloads a clan into ClanData; null means the clan of the game state, and without one ClanData becomes null
    /// at once and nothing is sent. A refused answer leaves ClanData as it was.
    void RefreshClanData(const Wire::Bytes* clanId);
    /// Each call is sent once until its answer arrives; a tap meanwhile does nothing.
    void CreateClan(std::string name, std::string desc, std::int64_t typeDropDown, std::int64_t requiredTrophies);
    void JoinClan(Wire::Bytes id);
    void LeaveClan();
    /// The player has been kicked: no clan here nor in the game state.
    void ForgetClan();

    bool IsJoinedClan() const { return clanData != nullptr; }
    /// Null without a clan.
    const Wire::Bytes* GetPlayerClanId() const;
    /// Soldier unless the player is found among the members.
    ClanRole GetMyClanRole() const;
    /// The player's own open request for resources, or null.
    std::shared_ptr<ClanResourceRequest> GetMyRequestResourceInfo() const;

    /// Drops the pending answers. The guards open again too: an answer that a reload dropped will never come.
    void Reset() override;

protected:
    void Initialize(Engine::CompositeDisposable& disposables) override;

private:
    void SetClanData(std::shared_ptr<Vorn::ClanData> data);
    void SetGameClanId(const Wire::Bytes* id);
    bool IsOk(std::int64_t result) const { return result == static_cast<std::int64_t>(RpcResponse::OK); }

    Engine::Inject<GameBootstrap> _gameBootstrap;
    Engine::Inject<GameDataLoader> _gameDataLoader;
    Engine::Inject<GameInfo> _gameInfo;
    Engine::Inject<IGameService> _gameService;
    Engine::Inject<Publisher> _publisher;

    std::shared_ptr<Vorn::ClanData> clanData;
    /// The pending calls, renewed by Reset.
    Engine::CompositeDisposable _disposables;
    bool _canClickJoinButton = true;
    bool _canClickLeaveButton = true;
    bool _canClickCreateButton = true;
};

}  // namespace Vorn
