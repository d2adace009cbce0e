/*
 * Runs the workshop dialog: a tabbed grid of equipment cards above a panel for the craft in
 * progress, with a hammering animation between starting a craft and showing that panel. Clicks ask
 * the workshop manager to speed up or claim, and the published craft events come back to update
 * `_craft`, the panel and the selected tile. The animation's IsFinish flag decides whether the
 * panel may be seen, while `isClickFinishButton` holds back the normal completion effects during a
 * paid finish. The grid is rebuilt for each selected tab, and its scroll arithmetic depends on the
 * positions and row numbers stored during that build. A small information dialog and the
 * registration of the workshop's components are here too.
 */
#include "equipment/view/equipment_workshop_room_dialog.h"

#include <algorithm>
#include <cmath>

#include "app/dialog_manager.h"
#include "app/events.h"
#include "app/game_time.h"
#include "app/localization.h"
#include "app/localized_label.h"
#include "app/notification_center.h"
#include "app/publisher.h"
#include "app/settings.h"
#include "app/shared_widgets.h"
#include "app/sound_manager.h"
#include "app/sound_settings.h"
#include "castle/rules/resource_manager.h"
#include "engine/core/log.h"
#include "engine/inject/container.h"
#include "engine/scene/fields.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template_library.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "equipment/rules/equipment_card_manager.h"
#include "equipment/rules/equipment_workshop_manager.h"
#include "equipment/view/equipment_card_craft_dialog.h"
#include "equipment/view/equipment_card_list_item_view.h"
#include "equipment/view/equipment_card_reward_view.h"
#include "equipment/view/equipment_card_upgrade_dialog.h"
#include "equipment/view/item_icon_views.h"
#include "records/data_helper.h"
#include "records/equipment_card_data.h"
#include "records/equipment_craft_progress_data.h"
#include "records/server_equipment_config.h"
#include "records/stored_item_data.h"

namespace Vorn {
namespace {

using Tab = EquipmentWorkshopRoomDialog::EquipmentTypeTab;

constexpr std::pair<std::string_view, Tab> TabKeys[] = {
    {"All", Tab::All},         {"Weapon", Tab::Weapon}, {"Armor", Tab::Armor}, {"Accessories", Tab::Accessories},
    {"Product", Tab::Product},
};

// The match is exact, including case; a key that is not in the table selects the full list rather
// than failing.
Tab ParseTab(std::string_view key) {
    for (const auto& [name, tab] : TabKeys) {
        if (name == key) return tab;
    }
    return Tab::All;
}

// A card without a configuration entry passes on the All tab and is left out of the others, since
// there is nothing to judge it by.
bool OnTab(Tab tab, const ServerEquipmentConfig_Equipment* equipment) {
    if (tab == Tab::All) return true;
    if (!equipment) return false;
    const auto type = static_cast<EquipmentType>(equipment->equipmentType());
    switch (tab) {
        case Tab::Weapon: return type == EquipmentType::WeaponEquipment;
        case Tab::Armor: return type == EquipmentType::ArmorEquipment;
        case Tab::Accessories:
            return type == EquipmentType::SupplyEquipment1 || type == EquipmentType::SupplyEquipment2;
        // Judged by what the item produces, not by its type, so a weapon with a production
        // parameter appears under both Weapon and Product.
        case Tab::Product:
            return equipment->productionParameter() &&
                   static_cast<ResourceType>(equipment->productionParameter()->type()) != ResourceType::None;
        case Tab::All: break;
    }
    return true;
}

// A missing configuration entry counts as rarity 0, which places the card behind those with a
// positive rarity.
std::int64_t RarityOf(const EquipmentCardData& card) {
    const auto equipment = DataHelper::EquipmentData().GetEquipment(card.equipmentId());
    return equipment ? equipment->rarity() : 0;
}

// The lower-left corner of a rectangle, as an offset from its anchors' corner; and the upper-right one.
glm::vec2 OffsetMin(const Engine::RectTransform& rect) {
    return rect.AnchoredPosition() - rect.SizeDelta() * rect.Pivot();
}
glm::vec2 OffsetMax(const Engine::RectTransform& rect) {
    return rect.AnchoredPosition() + rect.SizeDelta() * (glm::vec2(1.0f) - rect.Pivot());
}
// The inverse of OffsetMin and OffsetMax for the same pivot. With pivot (0.5, 0.5), min (10, 20)
// and max (110, 220) the size becomes (100, 200) and the position (60, 120); OffsetMin then gives
// (10, 20) again.
void SetOffsets(Engine::RectTransform& rect, glm::vec2 min, glm::vec2 max) {
    rect.SetSizeDelta(max - min);
    rect.SetAnchoredPosition(min + (max - min) * rect.Pivot());
}

void PlaySound(const Engine::InjectOptional<SoundSettings>& sounds, std::string_view slot) {
    if (sounds) AudioClipExtension::PlaySound(sounds->Clip(slot));
}

}  // namespace

// The strings are the registry keys and repeat the class names letter for letter, odd spellings
// included. Changing one breaks whatever asks for the component by that key.
void RegisterWorkshopComponents(Engine::ComponentRegistry& registry) {
    registry.Add<EquipmentWorkshopRoomDialog>("EquipmentWorkshopRoomDialog");
    registry.Add<EquipMakeRoomInfoDialog>("EquipMakeRoomInfoDialog");
    registry.Add<EquipmentCraftPraticle>("EquipmentCraftPraticle");
    registry.Add<EquipmentCardListItemView>("EquipmentCardListItemView");
    registry.Add<EquipmentCardCraftDialog>("EquipmentCardCraftDialog");
    registry.Add<EquipmentCarftFinishDialog>("EquipmentCarftFinishDialog");
    registry.Add<EquipmentCardUpgradeDialog>("EquipmentCardUpgradeDialog");
    registry.Add<EquipmentCardRewardView>("EquipmentCardRewardView");
    registry.Add<EquipmentCardRewardInfo>("EquipmentCardRewardInfo");
}

// --- the craft animation -------------------------------------------------------------------------------------------

void EquipmentCraftPraticle::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_craftImage", _craftImage);
    fields.Link("_frame", _frame);
    fields.Links("_particles", _particles);
    fields.Link("_image", _image);
}

// The tweens move only when they are fed here; without this the flight at the end of Swing would
// stand still.
void EquipmentCraftPraticle::OnUpdate() { _tweener.Update(Time().delta, Time().unscaledDelta); }

// Undoes what the last run left behind: the frame shrunk to 0.2 and the flag set. The tweener is
// cleared before the scale is restored, so a leftover tween cannot shrink the frame again.
void EquipmentCraftPraticle::Inti() {
    IsFinish.SetValue(false);
    _tweener.Clear();
    if (auto* rect = _frame->GetComponent<Engine::RectTransform>()) rect->SetAnchoredPosition({0.0f, 0.0f});
    _frame->Transform().SetLocalScale({1.0f, 1.0f, 0.0f});
    _image->SetColour({0.0f, 0.0f, 0.0f, 0.8f});
}

// The object is switched on before the routine starts, because both the end of Swing and the
// dialog's Show leave it off.
void EquipmentCraftPraticle::StartAnim() {
    Inti();
    Object().SetActive(true);
    StartRoutine(Swing());
}

// Each of the four swings takes about 0.2 + 0.05 + 0.2 + 0.1 + 0.1 = 0.65 seconds, so the
// hammering lasts roughly 2.6 seconds and the flight another 0.9. Waiting for whole frames makes
// it slightly longer.
Engine::Routine EquipmentCraftPraticle::Swing() {
    for (auto& particle : _particles) particle->SetActive(true);
    float angle = 0.0f;
    // The turn is itself a routine that refers to `angle` and to the captures of this lambda. Both
    // live in Swing's frame, and each turn is awaited there, so they outlast it. The turn starts
    // from the last angle reached: going from -40 to 40 in 0.1 seconds, it passes 0 after 0.05.
    const auto turn = [this, &angle](float z, float seconds) -> Engine::Routine {
        const float from = angle;
        for (float t = 0.0f; t < seconds; t += static_cast<float>(Time().delta)) {
            _craftImage->Transform().SetLocalEulerAngles({0.0f, 180.0f, from + (z - from) * (t / seconds)});
            co_await Engine::NextFrame();
        }
        // The loop ends with its last sample short of the target, so the exact angle is set here
        // and becomes the start of the next turn.
        angle = z;
        _craftImage->Transform().SetLocalEulerAngles({0.0f, 180.0f, z});
    };
    for (int swing = 0; swing < 4; ++swing) {
        co_await Engine::Seconds(0.2);
        co_await turn(-40.0f, 0.05f);
        co_await Engine::Seconds(0.2);
        co_await turn(40.0f, 0.1f);
        co_await Engine::Seconds(0.1);
    }
    // If the object was switched off or disabled meanwhile, the routine stops with IsFinish still
    // false, so the dialog is not told to open its panel.
    if (!IsActiveAndEnabled()) co_return;
    // The finished item flies up and out of the frame.
    _tweener.Add(Engine::Tweens::ScaleLocal(*_frame, {0.2f, 0.2f, 0.0f}, 0.9f));
    // Has to match the length of the tween above, or the frame would vanish in mid-flight or
    // linger after it.
    co_await Engine::Seconds(0.9);
    // Nothing below suspends, so the remaining steps still run after the object is off. The flag
    // is set last, because its subscriber in the dialog opens the crafting panel in response.
    Object().SetActive(false);
    for (auto& particle : _particles) particle->SetActive(false);
    IsFinish.SetValue(true);
}

// --- the workshop dialog -------------------------------------------------------------------------------------------

void EquipmentWorkshopRoomDialog::Bind(Engine::Fields& fields) {
    RoomDialogBase::Bind(fields);
    fields.Link("_frameTap", _frameTap);
    fields.Link("_tabPanel", _tabPanel);
    fields.Link("_scrollRect", _scrollRect);
    // The template key says `_container`, but the member is `_cardContainer`; the member
    // `_container` is the injection container used when tiles are made.
    fields.Link("_container", _cardContainer);
    fields.Value("tileTemplate", _tileTemplate);
    fields.Link("_craftingInfo", _craftingInfo);
    fields.Link("_craftIcon", _craftIcon);
    fields.Link("_craftName", _craftName);
    fields.Link("_countdownGroup", _countdownGroup);
    fields.Link("_timeText", _timeText);
    fields.Link("_fillBar", _fillBar);
    fields.Link("_diamondPrice", _diamondPrice);
    fields.Link("_finishButton", _finishButton);
    fields.Link("_claimButton", _claimButton);
    fields.Link("_loadingPanel", _loadingPanel);
    fields.Link("_craftAnim", _craftAnim);
    fields.Link("_ring", _ring);
    fields.Link("_star", _star);
    fields.Link("_craftTimeIcon", _craftTimeIcon);
    fields.Value("cardItemNum", cardItemNum);
    fields.Value("cardItem_H", cardItem_H);
    fields.Value("cardItem_V", cardItem_V);
    fields.Value("cardItemV_offset", cardItemV_offset);
}

void EquipmentWorkshopRoomDialog::OnCreate() {
    RoomDialogBase::OnCreate();
    // Taken before the list is ever shrunk. SetCardListHeight works from these two values each
    // time, so repeated calls do not add up.
    _editorOffsetMin = OffsetMin(*_scrollRect);
    _editorOffsetMax = OffsetMax(*_scrollRect);
    _finishButton->OnClick().Add([this] { FinishClick(); });
    _claimButton->OnClick().Add([this] { ClaimClick(); });
    _tabPanel->clickDelegate = [this](const TabItem& tab) { OnTabSelected(ParseTab(tab.tabKey)); };
    // A tap on the background arrives as a click on no tile, which deselects whatever is selected.
    _frameTap->ClickGround([this] { OnCardClick(nullptr); });
}

void EquipmentWorkshopRoomDialog::OnStart() { FollowEvents(); }

void EquipmentWorkshopRoomDialog::FollowEvents() {
    _craftAnim->IsFinish
        .Subscribe([this](bool finished) {
            if (finished) _craftingInfo->SetActive(true);
        })
        .AddTo(_disposables);
    _publisher->Receive<EquipmentCraftEvent>()
        .Subscribe([this](const EquipmentCraftEvent& event) {
            // Starting the animation sets IsFinish to false, so the ShowCraftingInfo call below
            // fills in the panel without switching it on. The IsFinish subscription opens it when
            // the animation is over.
            _craftAnim->StartAnim();
            _loadingPanel->SetActive(false);
            _craft = event.CraftProgressData;
            ShowCraftingInfo();
            RefreshSelectedTile();
            Burst(false);
        })
        .AddTo(_disposables);
    _publisher->Receive<EquipmentCraftCompleteEvent>()
        .Subscribe([this](const EquipmentCraftCompleteEvent& event) {
            _loadingPanel->SetActive(false);
            _craft = event.CraftProgressData;
            ShowCraftingInfo();
            RefreshSelectedTile();
            // During a paid finish the count-down group has to stay visible, since FinishEquipment
            // still runs it down and then does the hiding and the burst itself.
            if (isClickFinishButton) return;
            _countdownGroup->SetActive(false);
            Burst(true);
        })
        .AddTo(_disposables);
    _publisher->Receive<EquipmentCraftDirectlyEvent>()
        .Subscribe([this](const EquipmentCraftDirectlyEvent& event) {
            _loadingPanel->SetActive(false);
            HideCraftingInfo();
            // Set after the panel is hidden and before ClaimClick, which returns at once when
            // there is no craft.
            _craft = event.CraftProgressData;
            ClaimClick();
            RefreshSelectedTile();
        })
        .AddTo(_disposables);
    _publisher->Receive<EquipmentCraftClaimEvent>()
        .Subscribe([this](const EquipmentCraftClaimEvent&) {
            // The record is dropped before the tile is refreshed, so the dialog holds no claimed
            // craft that a later click could act on.
            _loadingPanel->SetActive(false);
            _craft = nullptr;
            HideCraftingInfo();
            RefreshSelectedTile();
        })
        .AddTo(_disposables);
    _publisher->Receive<SingleNotificationEvent>()
        .Subscribe([this](const SingleNotificationEvent& event) {
            if (event.eventKey == "Event_UpgradeEquipmentCard") RefreshSelectedTile();
        })
        .AddTo(_disposables);
}

void EquipmentWorkshopRoomDialog::OnDisable() {
    // The tiles go when the dialog is disabled; OnTabSelected builds the grid afresh from the
    // manager's current cards.
    ClearRows(_cardContainer->Object());
    RoomDialogBase::OnDisable();
}

void EquipmentWorkshopRoomDialog::OnDestroy() {
    _disposables.Dispose();
    _countdown.Dispose();
    _craft = nullptr;
    RoomDialogBase::OnDestroy();
}

void EquipmentWorkshopRoomDialog::OnUpdate() { _tweener.Update(Time().delta, Time().unscaledDelta); }

void EquipmentWorkshopRoomDialog::Show() {
    RoomDialogBase::Show();
    _loadingPanel->SetActive(false);
    _craftingInfo->SetActive(false);
    _craftAnim->Object().SetActive(false);
    // Clears what an earlier opening left, so the panel stays closed when the slot is empty. If
    // the slot holds a craft, the flag is set to true further down, and ShowCraftingEquipmentInfo
    // opens the panel without playing the animation.
    _craftAnim->IsFinish.SetValue(false);
    Burst(false);
    contentPos = origiContentPos = {0.0f, 0.0f};
    const auto& tabs = _tabPanel->Tabs();
    if (!tabs.empty()) _tabPanel->ActivateTab(tabs.front());
    _craft = _equipmentWorkshopManager->GetEquipmentCraftData();
    if (!_craft) return;
    _craftAnim->IsFinish.SetValue(true);
    ShowCraftingInfo();
}

void EquipmentWorkshopRoomDialog::Hide() {
    RoomDialogBase::Hide();
    HideCraftingInfo();
    // Cards count as new until the dialog closes, so switching tabs while it is open keeps their
    // marks.
    _equipmentCardManager->ClearNewEquipmentCardData();
    if (auto* result = _dialogManager->HasDialogByName(EquipmentCarftFinishDialog::DialogName);
        result && (result->IsShown() || result->IsShowing())) {
        result->Hide();
    }
}

std::vector<std::shared_ptr<EquipmentCardData>> EquipmentWorkshopRoomDialog::GetByType(EquipmentTypeTab tab) const {
    std::vector<std::shared_ptr<EquipmentCardData>> cards;
    if (const auto* all = _equipmentCardManager->AllEquipmentCardData()) {
        for (const auto& card : *all) {
            if (!card) continue;
            const auto equipment = DataHelper::EquipmentData().GetEquipment(card->equipmentId());
            if (OnTab(tab, equipment.get())) cards.push_back(card);
        }
    }
    // The highest rarity comes first, and the stable sort keeps the manager's order among equals:
    // rarities 1, 3, 2, 3 become 3, 3, 2, 1 with the earlier 3 in front.
    std::stable_sort(cards.begin(), cards.end(),
                     [](const auto& a, const auto& b) { return RarityOf(*a) > RarityOf(*b); });
    return cards;
}

void EquipmentWorkshopRoomDialog::OnTabSelected(EquipmentTypeTab tab) {
    ClearRows(_cardContainer->Object());
    const auto cards = GetByType(tab);
    const auto& fresh = _equipmentCardManager->GetNewEquipmentCardData();
    std::int32_t lastRow = 0;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        // Fills the grid row by row, so `cardItemNum` must not be zero. With four cards to a row,
        // index 5 lands in row 1, column 1. Rows count from zero here, while the number given to
        // the tile and `cardItemV_MaxNum` count from one.
        const auto row = static_cast<std::int32_t>(i) / cardItemNum;
        const auto column = static_cast<std::int32_t>(i) % cardItemNum;
        lastRow = row;
        cardItemV_MaxNum = row + 1;
        // The scope has to last through Instantiate, so that the services injected into the tile
        // are looked up in this dialog's container while it is being made.
        std::optional<Engine::InjectionScope> scope;
        if (_container) scope.emplace(*_container.Get());
        Engine::GameObject& made = _templates->Instantiate(_tileTemplate, _cardContainer->Object());
        made.SetName("EquipmentCardListItem_" + std::to_string(i));
        auto* tile = made.GetComponent<EquipmentCardListItemView>();
        tile->Init(cards[i], row + 1, [this](EquipmentCardListItemView* clicked) { OnCardClick(clicked); });
        tile->ShowNewText(std::find(fresh.begin(), fresh.end(), cards[i]) != fresh.end());
        // Rows grow downwards, hence the negative y. OnCardClick subtracts the same
        // `cardItemV_offset` to get back to the row's distance from the top.
        made.GetComponent<Engine::RectTransform>()->SetAnchoredPosition(
            {static_cast<float>(column) * cardItem_H, -static_cast<float>(row) * cardItem_V + cardItemV_offset});
    }
    // Leaves 8% of a row spare at the bottom: three rows of 200 units give 3.08 * 200 = 616. An
    // empty tab still gets the height of one row.
    SetContainerHeight((static_cast<float>(lastRow) + 1.0f + 0.08f) * cardItem_V);
    // The resting position of the grid; OnCardClick measures how far it has been scrolled against
    // this.
    origiContentPos = _cardContainer->AnchoredPosition();
}

void EquipmentWorkshopRoomDialog::SetContainerHeight(float height) {
    _cardContainer->SetSizeDelta({_cardContainer->SizeDelta().x, height});
    Engine::RebuildNow(*_cardContainer);
}

EquipmentCardListItemView* EquipmentWorkshopRoomDialog::GetCanCraftEquipmentCardItem() const {
    return _cardContainer->Object().GetComponentInChildren<EquipmentCardListItemView>();
}

// First deselects every other selected tile, then adjusts the grid's height, and last scrolls the
// clicked tile into view. A null tile stops after the height step.
void EquipmentWorkshopRoomDialog::OnCardClick(EquipmentCardListItemView* tile) {
    EquipmentCardListItemView* deselected = nullptr;
    for (auto* other : _cardContainer->Object().GetComponentsInChildren<EquipmentCardListItemView>()) {
        if (other == tile || !other->Selected()) continue;
        other->SelectItemCancle();
        deselected = other;
    }
    // IndexV and `cardItemV_MaxNum` both count rows from one, so equality means the last row.
    const bool tileInLast = tile && tile->IndexV() == cardItemV_MaxNum;
    const bool deselectedInLast = deselected && deselected->IndexV() == cardItemV_MaxNum;
    // A selected tile of the last row shows its buttons below the grid: half a row more makes room for them.
    if (tileInLast && !deselectedInLast) {
        SetContainerHeight(_cardContainer->SizeDelta().y + 0.5f * cardItem_V);
    } else if (!tileInLast && deselectedInLast) {
        SetContainerHeight(_cardContainer->SizeDelta().y - 0.5f * cardItem_V);
    }
    contentPos = _cardContainer->AnchoredPosition();
    if (!tile) return;

    const auto [low, high] =
        std::pair{_scrollRect->Rect().min.y, _scrollRect->Rect().min.y + _scrollRect->Rect().size.y};
    const float visible = high - low;
    const float tileY = tile->Object().GetComponent<Engine::RectTransform>()->AnchoredPosition().y;
    const float scrolled = contentPos.y - origiContentPos.y;
    float y = contentPos.y;
    // How far the tile's top is hidden above the view. With rows of 200, row 1 and a scroll of 260
    // this is 260 - 200 = 60; moving the content back by 60 puts the row at the top edge. Up to 25
    // units are tolerated, and the content does not go back past its resting position.
    const float above = scrolled + (tileY - cardItemV_offset);
    if (above > 25.0f) {
        Engine::Log::Info("the selected card lies above the grid's view by {}", above);
        y = std::max(contentPos.y - above, origiContentPos.y);
    } else {
        // Negative when the tile, with half a row for its buttons, reaches below the view. With a
        // view of 500, rows of 200, no scroll and row 2 this is 500 - 400 - 200 - 100 = -200, so
        // the content moves up by 200. One step is limited to the height of the view.
        const float below = visible + scrolled + (tileY - cardItemV_offset - cardItem_V - 0.5f * cardItem_V);
        if (below >= 0.0f) return;
        Engine::Log::Info("the selected card lies below the grid's view by {}", -below);
        y = std::min(contentPos.y - below, contentPos.y + visible);
    }
    _cardContainer->SetAnchoredPosition({_cardContainer->AnchoredPosition().x, y});
    Engine::RebuildNow(*_cardContainer);
}

// Can be called again for the same craft or a new one, since it sets both buttons and replaces the
// subscription. Without a craft it leaves the panel as it is.
void EquipmentWorkshopRoomDialog::ShowCraftingInfo() {
    if (!_craft) return;
    ShowCraftingEquipmentInfo();
    SetCardListHeight(true);
    _finishButton->Object().SetActive(_craft->crafting());
    _claimButton->Object().SetActive(!_craft->crafting());
    // The old stream is dropped first, so that two countdowns do not write to the same text and
    // bar.
    _countdown.Dispose();
    _countdown = {};
    if (!_craft->crafting()) return;
    _countdown =
        _equipmentWorkshopManager->GetCraftingObservable(_craft->equipmentId())
            .Subscribe(
                [this](const EquipmentWorkshopManager::Countdown& left) { ShowCountdown(left.first, left.second); },
                [](std::exception_ptr) {},
                [this] {
                    // Swaps the buttons when time runs out, including for an expired craft whose
                    // record still carries the crafting flag and for which the finish button was
                    // shown just above.
                    _finishButton->Object().SetActive(false);
                    _claimButton->Object().SetActive(true);
                });
}

void EquipmentWorkshopRoomDialog::ShowCraftingEquipmentInfo() {
    // While the hammering animation plays the flag is false, and the panel is left for the
    // IsFinish subscription to open.
    if (_craftAnim->IsFinish.Value()) _craftingInfo->SetActive(true);
    _countdownGroup->SetActive(true);
    if (const auto equipment = DataHelper::EquipmentData().GetEquipment(_craft->equipmentId())) {
        _craftIcon->Init(*equipment, _craft->craftLevel());
        _craftName->SetTextByKey(equipment->nameKey());
    }
    if (_pulse) {
        // Rewinding before the kill puts the icon back to its starting scale. Otherwise the new
        // pulse would start from a half-grown icon and swing over a smaller range.
        _pulse->Goto(0.0f);
        _pulse->Kill();
    }
    auto& pulse = _tweener.Add(Engine::Tweens::ScaleLocal(*_craftTimeIcon, {1.3f, 1.3f, 0.0f}, 1.0f));
    // Loops without end, so the handle is kept to stop it the next time the panel is filled.
    pulse.SetLoops(-1, Engine::LoopType::Yoyo);
    _pulse = pulse;
}

void EquipmentWorkshopRoomDialog::ShowCountdown(std::int64_t seconds, float share) {
    _timeText->SetText(TimeLocalization(*_localization.Get()).Get(seconds));
    _fillBar->SetFillAmount(share);
    // The price follows the remaining seconds and is worked out again at each call, as is the
    // colour that tells whether the player can pay it.
    const std::int32_t price = _resourceManager->CalcDiamondEquivalent(nullptr, seconds);
    _diamondPrice->SetText(std::to_string(price));
    _diamondPrice->SetColour(_resourceManager->Stock().HasEnoughResource(ResourceType::Diamond, price)
                                 ? _colorSettings->textColorWhite
                                 : _colorSettings->textColorRed);
}

// Puts the buttons back to their state for a running craft and stops the countdown. It leaves
// `_craft` alone, so a caller that is done with the craft has to clear it itself.
void EquipmentWorkshopRoomDialog::HideCraftingInfo() {
    SetCardListHeight(false);
    _craftingInfo->SetActive(false);
    _finishButton->Object().SetActive(true);
    _claimButton->Object().SetActive(false);
    _countdown.Dispose();
    _countdown = {};
}

void EquipmentWorkshopRoomDialog::SetCardListHeight(bool shrunk) {
    // Raises only the lower edge of the list, by the height of the crafting panel: with a panel of
    // 180 and a stored lower offset of 40 the edge moves to 220. Passing false restores the stored
    // layout.
    const float lift = shrunk ? _craftingInfo->GetComponent<Engine::RectTransform>()->SizeDelta().y : 0.0f;
    SetOffsets(*_scrollRect, _editorOffsetMin + glm::vec2(0.0f, lift), _editorOffsetMax);
}

void EquipmentWorkshopRoomDialog::RefreshSelectedTile() {
    for (auto* tile : _cardContainer->Object().GetComponentsInChildren<EquipmentCardListItemView>()) {
        if (!tile->Selected()) continue;
        tile->RefreshLayer();
        // One tile is enough, because OnCardClick deselects the others when a tile is clicked.
        return;
    }
}

void EquipmentWorkshopRoomDialog::Burst(bool on) {
    _ring->SetActive(on);
    _star->SetActive(on);
}

void EquipmentWorkshopRoomDialog::FinishClick() {
    if (!_craft) return;
    // A start of 1000, a total of 600 and a current time of 1450 leave 150 seconds. At zero or
    // below the craft is already over and there is nothing to pay for.
    const std::int64_t left = _craft->craftStartTime() + _craft->craftTotalTime() - _gameTime->Time();
    if (left <= 0) return;
    const std::int32_t price = _resourceManager->CalcDiamondEquivalent(nullptr, left);
    if (!_resourceManager->Stock().HasEnoughResource(ResourceType::Diamond, price)) {
        if (_notificationCenter) _notificationCenter->MessageKey("not_enough_diamond");
        return;
    }
    // The flag is up during the call, so a complete event raised inside it skips the immediate
    // burst. FinishEquipment raises it again for the length of its own run.
    isClickFinishButton = true;
    _equipmentWorkshopManager->SpeedUpCraftingEquipment(_craft);
    isClickFinishButton = false;
    StartRoutine(FinishEquipment(static_cast<float>(left)));
}

// The count-down runs out fast, then the burst.
Engine::Routine EquipmentWorkshopRoomDialog::FinishEquipment(float seconds) {
    // The lower limit of 1 keeps the division below from being by zero when the craft has no
    // duration.
    const float total = _craft ? static_cast<float>(std::max<std::int64_t>(_craft->craftTotalTime(), 1)) : 1.0f;
    float x = seconds;
    float p = seconds / total;
    isClickFinishButton = true;
    while (x > 0.0f) {
        // Takes 5% of the starting value at each step, so about twenty steps run whatever the time
        // left. With 150 of 600 seconds left, the first step shows 142 seconds, cut from 142.5,
        // and a share of 0.2375.
        x -= 0.05f * seconds;
        p -= 0.05f * (seconds / total);
        // Rounding can leave either value slightly off zero at the end, so both are shown as zero
        // as soon as one of them gets there.
        if (p <= 0.0f || x <= 0.0f) {
            ShowCountdown(0, 0.0f);
        } else {
            ShowCountdown(static_cast<std::int64_t>(x), p);
        }
        co_await Engine::Seconds(0.01);
    }
    isClickFinishButton = false;
    _countdownGroup->SetActive(false);
    Burst(true);
    PlaySound(_soundSettings, "homescene_equip_addspeedfinish");
}

// A claim from here shows what was made; the claim marker on the room claims without a dialog.
void EquipmentWorkshopRoomDialog::ClaimClick() {
    if (!_craft) return;
    std::shared_ptr<StoredItemData> made;
    // Subscribed just around the claim to catch the item it yields. The callback writes to a local
    // by reference, so the subscription must be disposed before this method returns. If no item
    // arrives during the call, no result dialog opens.
    auto results = _equipmentWorkshopManager->CraftResults().Subscribe(
        [&made](const std::shared_ptr<StoredItemData>& item) { made = item; });
    _equipmentWorkshopManager->EquipmentCraftClaim(_craft);
    results.Dispose();
    if (!made) return;
    if (auto* result = _dialogManager->GetDialog<EquipmentCarftFinishDialog>()) {
        result->Init(*made);
        _dialogManager->ShowDialog(result);
    }
}

// --- the information dialog ----------------------------------------------------------------------------------------

void EquipMakeRoomInfoDialog::Bind(Engine::Fields& fields) {
    RoomDialogBase::Bind(fields);
    fields.Link("_snapshot", _snapshot);
    fields.Link("_description", _description);
}

void EquipMakeRoomInfoDialog::Show() {
    RoomDialogBase::Show();
    ShowRoomPicture(_snapshot.Get(), _description.Get());
    // Switched on last, so the text is visible whatever state the earlier steps left it in.
    _description->Object().SetActive(true);
}

}  // namespace Vorn
