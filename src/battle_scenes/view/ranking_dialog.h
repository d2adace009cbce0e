#pragma once
/// The trophy leaderboard of the home scene: the top of the players by trophies, asked for once, as a scrolling list
/// of `PlayerRank` rows with the rank, the name, the trophies and a button that visits the player's castle. The list
/// is kept for the dialog's life, which ends with the home scene, so a new home scene asks again.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/inject/inject.h"
#include "engine/reactive/disposable.h"
#include "kit/room_dialog_base.h"

namespace Vorn::Engine {
class Button;
class Label;
class RecyclingList;
}  // namespace Vorn::Engine

namespace Vorn {

class GameInfo;
class GameManager;
class IGameService;
class RankInfo;

/// One player of the leaderboard. The own row offers no visit.
class PlayerRank : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    void ChangeRankNumber(std::string text);
    void GetRankInfo(std::shared_ptr<RankInfo> info) { _rankInfo = std::move(info); }
    void Changemessage();
    void OnVisitClicked();

protected:
    void OnStart() override;

private:
    Engine::Ref<Engine::Label> _rankNumber, _playerTrophies, _playerName;
    Engine::Ref<Engine::Button> _playerVisit;
    Engine::Inject<GameManager> _gameManager;
    Engine::Inject<GameInfo> _gameInfo;
    std::shared_ptr<RankInfo> _rankInfo;
};

class RankingDialog : public RoomDialogBase {
public:
    static constexpr std::string_view DialogName = "RankingDialog";
    using Ranks = std::vector<std::shared_ptr<RankInfo>>;

    void Bind(Engine::Fields& fields) override;
    void Show() override;

    /// None until the server's first good answer.
    const std::optional<Ranks>& Ranking() const { return _rankInfos; }

protected:
    void OnCreate() override;
    void OnDestroy() override { _disposables.Dispose(); }

private:
    void RefreshRows();
    void FillRow(Engine::GameObject& row, int index) const;

    Engine::Ref<Engine::RecyclingList> _infinityGridLayoutGroup;
    std::int32_t _amount = 100;
    Engine::Ref<Engine::GameObject> _rankingLoading;
    Engine::Ref<Engine::GameObject> _ranking;
    /// The hidden row of the layout that the list copies.
    Engine::Ref<Engine::GameObject> _row;
    /// The shade of every second row, from rank 2 on.
    glm::vec4 _darkRow{0.0f, 0.0f, 0.0f, 0.3f};
    glm::vec4 _lightRow{0.0f, 0.0f, 0.0f, 0.0f};

    Engine::Inject<IGameService> _gameService;
    std::optional<Ranks> _rankInfos;
    Engine::CompositeDisposable _disposables;
};

}  // namespace Vorn
