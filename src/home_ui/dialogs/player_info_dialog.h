#pragma once
/// The player's profile: a page of cards of the dwellers in the castle, a page that ranks the dwellers by strength,
/// stars or what they produce, and a page of who the player is (squad strength, throne level, fights and missions,
/// the achievements, the rare cards, the squad's weapons and the dwellers' mean stats). Filled afresh on every show.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/dialog.h"
#include "engine/inject/inject.h"
#include "records/enums.h"

namespace Vorn::Engine {
class Container;
class Label;
class RecyclingList;
class TemplateLibrary;
class Toggle;
class UiImage;
}  // namespace Vorn::Engine

namespace Vorn {

class AchievementManager;
class EquipmentCardManager;
class GameDataLoader;
class RoomManager;
class SpriteSettings;
class TabPanel;
class UnitData;
class UnitManager;
class UnitViewManager;
struct TabItem;

/// The profile page.
class OneselfMessage : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    void ShowMessage();

private:
    void ShowSquad();

    Engine::Ref<Engine::Label> _battleEffectiveness, _congressHallLV, _maxLevel, _epicNum, _legendaryNum;
    Engine::Ref<Engine::Label> _strengthMean, _agilityMean, _intelligenceMean, _spiritMean, _vitalityMean;
    Engine::Ref<Engine::Label> _successfulAttack, _successfulDefens, _missionComplete, _missionFailed;
    Engine::Ref<Engine::Label> _achievementOverall;
    Engine::Ref<Engine::UiImage> _achievementFill;
    std::vector<Engine::Ref<Engine::UiImage>> _unitEquipmentType;
    std::vector<std::shared_ptr<UnitData>> _unitSoldier;

    Engine::Inject<SpriteSettings> _spriteSettings;
    Engine::Inject<RoomManager> _roomManager;
    Engine::Inject<GameDataLoader> _gameDataLoader;
    Engine::InjectOptional<AchievementManager> _achievementManager;
    Engine::Inject<UnitManager> _unitManager;
    Engine::InjectOptional<EquipmentCardManager> _equipmentCardManager;
};

/// One dweller's line in the ranking: the name as the player gave it, and the value ranked by.
class UnitRankRow : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    void Init(const UnitData& unit, UnitRankTab tab, int place);

private:
    Engine::Ref<Engine::Label> _place, _name, _value;
};

/// The dwellers' ranking with a tab for each way of ranking them. It keeps the roster as it was when it was made.
class AllUnitRank : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    void OnTabSelected(const TabItem& tab);
    /// The roster, best first by the tab's value.
    const std::vector<std::shared_ptr<UnitData>>& GetByType(UnitRankTab tab);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    Engine::Ref<TabPanel> _tabPanel;
    Engine::Ref<Engine::GameObject> _allUnits;
    Engine::Ref<Engine::GameObject> _unitInfoIcon;
    std::vector<Engine::Ref<Engine::GameObject>> _rows;
    std::vector<std::shared_ptr<UnitData>> _allUnitsData;
    Engine::Inject<UnitManager> _unitManager;
    Engine::Inject<Engine::TemplateLibrary> _templates;
};

class PlayerInfoDialog : public Dialog {
public:
    static constexpr std::string_view DialogName = "PlayerInfoDialog";

    enum class Page { Dwellers, Rankings, Profile };

    void Bind(Engine::Fields& fields) override;
    void Show() override;
    /// The dwellers the dwellers page lists, in roster order: those in the castle whose figure still takes taps.
    const std::vector<std::shared_ptr<UnitData>>& UnitsInCastle() const { return unitInCastle; }

protected:
    void OnCreate() override;

private:
    void ShowPage(Page page);
    void ShowDwellers();
    Engine::GameObject& MakeCard(Engine::GameObject& content);
    void FillCard(Engine::GameObject& row, int index) const;

    Engine::Ref<Engine::Toggle> _dwellersToggle, _rankingsToggle, _playerInfoToggle;
    Engine::Ref<Engine::GameObject> _dwellersDialog, _rankingsDialog;
    Engine::Ref<OneselfMessage> _playerInfoDialog;
    Engine::Ref<Engine::RecyclingList> _unitInfo;
    std::string _unitmessageTemplate;
    std::vector<std::shared_ptr<UnitData>> unitInCastle;

    Engine::Container* _scene = Engine::Detail::CurrentContainer();
    Engine::Inject<UnitManager> _unitManager;
    Engine::Inject<UnitViewManager> _viewManager;
    Engine::Inject<Engine::TemplateLibrary> _templates;
};

}  // namespace Vorn
