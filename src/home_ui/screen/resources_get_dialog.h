#pragma once
/// Gains flying home: small icons arc from where a gain came from to the counter that shows it, resources to their
/// counter on the top bar (which pulses as each lands), items to the inventory's button. Every launch plays the
/// resource's collect sound. It is a dialog with nothing of its own to show, an overlay of pooled icons that blocks
/// no touch; callers show it, then call one of the two operations, which return at once.
///
/// A flight whose source or target goes away ends there and frees its icons; a credit asked for is made at the call
/// and stays.

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "app/dialog.h"
#include "engine/inject/inject.h"
#include "kit/counter_flight.h"
#include "records/enums.h"

namespace Vorn::Engine {
class Container;
class TemplateLibrary;
class UiImage;
}  // namespace Vorn::Engine

namespace Vorn {

class ChestIconView;
class DialogManager;
class EquipmentCardIconView;
class EquipmentIconView;
class HomeSceneCamera;
class RuneIconView;
class ResourceManager;
class RewardData;

/// Where gains land: the home screen's counters and its inventory button.
class IFlightTargets {
public:
    virtual ~IFlightTargets() = default;
    /// The counter icon of a resource, null for one the screen does not count.
    virtual Engine::UiImage* CounterIcon(ResourceType type) const = 0;
    /// Where items land; null while there is none.
    virtual Engine::GameObject* ItemTarget() const = 0;
};

class ResourcesGetDialog : public Dialog, public ICounterFlight {
public:
    static constexpr std::string_view DialogName = ICounterFlight::DialogName;

    void Bind(Engine::Fields& fields) override;
    /// Shows the overlay and, the first time, learns the counters' icons.
    void Show() override;

    void ResourceCollected(ResourceType resType, std::int32_t amount, Engine::GameObject& source, bool addLocalResource,
                           bool isUIObject) override;
    void ShowGetReward(const RewardData& reward, Engine::GameObject& source, bool isUIObject,
                       bool addLocalResource) override;

    /// Icons in the resource pool, free or flying.
    std::size_t PooledIcons() const { return _resourceIconList.size(); }

protected:
    void OnDisable() override;

private:
    struct Flight;

    std::vector<Engine::Ref<Engine::UiImage>> TakeIcons(int count);
    /// A free icon of an item kind from its pool, made from the kind's template when all are taken; it is taken.
    Engine::GameObject* TakeItemIcon(std::vector<Engine::Ref<Engine::GameObject>>& pool,
                                     const Engine::Ref<Engine::GameObject>& prototype);
    void FlyItem(Engine::GameObject& icon, Engine::GameObject& source, bool isUIObject);
    void Free(const Engine::Ref<Engine::UiImage>& icon);
    void Launch(std::shared_ptr<Flight> flight);
    Engine::Routine Fly(std::shared_ptr<Flight> flight);
    Engine::Routine Pulse(Engine::Ref<Engine::UiImage> icon);
    glm::vec2 OnPlane(glm::vec2 screenPoint) const;
    glm::vec2 ScreenPointOf(Engine::GameObject& object, bool isUIObject) const;

    Engine::Ref<Engine::GameObject> _parentObject;
    std::vector<Engine::Ref<Engine::UiImage>> _resourceIconList;
    Engine::Ref<Engine::GameObject> _equipmentIconView, _eqipentCardIconView, _runeIconView, _chestIconView;
    std::vector<Engine::Ref<Engine::GameObject>> _equipmentIconViewList, _eqipentCardIconViewList, _runeIconViewList,
        _chestIconViewList;
    std::map<ResourceType, Engine::Ref<Engine::UiImage>> _resourceImageDic;
    float _duration = 0.8f;
    /// The pool's first icon, which every later one copies.
    Engine::Ref<Engine::UiImage> _iconTemplate;
    std::vector<Engine::Ref<Engine::UiImage>> _taken;
    std::vector<std::shared_ptr<Flight>> _flights;
    /// The frame of the latest item's launch and how many items set off before it in that frame.
    std::int64_t _itemFrame = -1;
    int _itemsThisFrame = 0;
    static constexpr int ItemSpacingSteps = 8;

    Engine::Inject<ResourceManager> _resourceData;
    Engine::Inject<Engine::TemplateLibrary> _templates;
    /// Where the copies of templates find their services.
    Engine::Inject<Engine::Container> _container;
    Engine::InjectOptional<IFlightTargets> _targets;
    Engine::InjectOptional<HomeSceneCamera> _camera;
};

}  // namespace Vorn
