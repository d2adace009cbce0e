#pragma once
/// The mission ladder and the player's progress on it: a start-up step that fetches every level page by page and
/// then the levels won today. The highest level the player may fight is the first not yet won; each level may be
/// won once a day. Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "app/game_loader.h"
#include "app/initializable_disposable_object.h"
#include "engine/inject/inject.h"
#include "engine/reactive/reactive_property.h"

namespace Vorn {

class GameBootstrap;
class GameDataLoader;
class IGameService;
class MissionData;

class MissionDataManager final : public InitializableDisposableObject, public IGameLoader {
public:
    /// Answers true once the ladder and today's levels are in. A page that repeats or skips the level asked for,
    /// or brings nothing before the end, ends the paging with the levels held so far. A total below 0 or a page
    /// that starts below level 1 fails the step.
    Engine::Observable<bool> Load() override;
    void Reset() override;

    /// The mission of a level counted from 1, or null with a log line when there is none.
    std::shared_ptr<MissionData> GetMission(std::int32_t level) const;
    std::int32_t GetTotalMissions() const { return static_cast<std::int32_t>(_missions.size()); }
    /// Whether the level is still free today; whether it is reached is the caller's question.
    bool TodayCanPlay(std::int32_t level) const;
    /// A won mission: opens the next level and marks this one as played today.
    void CompleteLevel(std::int32_t level);

    Engine::ReactiveProperty<std::int32_t> EnabledMissionLevel{0};
    /// The level of the latest launch; a reset keeps it.
    std::int32_t PresentLevel = 0;

protected:
    void Initialize(Engine::CompositeDisposable& disposables) override;

private:
    struct Paging;
    void RequestPage(const std::shared_ptr<Paging>& paging, std::int32_t startLevel);
    void RequestToday(const std::shared_ptr<Paging>& paging);

    std::vector<std::shared_ptr<MissionData>> _missions;
    bool _hasMissions = false;
    std::vector<std::int32_t> _todayFinishedMissions;

    Engine::Inject<GameBootstrap> _bootstrap;
    Engine::Inject<GameDataLoader> _gameData;
    Engine::Inject<IGameService> _gameService;
};

}  // namespace Vorn
