#pragma once
/// The player's recent fights against other players, as the server keeps them: the attacks made and the defences
/// of the castle, fetched at every start, and the number of defences not yet seen, for the home screen's badge.
/// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

#include "app/game_loader.h"
#include "app/initializable_disposable_object.h"
#include "engine/inject/inject.h"
#include "engine/reactive/reactive_property.h"

namespace Vorn {

class IGameService;
class PVPRecord;

class PVPHistoryManager final : public InitializableDisposableObject, public IGameLoader {
public:
    using Fights = std::shared_ptr<std::vector<std::shared_ptr<PVPRecord>>>;

    /// Asks for both lists at once and answers true when both are in, in whichever order they come.
    Engine::Observable<bool> Load() override;
    void Reset() override;

    bool HasAttackHistory() const { return pvpAttackHistory && !pvpAttackHistory->empty(); }
    bool HasDefendHistory() const { return pvpDefendHistory && !pvpDefendHistory->empty(); }

    /// Null while the server has sent no list.
    Fights pvpAttackHistory;
    Fights pvpDefendHistory;
    Engine::ReactiveProperty<std::int32_t> newDefendHistory{0};

protected:
    void Initialize(Engine::CompositeDisposable&) override {}

private:
    Engine::Inject<IGameService> _gameService;
};

}  // namespace Vorn
