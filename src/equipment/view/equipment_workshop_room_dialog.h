#pragma once
/// The workshop's room dialog: every card the player owns in a grid, filtered by kind in tabs and sorted by rarity,
/// and, while the craft slot holds a craft, the crafting panel above it with the item, its count-down, the diamond
/// price of finishing now and the Finish or Claim button. A craft just started first plays the craft animation.
/// Also the workshop's information dialog. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/animation/tween.h"
#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/reactive/disposable.h"
#include "engine/reactive/reactive_property.h"
#include "engine/scene/routine.h"
#include "kit/room_dialog_base.h"

namespace Vorn::Engine {
class Button;
class ComponentRegistry;
class GameObject;
class Label;
class RectTransform;
class UiImage;
}  // namespace Vorn::Engine

namespace Vorn {

class ColorSettings;
class DialogManager;
class EquipmentCardData;
class EquipmentCardListItemView;
class EquipmentCardManager;
class EquipmentCraftProgressData;
class EquipmentIconView;
class EquipmentWorkshopManager;
class GameTime;
class NotificationCenter;
class Publisher;
class ResourceManager;
class SoundSettings;
class TabPanel;
struct TabItem;

/// The workshop dialog, its card tiles, the craft and upgrade dialogs, the craft result and the won-card tile with
/// its popup.
void RegisterWorkshopComponents(Engine::ComponentRegistry& registry);

/// The craft image that swings over a darkened panel before the crafting panel shows.
class EquipmentCraftPraticle : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    void StartAnim();
    Engine::ReactiveProperty<bool> IsFinish{false};

protected:
    void OnUpdate() override;

private:
    void Inti();
    Engine::Routine Swing();

    Engine::Ref<Engine::GameObject> _craftImage, _frame;
    std::vector<Engine::Ref<Engine::GameObject>> _particles;
    Engine::Ref<Engine::UiImage> _image;
    Engine::Tweener _tweener;
};

class EquipmentWorkshopRoomDialog : public RoomDialogBase {
public:
    static constexpr std::string_view DialogName = "EquipmentWorkshopRoomDialog";
    enum class EquipmentTypeTab { All = 0, Weapon = 1, Armor = 2, Accessories = 3, Product = 4 };

    void Bind(Engine::Fields& fields) override;
    void Show() override;
    void Hide() override;

    /// The first tile of the grid, or null.
    EquipmentCardListItemView* GetCanCraftEquipmentCardItem() const;
    /// The cards a tab shows, highest rarity first, equal rarities in the collection's order.
    std::vector<std::shared_ptr<EquipmentCardData>> GetByType(EquipmentTypeTab tab) const;
    void OnTabSelected(EquipmentTypeTab tab);
    void OnCardClick(EquipmentCardListItemView* tile);
    void FinishClick();
    void ClaimClick();

    std::int32_t cardItemNum = 5;
    float cardItem_H = 192.0f;
    float cardItem_V = 192.0f;
    float cardItemV_offset = 70.0f;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnUpdate() override;

private:
    void ShowCraftingInfo();
    void ShowCraftingEquipmentInfo();
    void HideCraftingInfo();
    void SetCardListHeight(bool shrunk);
    void ShowCountdown(std::int64_t seconds, float share);
    void RefreshSelectedTile();
    void Burst(bool on);
    void SetContainerHeight(float height);
    void FollowEvents();
    Engine::Routine FinishEquipment(float seconds);

    /// The frame: a tap on its background deselects the tiles.
    Engine::Ref<DialogFrame> _frameTap;
    Engine::Ref<TabPanel> _tabPanel;
    Engine::Ref<Engine::RectTransform> _scrollRect, _cardContainer;
    std::string _tileTemplate = "equipment/equipment_card_list_item";
    Engine::Ref<Engine::GameObject> _craftingInfo, _countdownGroup, _loadingPanel, _ring, _star, _craftTimeIcon;
    Engine::Ref<EquipmentIconView> _craftIcon;
    Engine::Ref<LocalizedLabel> _craftName;
    Engine::Ref<Engine::Label> _timeText, _diamondPrice;
    Engine::Ref<Engine::UiImage> _fillBar;
    Engine::Ref<Engine::Button> _finishButton, _claimButton;
    Engine::Ref<EquipmentCraftPraticle> _craftAnim;

    std::int32_t cardItemV_MaxNum = 0;
    glm::vec2 contentPos{0.0f}, origiContentPos{0.0f};
    /// The scroll rectangle's lower-left and upper-right offsets as laid out in the template.
    glm::vec2 _editorOffsetMin{0.0f}, _editorOffsetMax{0.0f};
    std::shared_ptr<EquipmentCraftProgressData> _craft;
    bool isClickFinishButton = false;
    Engine::Tweener _tweener;
    Engine::Ref<Engine::Tween> _pulse;
    Engine::Disposable _countdown;
    Engine::CompositeDisposable _disposables;

    Engine::Inject<ResourceManager> _resourceManager;
    Engine::Inject<ColorSettings> _colorSettings;
    Engine::Inject<EquipmentWorkshopManager> _equipmentWorkshopManager;
    Engine::Inject<EquipmentCardManager> _equipmentCardManager;
    Engine::Inject<DialogManager> _dialogManager;
    Engine::Inject<GameTime> _gameTime;
    Engine::Inject<Publisher> _publisher;
    Engine::InjectOptional<NotificationCenter> _notificationCenter;
    Engine::InjectOptional<SoundSettings> _soundSettings;
};

/// The workshop's information: its picture and what it does.
class EquipMakeRoomInfoDialog : public RoomDialogBase {
public:
    static constexpr std::string_view DialogName = "EquipMakeRoomInfoDialog";

    void Bind(Engine::Fields& fields) override;
    void Show() override;

private:
    Engine::Ref<Engine::UiImage> _snapshot;
    Engine::Ref<LocalizedLabel> _description;
};

}  // namespace Vorn
