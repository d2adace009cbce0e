/*
 * Previews what a stored chest holds and leads on to opening it. Init takes the stored item, draws
 * the chest and fills two sections, one for sure rewards and one for possible ones, with a cloned
 * row per reward. Show then has the layout rebuilt at the end of the frame. The open button gets
 * its handler in Init, so Init belongs before Show. OpenClick passes the same item to the opening
 * dialog and hides this one.
 */
#include "shop/view/chest_dialog.h"

#include <optional>

#include "app/dialog_manager.h"
#include "app/localization.h"
#include "app/localized_label.h"
#include "app/settings.h"
#include "engine/inject/container.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template_library.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "records/chest_entry.h"
#include "records/chest_reward.h"
#include "records/equipment_card_reward.h"
#include "records/int_range.h"
#include "records/item_entry.h"
#include "records/resource_reward.h"
#include "records/stored_item_data.h"
#include "shop/rules/chest_rules.h"
#include "shop/view/chest_icon_view.h"
#include "shop/view/open_chest_dialog.h"

namespace Vorn {

namespace {

// A reward without a range counts as 0 to 0, so the rows can format it without a null check.
std::pair<std::int64_t, std::int64_t> Bounds(const std::shared_ptr<IntRange>& range) {
    return range ? std::pair{range->min(), range->max()} : std::pair<std::int64_t, std::int64_t>{0, 0};
}

}  // namespace

void ChestRewardBaseView::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_icon", _icon);
    fields.Link("_numText", _numText);
}

void ChestRewardResourceView::Init(const ResourceReward& resourceReward) {
    const auto type = static_cast<ResourceType>(resourceReward.resourceType());
    if (const auto* sprites = _spriteSettings.Get()) _icon->SetSprite(sprites->GetResourceIconSprite(type));
    const auto [min, max] = Bounds(resourceReward.range());
    _numText->SetPlainText(ChestRules::FormatRange(min, max));
}

// A rarity the game does not know shows its count alone, in the label's own colour.
void ChestRewardEquipmentCardView::Init(const EquipmentCardReward& cardReward) {
    const auto rarity = static_cast<Rarity>(cardReward.rarity());
    const std::string key(ChestRules::RarityKey(cardReward.rarity()));
    // Without sprite settings or a known rarity the icon stays as the row template has it.
    if (const auto* sprites = _spriteSettings.Get(); sprites && !key.empty()) {
        _icon->SetSprite(sprites->GetEquipmentCardRarityIconSmallSprite(rarity));
    }
    const auto [min, max] = Bounds(cardReward.range());
    const std::string amount = ChestRules::FormatRange(min, max, "x");
    // The label gets a function instead of a finished string, so the rarity name comes from the
    // localization it is called with. Amount and key are captured by value because the locals end
    // with Init. A name without a translation falls back to its key.
    _numText->Text().SetComposedText([amount, key](const ILocalization& texts) {
        return key.empty() ? amount : amount + " " + texts.Get(key).value_or(key);
    });
    if (const auto* rarities = _raritySettings.Get(); rarities && !key.empty()) {
        _numText->Text().SetColor(rarities->GetColor(rarity));
    }
}

void ChestDialog::Bind(Engine::Fields& fields) {
    Dialog::Bind(fields);
    fields.Link("_content", _content);
    fields.Link("_chestIcon", _chestIcon);
    fields.Link("_chestName", _chestName);
    fields.Link("_sureSection", _sureSection);
    fields.Link("_sureRows", _sureRows);
    fields.Link("_possibleSection", _possibleSection);
    fields.Link("_possibleRows", _possibleRows);
    fields.Link("_resourceRow", _resourceRow);
    fields.Link("_cardRow", _cardRow);
    fields.Link("_openButton", _openButton);
}

void ChestDialog::Init(std::shared_ptr<StoredItemData> storedItem) {
    _storedItem = std::move(storedItem);
    // Each step may be missing: the stored item, its item, or the chest in it. The dialog then
    // shows the definition of ChestType::None and hides both sections.
    const auto& item = _storedItem ? _storedItem->item() : nullptr;
    _chestData = item ? item->chestItem() : nullptr;
    const ChestDef& chest =
        _chestSettings->GetChestDef(_chestData ? static_cast<ChestType>(_chestData->chestType()) : ChestType::None);
    _chestIcon->SetSprite(chest.icon);
    _chestIcon->SetNativeSize();
    _chestName->SetTextByKey(chest.nameKey);
    // Stands in for the lists when there is no chest. It has to be a real, changeable vector
    // because FillSection takes a reference it may sort.
    std::vector<std::shared_ptr<ChestReward>> none;
    FillSection(*_sureSection, *_sureRows, _chestData ? _chestData->mutable_definitelyRewards() : none,
                _chestData && _chestData->HasDefinitelyRewards());
    FillSection(*_possibleSection, *_possibleRows, _chestData ? _chestData->mutable_probablyRewards() : none,
                _chestData && _chestData->HasProbablyRewards());
    // Init runs for each chest shown, so the earlier handler is removed. Otherwise a second Init
    // would make one click run OpenClick twice.
    _openButton->OnClick().Clear();
    _openButton->OnClick().Add([this] { OpenClick(); });
}

// A row of a kind the preview has no row for, or a missing one, is left out.
void ChestDialog::FillSection(Engine::GameObject& section, Engine::GameObject& rows,
                              std::vector<std::shared_ptr<ChestReward>>& rewards, bool present) {
    // Hiding and clearing happen even for an absent list, so the rows of the previous chest do not
    // remain.
    section.SetActive(present);
    while (rows.ChildCount() > 0) rows.Child(rows.ChildCount() - 1).DestroyNow();
    if (!present) return;
    // Sorts the list it was given in place, which is the chest record's own list and not a copy,
    // so the new order stays in the record.
    ChestRules::SortPreview(rewards);
    std::optional<Engine::InjectionScope> scope;
    if (_container) scope.emplace(*_container.Get());
    for (const auto& reward : rewards) {
        if (!reward) continue;
        const auto type = static_cast<RewardType>(reward->rewardType());
        // The type alone is not enough: the matching payload must also be there, as it is
        // dereferenced for the row. A Card reward without its card data gives no row.
        if (type == RewardType::Resource && reward->resourceReward()) {
            auto& row = _templates->Clone(*_resourceRow, rows);
            row.SetActive(true);
            row.GetComponent<ChestRewardResourceView>()->Init(*reward->resourceReward());
        } else if (type == RewardType::Card && reward->equipmentCardReward()) {
            auto& row = _templates->Clone(*_cardRow, rows);
            row.SetActive(true);
            row.GetComponent<ChestRewardEquipmentCardView>()->Init(*reward->equipmentCardReward());
        }
    }
}

void ChestDialog::Show() {
    Dialog::Show();
    StartRoutine(RebuildAtFrameEnd());
}

Engine::Routine ChestDialog::RebuildAtFrameEnd() {
    // Waits for the end of the frame, so that rows and texts set earlier in it are in place when
    // the layout is measured.
    co_await Engine::EndOfFrame();
    if (auto* rect = _content ? _content->GetComponent<Engine::RectTransform>() : nullptr) Engine::RebuildNow(*rect);
}

void ChestDialog::OpenClick() {
    // Without a stored item there is nothing to open, and the dialog stays on screen.
    if (!_storedItem) return;
    auto* opening = _dialogManager->GetDialog<OpenChestDialog>();
    if (opening) {
        // The opening dialog is prepared before it is shown. If it cannot be had, this dialog
        // still hides.
        opening->Init(_chestData ? static_cast<ChestType>(_chestData->chestType()) : ChestType::None, _storedItem);
        _dialogManager->ShowDialog(opening);
    }
    Hide();
}

}  // namespace Vorn
