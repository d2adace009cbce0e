#pragma once
/// The behaviour of a living room on the home scene. The room's rules pair its dwellers, end their loves and start
/// pregnancies; this runs them on the seconds in the player's own castle and shows the hearts over a woman at her
/// love slot and the resting sign over a mother. In a visited castle it only places the couples already in love.

#include <map>
#include <memory>

#include "dwellers/rules/living_room.h"
#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/reactive/disposable.h"
#include "kit/room_component.h"

namespace Vorn::Engine {
class Container;
class TemplateLibrary;
}  // namespace Vorn::Engine

namespace Vorn {

class AssetsBinding;
class GameManager;
class GameTime;
class IGameService;
class InLoveIndicator;
class ServerConfigManager;
class TiredOfLoveIndicator;
class UnitManager;
class UnitStatusIndicator;
class UnitView;
class UnitViewManager;

class LivingRoomComponent : public RoomComponent, private ILivingRoomDisplay {
public:
    /// Null before the room view has bound its record.
    LivingRoom* Rules() const { return _rules.get(); }
    InLoveIndicator* InLoveIndicatorOf(std::int64_t unitId) const;
    TiredOfLoveIndicator* TiredOfLoveIndicatorOf(std::int64_t unitId) const;

    void OnRoomCreate() override;
    bool IsUnitWorking(const UnitData& unit) const override;
    void OnRoomUpgrade() override;
    void BeforeUnitLeaveRoom(const std::shared_ptr<UnitData>& unit) override;

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void DispatchUnitOnWork(const std::shared_ptr<UnitData>& unit) override;
    void DispatchUnitOffWork(const std::shared_ptr<UnitData>& unit) override;
    void AddPregnantScript(const std::shared_ptr<UnitData>& unit) override;
    void SetInLoveIndicator(const UnitData& woman, bool shown) override;
    void ShowTiredOfLoveIndicator(const UnitData& unit) override;
    void HideTiredOfLoveIndicator(const UnitData& unit) override;

    UnitView* ViewOf(const UnitData& unit) const;
    /// The woman stands at her love slot, as her motion in the room says.
    bool AtLoveSlot(const UnitView& view, const UnitData& unit) const;
    template <typename Marker>
    void AddMarker(std::map<std::int64_t, Engine::Ref<Marker>>& markers, const char* view, const UnitData& unit);
    template <typename Marker>
    void RemoveMarker(std::map<std::int64_t, Engine::Ref<Marker>>& markers, const UnitData& unit);

    std::unique_ptr<LivingRoom> _rules;
    std::map<std::int64_t, Engine::Ref<InLoveIndicator>> _inLove;
    std::map<std::int64_t, Engine::Ref<TiredOfLoveIndicator>> _tiredOfLove;
    Engine::CompositeDisposable _disposables;

    Engine::Inject<ServerConfigManager> _config;
    Engine::Inject<UnitManager> _unitManager;
    Engine::Inject<IGameService> _gameService;
    Engine::Inject<GameTime> _gameTime;
    Engine::Inject<GameManager> _gameManager;
    Engine::Inject<AssetsBinding> _assets;
    Engine::Inject<Engine::TemplateLibrary> _templates;
    /// Where the views this behaviour makes find their services: the container this behaviour was made in.
    Engine::Container* _container = Engine::Detail::CurrentContainer();
    Engine::InjectOptional<UnitViewManager> _unitViewManager;
};

}  // namespace Vorn
