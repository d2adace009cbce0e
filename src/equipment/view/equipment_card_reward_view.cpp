/*
 * Fills the tile of a won card, turns it over on request and opens the popup with the card's
 * values. Two cards meet in `Init`: the reward gives the equipment and the copies won, the
 * player's own card gives the level and the copies held. A face-down tile needs
 * `IsOverTurnCardBack` before `Init`, and `ShowEquipmentCard` after it, since the turn reads the
 * `EquipmentID` stored there. The popup takes its level from the own card read in `Init`, and its
 * place from the tile and the tile's parent.
 */
#include "equipment/view/equipment_card_reward_view.h"

#include <algorithm>

#include "app/dialog_manager.h"
#include "app/localization.h"
#include "app/localized_label.h"
#include "app/localized_text.h"
#include "app/server_config_manager.h"
#include "app/settings.h"
#include "app/shared_widgets.h"
#include "app/sound_manager.h"
#include "app/sound_settings.h"
#include "engine/core/log.h"
#include "engine/scene/fields.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "equipment/rules/equipment_card_manager.h"
#include "equipment/view/equipment_detail_panels.h"
#include "equipment/view/equipment_view_manager.h"
#include "equipment/view/item_icon_views.h"
#include "records/data_helper.h"
#include "records/equipment_card_config_entry.h"
#include "records/equipment_card_data.h"
#include "records/game_resource.h"
#include "records/server_equipment_config.h"

namespace Vorn {
namespace {

/// The card levels whose next requirement a tile reads.
constexpr std::int64_t RewardLevelBound = 10;

// A missing object or one without a rect counts as the origin, so `OpenInfo` can add positions up
// without checking each.
glm::vec2 Anchored(const Engine::GameObject* object) {
    const auto* rect = object ? object->GetComponent<Engine::RectTransform>() : nullptr;
    return rect ? rect->AnchoredPosition() : glm::vec2(0.0f);
}

}  // namespace

void EquipmentCardRewardView::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_cardIconView", _cardIconView);
    fields.Link("_progress", _progress);
    fields.Link("_progressBar", _progressBar);
    fields.Link("_progressText", _progressText);
    fields.Link("_starParticle", _starParticle);
    fields.Link("_lightParticle", _lightParticle);
    fields.Link("_ringParticle", _ringParticle);
    fields.Link("_marginParticle", _marginParticle);
    fields.Link("_equipmentBack", _equipmentBack);
    fields.Link("_equipmentBackParticle", _equipmentBackParticle);
}

void EquipmentCardRewardView::OnStart() {
    _equipmentBackParticle->SetActive(false);
    // Reuses a click action already on the object and adds one only when there is none.
    auto& tap = Object().GetComponent<ClickAction>() ? *Object().GetComponent<ClickAction>()
                                                     : Object().AddComponent<ClickAction>();
    tap.onClick = [this] { OpenInfo(); };
}

// Drives the scale tween that `TurnOver` adds; without this call the card's back would not narrow.
void EquipmentCardRewardView::OnUpdate() { _tweener.Update(Time().delta, Time().unscaledDelta); }

// Only records the choice: `Init` reads the first flag and `OpenInfo` the second. Nothing here
// clears them, so a later `Init` of the same tile starts face down too.
void EquipmentCardRewardView::IsOverTurnCardBack(bool openChest) {
    IsOverTurnCard = true;
    isOpenChest = openChest;
}

void EquipmentCardRewardView::Init(const EquipmentCardData& rewardCard) {
    const auto equipment = DataHelper::EquipmentData().GetEquipment(rewardCard.equipmentId());
    EquipmentID = rewardCard.equipmentId();
    if (!equipment) {
        Engine::Log::Error(" equipment not found. id : {}", rewardCard.equipmentId());
        return;
    }
    _rewardCardData = _equipmentCardManager->GetCardData(rewardCard.equipmentId());
    // A card not held, or held at level 0, is drawn at level 1.
    const std::int64_t level = _rewardCardData && _rewardCardData->level() > 0 ? _rewardCardData->level() : 1;
    _cardIconView->Init(*equipment, level);
    // Stays 0 when there is no next level to measure against: the card is not held, has reached
    // the bound, or its next level has no entry. A card at level 9 still asks for level 10.
    std::int64_t required = 0;
    if (_rewardCardData && _rewardCardData->level() < RewardLevelBound) {
        const auto next = _configManager->GetEquipmentCardConfig(EquipmentID, level + 1);
        required = next ? next->requiredAmount() : 0;
    }
    _progressText->SetText("<color=#00FF02FF>+" + std::to_string(rewardCard.amount()) + "</color>");
    // A card not held yet has no copies to show against a level: its bar stays empty.
    const std::int64_t held = _rewardCardData ? _rewardCardData->amount() : 0;
    // 5 copies held of 20 give 0.25, and 25 of 20 stop at 1. With no requirement, a card with
    // copies shows a full bar and one without an empty bar.
    float fill = 0.0f;
    if (required > 0) {
        fill = std::clamp(static_cast<float>(held) / static_cast<float>(required), 0.0f, 1.0f);
    } else if (held > 0) {
        fill = 1.0f;
    }
    _progressBar->SetFillAmount(fill);

    // Face down, the card and its progress stay hidden and the return skips the glows, which would
    // give the rarity away; `TurnOver` shows them later.
    if (IsOverTurnCard) {
        _equipmentBack->SetActive(true);
        HideAllParticle();
        _cardIconView->Object().SetActive(false);
        _progress->SetActive(false);
        return;
    }
    _equipmentBack->SetActive(false);
    _equipmentBackParticle->SetActive(false);
    ShowParticle(EquipmentID);
}

void EquipmentCardRewardView::ShowEquipmentCard() { StartRoutine(TurnOver()); }

// Runs over several frames: the back shrinks in width to nothing, the flash and the sound start a
// frame later, and after the wait the face takes the back's place. The wait equals the tween's
// 0.5, so the swap comes when the back is edge-on. Shorten one and the other must follow.
Engine::Routine EquipmentCardRewardView::TurnOver() {
    co_await Engine::NextFrame();
    // The back turns away edge-on.
    _tweener.Add(Engine::Tweens::ScaleLocal(*_equipmentBack, {0.0f, 1.0f, 1.0f}, 0.5f));
    co_await Engine::NextFrame();
    _equipmentBackParticle->SetActive(true);
    if (_soundSettings) AudioClipExtension::PlaySound(_soundSettings->Clip("battlescene_battleover_cardaction"));
    co_await Engine::Seconds(0.5);
    // The flash lasts the turn: left on, it would lie over the card's level.
    _equipmentBack->SetActive(false);
    _equipmentBackParticle->SetActive(false);
    _cardIconView->Object().SetActive(true);
    _progress->SetActive(true);
    ShowParticle(EquipmentID);
}

void EquipmentCardRewardView::HideEquipmentBack() { _equipmentBack->SetActive(false); }

void EquipmentCardRewardView::HideAllParticle() {
    _marginParticle->SetActive(false);
    _starParticle->Object().SetActive(false);
    _lightParticle->Object().SetActive(false);
}

// Picks the glows by rarity. Common and Uncommon light 1 margin piece, Rare 3 with star and light,
// Epic 4 and Legendary 5 with the ring as well. An unknown equipment or another rarity returns
// early, leaving margin, star and light hidden.
void EquipmentCardRewardView::ShowParticle(std::int64_t equipmentId) {
    HideAllParticle();
    const auto equipment = DataHelper::EquipmentData().GetEquipment(equipmentId);
    if (!equipment) return;
    const auto rarity = static_cast<Rarity>(equipment->rarity());
    struct Look {
        std::size_t margin;
        bool starAndLight, ring;
    };
    Look look{};
    switch (rarity) {
        case Rarity::Common:
        case Rarity::Uncommon: look = {1, false, false}; break;
        case Rarity::Rare: look = {3, true, false}; break;
        case Rarity::Epic:
        case Rarity::Legendary: look = {rarity == Rarity::Epic ? 4u : 5u, true, true}; break;
        default: return;
    }
    ChangeColor(rarity);
    ShowMargin(look.margin);
    _starParticle->Object().SetActive(look.starAndLight);
    _lightParticle->Object().SetActive(look.starAndLight);
    if (look.ring) _ringParticle->Object().SetActive(true);
}

// Lights the first `shown` children after switching all of them off, so pieces from an earlier
// rarity do not remain. It is all or none: with 3 children and 4 asked for, no piece is lit.
void EquipmentCardRewardView::ShowMargin(std::size_t shown) {
    _marginParticle->SetActive(true);
    for (std::size_t i = 0; i < _marginParticle->ChildCount(); ++i) _marginParticle->Child(i).SetActive(false);
    if (_marginParticle->ChildCount() < shown) return;
    for (std::size_t i = 0; i < shown; ++i) _marginParticle->Child(i).SetActive(true);
}

// Colours hidden glows as well, so they already match when switched on. At most the first five
// margin children are coloured, five being the most `ShowParticle` asks for; a child without an
// image is skipped.
void EquipmentCardRewardView::ChangeColor(Rarity rarity) {
    const glm::vec4 colour = _raritySettings->GetColor(rarity);
    for (auto* glow : {_starParticle.Get(), _lightParticle.Get(), _ringParticle.Get()}) glow->SetColour(colour);
    for (std::size_t i = 0; i < std::min<std::size_t>(5, _marginParticle->ChildCount()); ++i) {
        if (auto* image = _marginParticle->Child(i).GetComponent<Engine::UiImage>()) image->SetColour(colour);
    }
}

void EquipmentCardRewardView::OpenInfo() {
    auto* info = _dialogManager->GetDialog<EquipmentCardRewardInfo>();
    if (!info) return;
    const glm::vec2 tile = Anchored(&Object());
    const Engine::GameObject* parent = Object().Parent();
    const glm::vec2 holder = Anchored(parent);
    const auto* parentRect = parent ? parent->GetComponent<Engine::RectTransform>() : nullptr;
    // In the chest opening the parent's own offset is added: a tile at 120 in a parent at 40 gives
    // 160. Elsewhere half the parent's width is taken off: 120 in a parent 600 wide gives -180.
    // The height comes from the parent alone, so tiles under one parent open the popup at the same
    // height.
    const float x = isOpenChest ? tile.x + holder.x : tile.x - (parentRect ? parentRect->Size().x * 0.5f : 0.0f);
    _dialogManager->ShowDialog(info);
    info->Init(EquipmentID, _rewardCardData ? _rewardCardData->level() : 1, x, holder.y - 178.0f);
}

// --- the popup -----------------------------------------------------------------------------------------------------

void EquipmentCardRewardInfo::Bind(Engine::Fields& fields) {
    Dialog::Bind(fields);
    fields.Link("_equipmentName", _equipmentName);
    fields.Link("_equipmentRarity", _equipmentRarity);
    fields.Link("_containerProperty", _containerProperty);
    fields.Link("_popupFrame", _popupFrame);
}

void EquipmentCardRewardInfo::Init(std::int64_t equipmentId, std::int64_t level, float x, float y) {
    _popupFrame->SetAnchoredPosition({x, y});
    const auto equipment = DataHelper::EquipmentData().GetEquipment(equipmentId);
    if (!equipment) return;
    _equipmentName->SetTextByKey(equipment->nameKey());
    const RarityDef& rarity = _raritySettings->GetRarityDef(static_cast<Rarity>(equipment->rarity()));
    _equipmentRarity->SetTextByKey(rarity.nameKey);
    _equipmentRarity->Text().SetColor(rarity.color);
    // Rows of the card shown before must go first, or the new ones would be added below them.
    // Clearing ahead of the entry lookup also leaves no old values when the level has no entry.
    EquipmentViewManager::ClearRows(*_containerProperty);
    const auto entry = _configManager->GetEquipmentCardConfig(equipmentId, std::max<std::int64_t>(level, 1));
    if (!entry) return;
    // A card shows either its production or its stats, not both. The dereference below relies on
    // `Counts` being true only for a parameter that exists.
    if (EquipmentPanelRows::Counts(entry->productionParameter())) {
        const GameResource& production = *entry->productionParameter();
        _equipmentViewManager->BuildProductionRow(_productionRowTemplate, *_containerProperty, production,
                                                  std::to_string(static_cast<std::int32_t>(production.amount())));
        return;
    }
    _equipmentViewManager->BuildStatParameterViews(_statRowTemplate, *_containerProperty,
                                                   static_cast<EquipmentType>(equipment->equipmentType()),
                                                   entry->statParameters());
}

}  // namespace Vorn
