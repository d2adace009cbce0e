/*
 * Fills the pre-battle dialog and its reward tooltip from lists that the owner hands in.
 * SetRewards stores the rewards and lights one slot for each kind found; a tap on a slot goes
 * through OnSlotClicked to RewardMessage::Show, which searches the same stored list again for the
 * slot's kind. The squads go through ShowUnitViews for the portraits and GetTeamPower for the sum.
 * The battle button only forwards to GoBattleCallback, so what a battle means is left to the
 * owner.
 */
#include "battle_scenes/view/vs_dialog.h"

#include <glm/gtc/quaternion.hpp>

#include "app/localization_keys.h"
#include "app/localized_label.h"
#include "app/resource_view.h"
#include "app/settings.h"
#include "app/shared_widgets.h"
#include "battle/dweller_battle_values.h"
#include "castle/view/resource_brief.h"
#include "dwellers/view/unit_portrait.h"
#include "engine/core/numbers.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template_library.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "records/chest_entry.h"
#include "records/equipment_card_reward_preview.h"
#include "records/game_resource.h"
#include "records/reward_data.h"
#include "records/unit_data.h"

namespace Vorn {

namespace {

/// How far above the tapped slot the tooltip's arrow points, in world units: a reward slot's and a loot slot's.
constexpr float RewardArrowRise = 1.5f;
constexpr float LootArrowRise = 16.0f;

// Gives null both for a missing preview and for an empty list, so callers test one thing. The
// pointer leads into the reward's own preview and must not outlive it.
const std::vector<std::int64_t>* CardRarities(const RewardData& reward) {
    const auto& preview = reward.cardRewardPreview();
    return preview && !preview->rarity().empty() ? &preview->rarity() : nullptr;
}

}  // namespace

void RewardMessage::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_arrowObj", _arrowObj);
    fields.Link("_getText", _getText);
    fields.Link("_resource", _resource);
    fields.Link("_chest", _chest);
    fields.Link("_card", _card);
    fields.Link("_resourceIcon", _resourceIcon);
    fields.Link("_resourceNum", _resourceNum);
    fields.Link("_chestIcon", _chestIcon);
    fields.Link("_chestMessage", _chestMessage);
    fields.Links("_cardIcons", _cardIcons);
}

// The heading has to be set anew on every opening, because ShowCards changes it: without this a
// resource opened after a card would still say "you may get".
void RewardMessage::Init() {
    _getText->SetTextByKey(std::string(LocalizationKeys::you_will_get));
    _resource->SetActive(false);
    _chest->SetActive(false);
    _card->SetActive(false);
}

// Entries of the slot's kind all write to the same widgets, so the last one wins. With two
// resource rewards of 100 and then 50 the tooltip says 50, and so does the slot, since
// ShowRewardEntry runs through the list in the same order.
void RewardMessage::Show(glm::vec3 position, const Rewards& rewards, const ResourceMessage& slot) {
    Init();
    PlaceArrow(position + glm::vec3(0.0f, RewardArrowRise, 0.0f));
    Object().SetActive(true);
    for (const auto& reward : rewards) {
        if (!reward) continue;
        const auto type = static_cast<RewardType>(reward->rewardType());
        if (type != slot.rewardType) continue;
        if (type == RewardType::Resource) ShowResource(*reward);
        if (type == RewardType::Chest) ShowChest(*reward);
        if (type == RewardType::Card) ShowCards(*reward);
    }
}

// Loot slots differ by resource and not by reward kind, so the match here is on the resource type
// and only the resource group is opened.
void RewardMessage::Show(glm::vec3 position, const std::vector<std::shared_ptr<GameResource>>& loot,
                         const ResourceMessage& slot) {
    Init();
    PlaceArrow(position + glm::vec3(0.0f, LootArrowRise, 0.0f));
    Object().SetActive(true);
    _resource->SetActive(true);
    for (const auto& entry : loot) {
        if (!entry || entry->ResourceType() != slot.resourceType) continue;
        _resourceIcon->SetSprite(_spriteSettings->GetResourceIconSprite(entry->ResourceType()));
        _resourceNum->SetPlainText(std::to_string(static_cast<std::int32_t>(entry->amount())));
    }
}

// Through the arrow's rectangle, which the canvas keeps: a position set on its transform would last only to the
// next layout. The arrow hangs from the middle of the tooltip's own rectangle.
void RewardMessage::PlaceArrow(glm::vec3 position) {
    // The rise was added in world space, so it is scaled here together with the position. The
    // local point counts from the tooltip's pivot and the arrow from the rectangle's middle, hence
    // the subtraction: a local point of (30, 80) with the middle at (0, 50) gives the arrow (30,
    // 30). Without a rectangle the local point is used as it is.
    const glm::vec3 local = Object().Transform().InverseTransformPoint(position);
    auto* rect = Object().GetComponent<Engine::RectTransform>();
    const glm::vec2 middle = rect ? rect->Rect().Centre() : glm::vec2(0.0f);
    if (auto* arrow = _arrowObj->GetComponent<Engine::RectTransform>()) {
        arrow->SetAnchoredPosition(glm::vec2(local) - middle);
    }
}

void RewardMessage::ShowResource(const RewardData& reward) {
    const auto& resource = reward.resourceReward();
    if (!resource) return;
    _resource->SetActive(true);
    _resourceIcon->SetSprite(_spriteSettings->GetResourceIconSprite(resource->ResourceType()));
    _resourceNum->SetPlainText(std::to_string(static_cast<std::int32_t>(resource->amount())));
}

void RewardMessage::ShowChest(const RewardData& reward) {
    const auto& chest = reward.chestReward();
    if (!chest) return;
    _chest->SetActive(true);
    // The chest icons are optional; without them the image keeps its sprite and the message below
    // still appears.
    if (auto* icons = _chestSettings.Get()) {
        _chestIcon->SetSprite(icons->GetIcon(static_cast<ChestType>(chest->chestType())));
    }
    _chestMessage->SetTextByKey(std::string(LocalizationKeys::open_chest_can_get_resource));
}

void RewardMessage::ShowCards(const RewardData& reward) {
    _card->SetActive(true);
    // Replaces the heading that Init has set, so Init must run first.
    _getText->SetTextByKey(std::string(LocalizationKeys::you_may_get));
    const auto* rarities = CardRarities(reward);
    if (!rarities) return;
    // All icons go off first, so none stays from a longer list shown before. With five icons,
    // three rarities light the first three, and seven light all five and drop the last two.
    for (const auto& icon : _cardIcons) icon->Object().SetActive(false);
    for (std::size_t i = 0; i < rarities->size() && i < _cardIcons.size(); ++i) {
        _cardIcons[i]->Object().SetActive(true);
        _cardIcons[i]->SetSprite(
            _spriteSettings->GetEquipmentCardRarityIconSmallSprite(static_cast<Rarity>((*rarities)[i])));
    }
}

void RewardMessage::OnPointerClick(const Engine::PointerEvent&) { Object().SetActive(false); }

void VSDialog::Bind(Engine::Fields& fields) {
    Dialog::Bind(fields);
    fields.Links("_team0Avatars", _team0Avatars);
    fields.Links("_team1Avatars", _team1Avatars);
    fields.Link("_battleButton", _battleButton);
    fields.Link("_battleLabel", _battleLabel);
    fields.Link("_title", _title);
    fields.Link("_team0Power", _team0Power);
    fields.Link("_team1Power", _team1Power);
    fields.Link("_resourceView", _resourceView);
    fields.Links("_resourceReward", _resourceReward);
    fields.Link("_chestReward", _chestReward);
    fields.Link("_cardReward", _cardReward);
    fields.Link("_rewardMessage", _rewardMessage);
}

void VSDialog::OnCreate() {
    Dialog::OnCreate();
    // Drops handlers attached earlier, so a tap runs the callback alone. The callback is looked up
    // at the tap, which lets an owner set it later; an empty one is ignored.
    _battleButton->OnClick().Clear();
    _battleButton->OnClick().Add([this] {
        if (GoBattleCallback) GoBattleCallback();
    });
    // Every slot and its button must be linked in the layout, as they are used here without a
    // check. The handlers keep the slot pointers, not this local list.
    std::vector<ResourceMessage*> slots;
    for (const auto& slot : _resourceReward) slots.push_back(slot.Get());
    slots.push_back(_cardReward.Get());
    slots.push_back(_chestReward.Get());
    for (ResourceMessage* slot : slots) {
        slot->_button->OnClick().Add([this, slot] { OnSlotClicked(*slot); });
    }
}

void VSDialog::OnSlotClicked(const ResourceMessage& slot) {
    // Until rewards are set, or after they were cleared, a tap on a slot does nothing.
    if (!_rewards) return;
    _rewardMessage->Show(slot.Object().Transform().Position(), *_rewards, slot);
}

Engine::Button& VSDialog::BattleButton() const { return *_battleButton; }

void VSDialog::SetTitle(std::string text) { _title->SetPlainText(std::move(text)); }

void VSDialog::SetUnitViews(const Units* team0Units, const Units* team1Units) {
    SetTeam0Views(team0Units);
    SetTeam1Views(team1Units);
}

void VSDialog::SwitchBattleButton(bool on) {
    // A ButtonSwitch is driven through its state alone; a plain button is only made interactable
    // or not.
    if (auto* button = dynamic_cast<ButtonSwitch*>(&BattleButton())) {
        return button->SwitchSate(on ? ButtonSwitch::ButtonState::Default : ButtonSwitch::ButtonState::Gray);
    }
    BattleButton().SetInteractable(on);
}

// A null list and an empty one differ: both hide every tile, but null shows the power as "?" and
// an empty list as "0".
void VSDialog::SetTeam0Views(const Units* units) {
    ShowUnitViews(_team0Avatars, units, false);
    _team0Power->SetPlainText(GetTeamPower(units));
}

void VSDialog::SetTeam1Views(const Units* units) {
    ShowUnitViews(_team1Avatars, units, true);
    _team1Power->SetPlainText(GetTeamPower(units));
}

// Walks the tiles and not the units, so tiles left over from a larger squad are hidden. With five
// tiles and three units the last two go off; a null unit leaves its own tile hidden without moving
// the others up. Units beyond the last tile are not drawn, though GetTeamPower still counts them.
void VSDialog::ShowUnitViews(const std::vector<Engine::Ref<UnitInfoIcon>>& tiles, const Units* units, bool isOpponent) {
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        const bool shown = units && i < units->size() && (*units)[i];
        tiles[i]->Object().SetActive(shown);
        if (shown) tiles[i]->Init((*units)[i], isOpponent);
    }
}

std::string VSDialog::GetTeamPower(const Units* units) {
    if (!units) return "?";
    std::int32_t power = 0;
    for (const auto& unit : *units) {
        // Plain signed overflow would be undefined in C++, so the sum goes through WrapAdd.
        if (unit) power = Engine::WrapAdd(power, DwellerValues::CalcFightingPower(*unit));
    }
    return std::to_string(power);
}

void VSDialog::SetResourceView(ResourceType resourceType, std::int32_t amount) {
    _resourceView->Object().SetActive(true);
    _resourceView->Set(resourceType, amount, false);
    PlaceBattleLabel(true);
}

void VSDialog::HideResourceView() {
    _resourceView->Object().SetActive(false);
    PlaceBattleLabel(false);
}

// With a cost the word sits in the button's upper half above it; a free level's word fills the whole button.
void VSDialog::PlaceBattleLabel(bool besideCost) {
    // Anchors and offset are both written each time, so a change from a fight with a cost to a
    // free one leaves nothing of the old placing.
    _battleLabel->SetAnchors({0.0f, besideCost ? 0.5f : 0.0f}, {1.0f, 1.0f});
    _battleLabel->SetAnchoredPosition({0.0f, besideCost ? -2.0f : 0.0f});
}

void VSDialog::HideImage() {
    _cardReward->Object().SetActive(false);
    _chestReward->Object().SetActive(false);
    // Only the first resource slot is hidden, as it is the only one that ShowRewardEntry lights.
    if (!_resourceReward.empty()) _resourceReward.front()->Object().SetActive(false);
}

void VSDialog::SetRewards(std::optional<Rewards> rewards) {
    HideImage();
    _rewards = std::move(rewards);
    // An open tooltip would still describe the rewards just replaced.
    _rewardMessage->Object().SetActive(false);
    if (!_rewards) return;
    for (const auto& reward : *_rewards) {
        if (reward) ShowRewardEntry(*reward);
    }
}

// Lights the slot of the reward's kind. An entry whose payload is missing, or whose kind has no
// slot here, lights nothing.
void VSDialog::ShowRewardEntry(const RewardData& reward) {
    switch (static_cast<RewardType>(reward.rewardType())) {
        case RewardType::Resource:
            if (const auto& resource = reward.resourceReward(); resource && !_resourceReward.empty()) {
                auto& slot = *_resourceReward.front();
                slot._resourceIcon->SetSprite(_spriteSettings->GetResourceIconSprite(resource->ResourceType()));
                slot._resourceNum->SetText(std::to_string(static_cast<std::int32_t>(resource->amount())));
                slot.Object().SetActive(true);
            }
            break;
        case RewardType::Chest:
            if (const auto& chest = reward.chestReward()) {
                _chestReward->Object().SetActive(true);
                // The chest's picture is on the slot's first child, so the child count is checked
                // before it is fetched.
                auto* icon = _chestReward->Object().ChildCount() > 0
                                 ? _chestReward->Object().Child(0).GetComponent<Engine::UiImage>()
                                 : nullptr;
                if (icon && _chestSettings.Get()) {
                    icon->SetSprite(_chestSettings->GetIcon(static_cast<ChestType>(chest->chestType())));
                }
            }
            break;
        case RewardType::Card:
            // The slot lights only with at least one rarity, so the fan is never laid out for zero
            // cards.
            if (const auto* rarities = CardRarities(reward)) {
                _cardReward->Object().SetActive(true);
                UpdateCardRewardIcon(*rarities);
            }
            break;
        default: break;
    }
}

// Spreads the cards evenly from start to end. One card gives -10; two give -30 and 0; three give
// -30, -10 and 10; five go in steps of 10 from -30 to 10. The step is fixed at zero below two
// cards, which keeps count - 1 from being a zero divisor.
float VSDialog::CardFanAngle(std::size_t index, std::size_t count) {
    const float start = count < 2 ? -10.0f : -30.0f;
    const float end = count < 3 ? 0.0f : 10.0f;
    const float step = count < 2 ? 0.0f : (end - start) / static_cast<float>(count - 1);
    return start + step * static_cast<float>(index);
}

void VSDialog::UpdateCardRewardIcon(const std::vector<std::int64_t>& rarities) {
    auto& fan = _cardReward->Object();
    // Runs over the layout's cards so that surplus ones are hidden. The angles follow the number
    // of rarities: five rarities on three cards give -30, -20 and -10.
    for (std::size_t i = 0; i < fan.ChildCount(); ++i) {
        auto& card = fan.Child(i);
        card.SetActive(i < rarities.size());
        if (i >= rarities.size()) continue;
        const float angle = glm::radians(CardFanAngle(i, rarities.size()));
        // The rotation is set outright and not added to the old one, so repeated fillings do not
        // turn the cards further.
        card.Transform().SetLocalRotation(glm::angleAxis(angle, glm::vec3(0.0f, 0.0f, 1.0f)));
        if (auto* image = card.GetComponent<Engine::UiImage>()) {
            image->SetSprite(_spriteSettings->GetEquipmentCardRarityIconSmallSprite(static_cast<Rarity>(rarities[i])));
        }
    }
}

}  // namespace Vorn
