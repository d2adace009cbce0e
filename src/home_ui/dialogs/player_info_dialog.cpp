/*
 * Drives a dialog of three pages, of which ShowPage keeps one active: dweller cards, a ranking and
 * a profile. Each Show selects the dwellers page, collects the listed dwellers, hands the card
 * list two callbacks that make and fill cards by index, and fills the profile page. The ranking
 * runs on its own: it takes its roster when created, and each tab selection sorts that roster in
 * place and rebuilds the rows. The profile gathers its figures from several managers and the
 * loaded game data, leaving out those whose source is absent.
 */
#include "home_ui/dialogs/player_info_dialog.h"

#include <algorithm>

#include "app/game_data_loader.h"
#include "app/settings.h"
#include "app/shared_widgets.h"
#include "battle/dweller_battle_values.h"
#include "castle/rules/room_manager.h"
#include "castle/rules/room_rules.h"
#include "dwellers/rules/unit_manager.h"
#include "dwellers/view/unit_view.h"
#include "dwellers/view/unit_view_manager.h"
#include "dwellers/view/unitmessage.h"
#include "engine/core/numbers.h"
#include "engine/inject/container.h"
#include "engine/scene/box_collider.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template_library.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "equipment/rules/equipment_card_manager.h"
#include "goals/rules/achievement_manager.h"
#include "home_ui/rules/home_screen_rules.h"
#include "records/game_data.h"
#include "records/room_data.h"
#include "records/unit_data.h"

namespace Vorn {

namespace {

// Labels that are not linked are passed over, so callers needn't test each one.
void Show(const Engine::Ref<Engine::Label>& label, std::int64_t value) {
    if (label) label->SetText(std::to_string(value));
}

// Compares the key with each tab's own ToString name, so a tab item's key has to match that text
// exactly. A tab added to the enum must be added to this list too, or its key yields nullopt.
std::optional<UnitRankTab> ParseTab(std::string_view key) {
    for (const auto tab : {UnitRankTab::BattleEffective, UnitRankTab::UnitStar, UnitRankTab::GoldProduction,
                           UnitRankTab::FoodProduction, UnitRankTab::IronProduction, UnitRankTab::WoodProduction}) {
        if (ToString(tab) == key) return tab;
    }
    return std::nullopt;
}

}  // namespace

// --- OneselfMessage ------------------------------------------------------------------------------------------------

void OneselfMessage::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_battleEffectiveness", _battleEffectiveness);
    fields.Link("_congressHallLV", _congressHallLV);
    fields.Link("_maxLevel", _maxLevel);
    fields.Link("_epicNum", _epicNum);
    fields.Link("_legendaryNum", _legendaryNum);
    fields.Link("_strengthMean", _strengthMean);
    fields.Link("_agilityMean", _agilityMean);
    fields.Link("_intelligenceMean", _intelligenceMean);
    fields.Link("_spiritMean", _spiritMean);
    fields.Link("_vitalityMean", _vitalityMean);
    fields.Link("_successfulAttack", _successfulAttack);
    fields.Link("_successfulDefens", _successfulDefens);
    fields.Link("_missionComplete", _missionComplete);
    fields.Link("_missionFailed", _missionFailed);
    fields.Link("_achievementOverall", _achievementOverall);
    fields.OptionalLink("_achievementFill", _achievementFill);
    fields.Links("_unitEquipmentType", _unitEquipmentType);
}

// Can be called repeatedly, since each call overwrites the labels and rebuilds the squad icons.
// Figures whose source is missing keep the text they had.
void OneselfMessage::ShowMessage() {
    ShowSquad();
    const auto roster = HomeScreenRules::InCastle(_unitManager->GetAllUnits());
    const auto means = HomeScreenRules::BaseStatMeans(roster);
    // The order must match the order of the values in means, since they are paired by index. The
    // loop runs to means.size(), so means may hold at most as many values as there are labels
    // here.
    const Engine::Ref<Engine::Label>* meanLabels[] = {&_strengthMean, &_agilityMean, &_intelligenceMean, &_spiritMean,
                                                      &_vitalityMean};
    for (std::size_t i = 0; i < means.size(); ++i) Show(*meanLabels[i], means[i]);

    Units squad;
    _unitManager->GetBarracksUnits(squad);
    std::int32_t strength = 0;
    // The total stays in 32 bits and goes through WrapAdd, because overflow with a plain signed +
    // would be undefined behaviour.
    for (const auto& unit : squad) strength = Engine::WrapAdd(strength, DwellerValues::CalcFightingPower(*unit));
    Show(_battleEffectiveness, strength);
    if (const auto& data = _gameDataLoader->Data()) {
        Show(_congressHallLV, RoomRules::ThroneLevel(data->roomData()));
        Show(_successfulAttack, data->pvpAttackWinTimes());
        Show(_successfulDefens, data->pvpDefenseWinTimes());
        Show(_missionComplete, data->missionCompletedTimes());
        Show(_missionFailed, data->missionFailedTimes());
        Show(_maxLevel, HomeScreenRules::HighestMissionCompleted(*data));
    }
    // This manager is injected as optional, so the achievement text and bar are touched only when
    // it exists; the card manager below is handled the same way.
    if (auto* achievements = _achievementManager.Get()) {
        const auto total = achievements->GetTotalAchievementLevelCount();
        const auto complete = achievements->GetCompleteAchievementLevelCount();
        // Completed levels come first: 12 of 40 reads 12/40.
        _achievementOverall->SetText(fmt::format("{}/{}", complete, total));
        if (_achievementFill) _achievementFill->SetFillAmount(HomeScreenRules::StockFill(complete, total));
    }
    if (auto* cards = _equipmentCardManager.Get()) {
        Show(_epicNum, cards->GetCardDataCountByRarity(Rarity::Epic));
        Show(_legendaryNum, cards->GetCardDataCountByRarity(Rarity::Legendary));
    }
}

// One icon a soldier, as many as there are icons: a barracks that holds more shows the first ones.
void OneselfMessage::ShowSquad() {
    // The list is a member and survives between calls, so without this the soldiers would be added
    // again on each show.
    _unitSoldier.clear();
    for (const auto& unit : _unitManager->GetAllUnits()) {
        // Units with no work room, or with room id 0, are dropped before the lookup; the room
        // found is then tested for null as well.
        if (!unit->HasWorkRoomId() || unit->workRoomId() == 0) continue;
        const auto room = _roomManager->GetRoom(unit->workRoomId());
        if (room && room->RoomType() == RoomType::Barracks) _unitSoldier.push_back(unit);
    }
    // All icons go off first, so a squad that shrank from five to three leaves no icons of the two
    // who left.
    for (const auto& image : _unitEquipmentType) {
        if (image) image->Object().SetActive(false);
    }
    const std::size_t shown = std::min(_unitSoldier.size(), _unitEquipmentType.size());
    for (std::size_t i = 0; i < shown; ++i) {
        auto& image = _unitEquipmentType[i];
        // Soldier i belongs to icon i. An unlinked icon leaves its soldier out and doesn't shift
        // the later ones.
        if (!image) continue;
        const auto found = _spriteSettings->BulletTypeIcons.find(HomeScreenRules::WeaponKind(*_unitSoldier[i]));
        if (found != _spriteSettings->BulletTypeIcons.end()) image->SetSprite(found->second);
        image->Object().SetActive(true);
    }
}

// --- The dwellers' ranking -----------------------------------------------------------------------------------------

void UnitRankRow::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_place", _place);
    fields.Link("_name", _name);
    fields.Link("_value", _value);
}

void UnitRankRow::Init(const UnitData& unit, UnitRankTab tab, int place) {
    _place->SetText(std::to_string(place));
    _name->SetPlainText(unit.name());
    _value->SetText(std::to_string(HomeScreenRules::UnitRankValue(unit, tab)));
}

void AllUnitRank::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_tabPanel", _tabPanel);
    fields.Link("_allUnits", _allUnits);
    fields.Link("_unitInfoIcon", _unitInfoIcon);
}

void AllUnitRank::OnCreate() {
    // The delegate must be in place before a tab can be clicked; it captures this and so relies on
    // the component outliving its use.
    _tabPanel->clickDelegate = [this](const TabItem& tab) { OnTabSelected(tab); };
    _allUnitsData = HomeScreenRules::InCastle(_unitManager->GetAllUnits());
    // This object is only the pattern for the rows. It stays hidden, and each clone is activated
    // separately.
    _unitInfoIcon->SetActive(false);
}

void AllUnitRank::OnStart() {
    // Selecting the first tab here fills the list before the player clicks anything. OnCreate has
    // already stored the roster by then.
    if (!_tabPanel->Tabs().empty()) OnTabSelected(_tabPanel->Tabs().front());
}

// Old rows are destroyed before the key is parsed, so a tab whose key isn't recognised ends with
// an empty list and not with the previous ranking.
void AllUnitRank::OnTabSelected(const TabItem& tab) {
    for (auto& row : _rows) {
        if (row) row->DestroyNow();
    }
    _rows.clear();
    const auto rank = ParseTab(tab.tabKey);
    if (!rank) return;
    int place = 0;
    // The range is the member vector itself, already sorted by the call, so nothing in this loop
    // may change _allUnitsData.
    for (const auto& unit : GetByType(*rank)) {
        auto& row = _templates->Clone(*_unitInfoIcon, *_allUnits);
        // place still holds the previous place here: the first clone is named Row1 while place is
        // 0, and the increment below then passes 1 to the row.
        row.SetName(fmt::format("Row{}", place + 1));
        row.SetActive(true);
        if (auto* view = row.GetComponent<UnitRankRow>()) view->Init(*unit, *rank, ++place);
        _rows.emplace_back(row);
    }
}

// Sorts the stored roster in place and returns a reference to it, so a later call with another tab
// reorders what an earlier caller still refers to.
const std::vector<std::shared_ptr<UnitData>>& AllUnitRank::GetByType(UnitRankTab tab) {
    HomeScreenRules::SortByRank(_allUnitsData, tab);
    return _allUnitsData;
}

// --- PlayerInfoDialog ----------------------------------------------------------------------------------------------

void PlayerInfoDialog::Bind(Engine::Fields& fields) {
    Dialog::Bind(fields);
    fields.Link("_dwellersToggle", _dwellersToggle);
    fields.Link("_rankingsToggle", _rankingsToggle);
    fields.Link("_playerInfoToggle", _playerInfoToggle);
    fields.Link("_dwellersDialog", _dwellersDialog);
    fields.Link("_rankingsDialog", _rankingsDialog);
    fields.Link("_playerInfoDialog", _playerInfoDialog);
    fields.Link("_unitInfo", _unitInfo);
    fields.Value("_unitmessageTemplate", _unitmessageTemplate);
}

void PlayerInfoDialog::OnCreate() {
    Dialog::OnCreate();
    // A toggle that turns off leaves the pages to the one that turned on.
    const std::pair<Engine::Ref<Engine::Toggle>*, Page> toggles[] = {
        {&_dwellersToggle, Page::Dwellers}, {&_rankingsToggle, Page::Rankings}, {&_playerInfoToggle, Page::Profile}};
    // The pages are switched through these listeners when the player uses a toggle; an unlinked
    // toggle is skipped.
    for (const auto& [toggle, page] : toggles) {
        if (!*toggle) continue;
        (*toggle)->OnValueChanged().Add([this, page](bool on) {
            if (on) ShowPage(page);
        });
    }
}

// The toggles are reset without notifying, so their listeners don't switch pages halfway through;
// ShowPage then sets the page once, explicitly. Reopening the dialog thus starts on the dwellers
// page, whichever page was open before.
void PlayerInfoDialog::Show() {
    Dialog::Show();
    _dwellersToggle->SetIsOnWithoutNotify(true);
    _rankingsToggle->SetIsOnWithoutNotify(false);
    _playerInfoToggle->SetIsOnWithoutNotify(false);
    ShowPage(Page::Dwellers);
    ShowDwellers();
    // The profile page is filled at once, although it starts hidden.
    _playerInfoDialog->ShowMessage();
}

// Each page is compared with the same argument, so activating one turns the other two off.
void PlayerInfoDialog::ShowPage(Page page) {
    _dwellersDialog->SetActive(page == Page::Dwellers);
    _rankingsDialog->SetActive(page == Page::Rankings);
    _playerInfoDialog->Object().SetActive(page == Page::Profile);
}

// A banished dweller's figure stops taking taps as it leaves as a ghost; it is gone from the castle already.
void PlayerInfoDialog::ShowDwellers() {
    unitInCastle.clear();
    for (const auto& unit : _unitManager->GetAllUnits()) {
        if (!unit || unit->outside()) continue;
        const auto* view = _viewManager->GetUnit(unit->id());
        // A dweller without a view has no collider either and is left out by the test below, as is
        // one whose collider is disabled.
        const auto* collider = view ? view->GetComponent<Engine::BoxCollider>() : nullptr;
        if (collider && collider->Enabled()) unitInCastle.push_back(unit);
    }
    // unitInCastle has to be complete before this call, since its size is passed as the count and
    // FillCard looks up dwellers in it by index.
    _unitInfo->Show(
        int(unitInCastle.size()),
        [this](Engine::GameObject& content) -> Engine::GameObject& { return MakeCard(content); },
        [this](Engine::GameObject& row, int index) { FillCard(row, index); });
}

Engine::GameObject& PlayerInfoDialog::MakeCard(Engine::GameObject& content) {
    // The list may ask for a card long after this dialog was built. The scope makes the dialog's
    // own container current while the card is instantiated, so the card's injected members resolve
    // there.
    Engine::InjectionScope scope(*_scene);
    auto& row = _templates->Instantiate(_unitmessageTemplate, content);
    // Set when the card is made, not when it is filled, because it doesn't depend on which dweller
    // the card shows.
    if (auto* card = row.GetComponent<Unitmessage>()) card->onFocused = [this] { Hide(); };
    return row;
}

void PlayerInfoDialog::FillCard(Engine::GameObject& row, int index) const {
    auto* card = row.GetComponent<Unitmessage>();
    // The bounds test covers a row or index that no longer fits the current list; such a card
    // keeps its content.
    if (card && index >= 0 && std::size_t(index) < unitInCastle.size()) card->ShowUnitMessage(unitInCastle[index]);
}

}  // namespace Vorn
