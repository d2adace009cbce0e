#pragma once
/// A won equipment card as a tile: the card at the level the player holds, a green plus with the copies won, a bar of
/// the copies held against the next level, and glows in the rarity's colour that grow richer with the rarity. A tile
/// may start face down and turn over. A tap opens a small popup beside it with the card's name, rarity and the values
/// of the player's card level. Main thread only.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "app/dialog.h"
#include "engine/animation/tween.h"
#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "records/enums.h"
#include "shop/view/open_chest_dialog.h"

namespace Vorn::Engine {
class GameObject;
class RectTransform;
class UiImage;
}  // namespace Vorn::Engine

namespace Vorn {

class DialogManager;
class EquipmentCardData;
class EquipmentCardIconView;
class EquipmentCardManager;
class EquipmentViewManager;
class ILocalization;
class LocalizedLabel;
class RaritySettings;
class ServerConfigManager;
class SoundSettings;

class EquipmentCardRewardView : public Engine::Component, public IChestCardTile {
public:
    void Bind(Engine::Fields& fields) override;

    /// Face down until `ShowEquipmentCard`; `isOpenChest` places the popup for the chest opening. Call before `Init`.
    void IsOverTurnCardBack(bool openChest) override;
    /// `rewardCard` holds the won card's equipment and the copies won.
    void Init(const EquipmentCardData& rewardCard) override;
    void ShowEquipmentCard() override;
    void HideEquipmentBack();
    void HideAllParticle() override;
    void ShowParticle(std::int64_t equipmentId);
    /// The popup beside the tile, for the player's own card.
    void OpenInfo();

    std::int64_t EquipmentID = 0;

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void ChangeColor(Rarity rarity);
    void ShowMargin(std::size_t shown);
    Engine::Routine TurnOver();

    Engine::Ref<EquipmentCardIconView> _cardIconView;
    Engine::Ref<Engine::GameObject> _progress;
    Engine::Ref<Engine::UiImage> _progressBar;
    Engine::Ref<LocalizedLabel> _progressText;
    Engine::Ref<Engine::UiImage> _starParticle, _lightParticle, _ringParticle;
    Engine::Ref<Engine::GameObject> _marginParticle, _equipmentBack, _equipmentBackParticle;
    Engine::Tweener _tweener;

    Engine::Inject<RaritySettings> _raritySettings;
    Engine::Inject<DialogManager> _dialogManager;
    Engine::Inject<EquipmentCardManager> _equipmentCardManager;
    Engine::Inject<ServerConfigManager> _configManager;
    Engine::InjectOptional<SoundSettings> _soundSettings;

    /// The player's own card of the equipment, read when the tile is filled; null for a card not held yet.
    std::shared_ptr<EquipmentCardData> _rewardCardData;
    bool IsOverTurnCard = false;
    bool isOpenChest = false;
};

/// The popup of a won card: its name, its rarity in its colour, and the values of the player's card level.
class EquipmentCardRewardInfo : public Dialog {
public:
    static constexpr std::string_view DialogName = "EquipmentCardRewardInfo";

    void Bind(Engine::Fields& fields) override;
    /// A card the player does not hold yet shows its first level.
    void Init(std::int64_t equipmentId, std::int64_t level, float x, float y);

private:
    Engine::Ref<LocalizedLabel> _equipmentName, _equipmentRarity;
    Engine::Ref<Engine::GameObject> _containerProperty;
    /// The popup's frame, placed beside the tile.
    Engine::Ref<Engine::RectTransform> _popupFrame;
    std::string _productionRowTemplate = "equipment/production_parameter_row";
    std::string _statRowTemplate = "equipment/stat_parameter_row";

    Engine::Inject<ILocalization> _localization;
    Engine::Inject<ServerConfigManager> _configManager;
    Engine::Inject<EquipmentViewManager> _equipmentViewManager;
    Engine::Inject<RaritySettings> _raritySettings;
};

}  // namespace Vorn
