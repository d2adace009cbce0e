#pragma once
/// What stands over the workshop room in the player's own castle: the count-down bar of a running craft and the
/// claim marker of a finished one. The room's behaviour (EquipmentWorkshopRoomComponet) makes both, hidden, and
/// decides which one shows; these only draw and, for the marker, claim.

#include <cstdint>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/animation/tween.h"
#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/reactive/disposable.h"
#include "engine/scene/component.h"
#include "kit/home_scene_object_indicator.h"
#include "records/enums.h"

namespace Vorn::Engine {
class ComponentRegistry;
class GameObject;
class Label;
class RectTransform;
class UiImage;
}  // namespace Vorn::Engine

namespace Vorn {

class DialogManager;
class EquipmentIconView;
class EquipmentWorkshopManager;
class ILocalization;
class Publisher;
class SpriteSettings;
class StoredItemData;

void RegisterEquipmentViewComponents(Engine::ComponentRegistry& registry);

/// The finished craft over the workshop: a tap anywhere on the room claims the item into the inventory, with no
/// dialog, and its icon flies to where items land on the home screen. Hides itself once any claim has been made.
class EquipementCraftClaimableIndicator : public HomeSceneObjectIndicator {
public:
    void Bind(Engine::Fields& fields) override;
    /// Claims what the craft slot holds; nothing when it is empty.
    void Trigger() override;
    /// Shows the icon of the kind of equipment that was made.
    void Set(EquipmentType equipmentType);
    /// Puts the icon back to its size, then, when `on`, lets it swell and shrink without end.
    void EquipmentIconAnim(bool on);
    bool IsPulsing() const { return static_cast<bool>(_pulse); }

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override { _disposables.Dispose(); }

private:
    void FlyToInventory(const StoredItemData& item);

    Engine::Ref<Engine::UiImage> _equipmentTypeIconRenderer;
    /// The icon's scale at the top of its pulse.
    glm::vec3 pulseScale{3.5f, 3.5f, 0.0f};
    Engine::Tweener _tweener;
    Engine::Ref<Engine::Tween> _pulse;
    Engine::CompositeDisposable _disposables;

    Engine::Inject<EquipmentWorkshopManager> _equipmentWorkshopManager;
    Engine::Inject<SpriteSettings> _spriteSettings;
    Engine::Inject<Publisher> _publisher;
    Engine::InjectOptional<DialogManager> _dialogManager;
};

/// The time a craft still needs, over the workshop: the kind's icon, a bar that shrinks with the share left and the
/// time as text.
class EquipmentCraftCountdownView : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    /// Shows the time and share left with the icon `sprite`; hides the view once no second is left.
    void Set(const std::string& sprite, std::int64_t secondsLeft, float fractionLeft);

    /// The room's width in cells, which centres the view over it.
    RoomSize Size = RoomSize::Size6;

protected:
    void OnStart() override;

private:
    Engine::Ref<Engine::UiImage> _equipmentTypeIconRenderer;
    Engine::Ref<Engine::RectTransform> _progressBar;
    Engine::Ref<Engine::Label> _timeText;
    /// The bar's size when full, taken at the first frame.
    glm::vec2 _fullSize{0.0f};
    void TakeFullSize();

    bool _measured = false;
    Engine::Inject<ILocalization> _localization;
};

/// Holds the icon of the item being crafted, for the panels that show one.
class EquipmentCraftInfoView : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    EquipmentIconView* Icon() const { return _equipmentIconView.Get(); }

private:
    Engine::Ref<EquipmentIconView> _equipmentIconView;
};

}  // namespace Vorn
