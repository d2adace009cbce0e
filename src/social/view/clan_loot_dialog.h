#pragma once
/// The clan's raids: the fighter picker, which chooses the dwellers to send, and the clan hall's list of raid teams,
/// with a tab of the clan's teams that still assemble, which the player may join, and a tab of the player's own
/// finished raids with their outcome. The lists load when the player refreshes them.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/dialog.h"
#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/reactive/disposable.h"
#include "kit/room_dialog_base.h"
#include "records/enums.h"

namespace Vorn::Engine {
class Button;
class GameObject;
class Label;
class ScrollView;
class UiImage;
}  // namespace Vorn::Engine

namespace Vorn {

class BattleDataProvider;
class ClanLootAssembleData;
class DialogManager;
class GameInfo;
class GameTime;
class IGameService;
class NotificationCenter;
class ResourceManager;
class SceneLoader;
class ResourceView;
class TabPanel;
class UnitAvatar;
class UnitData;
class UnitManager;
struct TabItem;

/// Chooses up to a number of the player's dwellers, in the order tapped; a tap past the number lets the first go.
/// OK hands the ids to the caller, which closes the picker once it has taken them.
class ClanLootFighterSelectDialog : public Dialog {
public:
    static constexpr std::string_view DialogName = "ClanLootFighterSelectDialog";
    using OnFighterSelected = std::function<void(const std::vector<std::int64_t>&)>;

    void Bind(Engine::Fields& fields) override;
    void Init(const std::vector<std::shared_ptr<UnitData>>& units, int max, OnFighterSelected callback);
    void OnUnitClicked(UnitAvatar& avatar, const std::shared_ptr<UnitData>& unit);
    void OnSubmit();

    const std::vector<std::shared_ptr<UnitData>>& Selected() const { return _selectedUnits; }

protected:
    void OnCreate() override;

private:
    void UpdateTick();
    void ShowCost();

    Engine::Ref<Engine::Button> _okButton;
    Engine::Ref<Engine::ScrollView> _scrollView;
    Engine::Ref<LocalizedLabel> _title;
    Engine::Ref<ResourceView> _costView;
    std::vector<Engine::Ref<UnitAvatar>> _avatars;
    std::vector<Engine::Ref<Engine::UiImage>> _ticks;
    std::vector<std::shared_ptr<UnitData>> _selectedUnits;
    std::vector<UnitAvatar*> _selectedAvatars;
    int _max = 0;
    OnFighterSelected _submit;

    Engine::Inject<ServerConfigManager> _configManager;
    Engine::Inject<Engine::TemplateLibrary> _templates;
    Engine::InjectOptional<Engine::Container> _scene;
};

/// One raid team: its boss and how much health it has left, its captain, its soldiers, and either the time left to
/// join with a Join button, or the outcome.
class ClanLootAssembleInfo : public Engine::Component {
public:
    using ClickCallback = std::function<void(ClanLootAssembleInfo&)>;

    void Bind(Engine::Fields& fields) override;
    void Init(const std::shared_ptr<UnitData>& bossData, std::int64_t lootIndex,
              std::shared_ptr<ClanLootAssembleData> assembleData, ClickCallback clickCallback);
    void UpdateCountdown(std::int64_t time);
    bool ContainsSelf(const std::vector<std::string>& ids) const;
    void DisableJoinButton();
    void AddUnitAvatar(const std::shared_ptr<UnitData>& unit);

    std::int64_t LootIndex = 0;
    std::shared_ptr<ClanLootAssembleData> AssembleData;

protected:
    void OnDestroy() override { _timerDisposable.Dispose(); }

private:
    Engine::Ref<UnitAvatar> _bossAvatar;
    Engine::Ref<Engine::UiImage> _bossHealth;
    Engine::Ref<LocalizedLabel> _captainName, _countdown, _buttonText;
    /// The countdown with what frames it, such as its clock; the countdown alone when absent.
    Engine::Ref<Engine::GameObject> _countdownGroup;
    Engine::Ref<Engine::Button> _button;
    std::vector<Engine::Ref<UnitAvatar>> _soldiers;
    std::size_t _avatarIndex = 0;
    Engine::CompositeDisposable _timerDisposable;
    Engine::Inject<GameTime> _gameTime;
    Engine::Inject<GameInfo> _gameInfo;
};

class ClanLootDialog : public RoomDialogBase {
public:
    static constexpr std::string_view DialogName = "ClanLootDialog";
    static constexpr std::string_view ReadyTab = "ready";

    void Bind(Engine::Fields& fields) override;

    void OnTabClick(const TabItem& tab);
    void OnRefreshClicked();
    void OnJoinClicked(ClanLootAssembleInfo& assembleInfo);
    /// A finished raid that was fought plays again in the battle scene.
    void OnFinishClicked(ClanLootAssembleInfo& assembleInfo);
    void OnFighterSelected(const std::vector<std::int64_t>& units);

    const std::string& CurrentTab() const { return currentTab; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    using Teams = std::vector<std::shared_ptr<ClanLootAssembleData>>;
    /// Asks for the tab's list from `offset` on; the answers of an earlier refresh are dropped.
    void Request(bool ready, std::int64_t offset, int refresh);
    void OnRefreshFinished(bool ready);
    void OnJoinResponse(std::int64_t result, std::int32_t cost, ResourceType costType, std::vector<std::int64_t> units);
    void ShowLoading(bool on);

    Engine::Ref<Engine::Button> _refreshButton;
    /// Leads to the raid's own screen, where the player assembles a team.
    Engine::Ref<Engine::Button> _raidButton;
    Engine::Ref<Engine::GameObject> _readyContainer, _finishedContainer, _loading, _rowTemplate, _emptyHint;
    Engine::Ref<TabPanel> _tabPanel;

    Teams _readyData, _finishedData;
    std::string currentTab{ReadyTab};
    Engine::Ref<ClanLootAssembleInfo> _joinAssembleInfo;
    /// Each refresh counts up, so that the pages of one that was overtaken add nothing.
    int _refreshes = 0;
    Engine::CompositeDisposable _disposables;

    Engine::Inject<IGameService> _gameService;
    Engine::Inject<UnitManager> _unitManager;
    Engine::Inject<ServerConfigManager> _configManager;
    Engine::Inject<ResourceManager> _resourceManager;
    Engine::Inject<DialogManager> _dialogManager;
    Engine::Inject<SceneLoader> _sceneLoader;
    Engine::Inject<BattleDataProvider> _battles;
    Engine::InjectOptional<NotificationCenter> _notification;
};

}  // namespace Vorn
