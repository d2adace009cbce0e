#pragma once
/// The quests: a chapter tab with the current chapter's quests and a daily tab with the day's quests and the time
/// to the daily reset; a list of rows and a panel with the chosen quest's description, progress, rewards, a pulsing
/// claim button and a go button that takes the player to where the quest can be done. The chapter tab's first
/// showing after a load is what chooses the current chapter, so the chapter's counts read 0 until then.
///
/// A claim flies the rewards to the counters and credits them through the reward service, the inventory's items
/// included; the server pays its own copy from the same table.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/dialog.h"
#include "app/endless_pulse.h"
#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/reactive/disposable.h"
#include "engine/scene/component.h"
#include "records/enums.h"

namespace Vorn::Engine {
class Button;
class ComponentRegistry;
class Container;
class GameObject;
class Label;
class ScrollView;
class TemplateLibrary;
class UiImage;
}  // namespace Vorn::Engine

namespace Vorn {

class ChapterQuestManager;
class ClickAction;
class DailyQuestManager;
class DialogManager;
class GameTime;
class HomeSceneCamera;
class ILocalization;
class IRewardHandler;
class LocalizedLabel;
class NotificationCenter;
class Publisher;
class Quest;
class QuestData;
class QuestDetailView;
class RoomManager;
class RoomSettings;
class RoomViewManager;
class SceneLoader;
class TabPanel;
struct TabItem;
class UnitStatSettings;

void RegisterQuestComponents(Engine::ComponentRegistry& registry);

/// One quest of the list: its name, and whether it waits to be claimed or was claimed.
class QuestListItemView : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    void Init(std::shared_ptr<Quest> quest, QuestDetailView& detailView, bool selected);
    void OnClick();
    /// Selecting a row unselects the others of its list.
    void SetSelected(bool selected);
    void UpdateProgress(const QuestData& questData);
    const std::shared_ptr<Quest>& GetQuest() const { return _quest; }

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    std::shared_ptr<QuestData> Record() const;
    void ShowMarks(const QuestData* record);

    Engine::Ref<Engine::GameObject> _background, _selectedBackground, _completeImage, _claimedImage;
    Engine::Ref<LocalizedLabel> _questNameText;
    Engine::Ref<ClickAction> _clickAction;
    Engine::Inject<ILocalization> _localization;
    Engine::Inject<ChapterQuestManager> _chapterQuests;
    Engine::Inject<DailyQuestManager> _dailyQuests;
    Engine::Inject<RoomSettings> _roomSettings;
    Engine::Inject<UnitStatSettings> _unitStatSettings;
    Engine::Inject<Publisher> _publisher;
    std::shared_ptr<Quest> _quest;
    Engine::Ref<QuestDetailView> _questDetailView;
    Engine::CompositeDisposable _subscriptions;
};

/// The chosen quest: what it asks, how far it is, what it pays, and the buttons to claim it or go and do it.
class QuestDetailView : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    void Init(std::shared_ptr<Quest> quest);
    void UpdateProgress(const QuestData& questData);
    void ClaimReward();
    void TodoQuest();
    /// The player's first room of the type stands on screen; otherwise a toast names the room to build.
    bool IsBuildRoom(RoomType roomType);
    void ShowAllComplete();

    const std::shared_ptr<QuestData>& Shown() const { return _questData; }

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void InitReward();
    void ShowProgress(const QuestData& questData);
    Engine::GameObject* RewardIcon(RewardType type);
    void FocusRoom(RoomType roomType);
    void CloseQuestDialog();

    Engine::Ref<LocalizedLabel> _questDescText, _progressText, _allCompleteText;
    Engine::Ref<Engine::UiImage> _progressBar;
    Engine::Ref<Engine::GameObject> _rewardsContainer, _questDetailInfoContainer;
    Engine::Ref<Engine::GameObject> _resourceRewardTemplate, _equipmentRewardTemplate, _runeRewardTemplate;
    Engine::Ref<Engine::Button> _claimButton, _todoButton;
    Engine::Inject<ILocalization> _localization;
    Engine::Inject<ChapterQuestManager> _chapterQuests;
    Engine::Inject<DailyQuestManager> _dailyQuests;
    Engine::Inject<RoomSettings> _roomSettings;
    Engine::Inject<UnitStatSettings> _unitStatSettings;
    Engine::Inject<DialogManager> _dialogManager;
    Engine::Inject<SceneLoader> _sceneLoader;
    Engine::Inject<RoomManager> _roomManager;
    Engine::InjectOptional<RoomViewManager> _roomViewManager;
    Engine::InjectOptional<HomeSceneCamera> _camera;
    Engine::InjectOptional<NotificationCenter> _notification;
    Engine::Inject<IRewardHandler> _rewards;
    Engine::Inject<Engine::TemplateLibrary> _templates;
    /// Where the copies of the row and icon templates find their services.
    Engine::InjectOptional<Engine::Container> _container;
    std::shared_ptr<Quest> _quest;
    std::shared_ptr<QuestData> _questData;
    std::map<RewardType, Engine::Ref<Engine::GameObject>> _rewardObjecDic;
    EndlessPulse _pulse;
};

class QuestDialog : public Dialog {
public:
    static constexpr std::string_view DialogName = "QuestDialog";
    static constexpr std::string_view ChapterTab = "chapter";
    static constexpr std::string_view DailyTab = "daily";

    void Bind(Engine::Fields& fields) override;
    void Show() override;
    /// The chapter page and the tabs' looks; the lists fill when the tab bar reports its tab.
    void Init();
    void RefreshListItem(std::string_view tabKey);
    void OnQuestClaimReward(std::int64_t questId);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Quest> SortQuest(bool chapterQuest);
    void InitQuestList(const std::vector<std::shared_ptr<Quest>>& quests, Engine::GameObject& parent, bool preselect);
    QuestListItemView* CreateItemView(std::size_t index, Engine::GameObject& parent);
    void DailyQuestCountdown();
    void OnTableSelected(const TabItem& tab);

    Engine::Ref<TabPanel> _tabPanel;
    Engine::Ref<Engine::GameObject> _chapterQuestContainer, _dailyQuestContainer;
    Engine::Ref<Engine::GameObject> _chapterQuestListContainer, _dailyQuestListContainer;
    Engine::Ref<Engine::GameObject> _questListItemTemplate;
    Engine::Ref<QuestDetailView> _questDetailView;
    Engine::Ref<LocalizedLabel> _chapterName, _dailyLeftTimeText;
    Engine::Ref<Engine::ScrollView> _scrollRect;
    Engine::Inject<ChapterQuestManager> _chapterQuests;
    Engine::Inject<DailyQuestManager> _dailyQuests;
    Engine::Inject<ILocalization> _localization;
    Engine::Inject<GameTime> _gameTime;
    Engine::Inject<Publisher> _publisher;
    Engine::Inject<Engine::TemplateLibrary> _templates;
    /// Where the copies of the row and icon templates find their services.
    Engine::InjectOptional<Engine::Container> _container;
    std::vector<Engine::Ref<QuestListItemView>> _questListItemList;
    std::string _selectedTab;
    Engine::CompositeDisposable _subscriptions;
};

/// A count on a badge, hidden at 0: the chapter's quests that wait to be claimed, the day's, or both on the home
/// screen's quest button, whose icon then wobbles.
class QuestCompleteNumber : public Engine::Component {
public:
    enum class Counts { Chapter, Daily, Both };

    void Bind(Engine::Fields& fields) override;
    void UpdateNumber();

protected:
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    /// Shown while the count is above 0; the component sits on the button, which stays.
    Engine::Ref<Engine::GameObject> _badge;
    Engine::Ref<Engine::Label> _numberText;
    Engine::Ref<Engine::GameObject> _taskIcon;
    Counts _counts = Counts::Both;
    Engine::Inject<ChapterQuestManager> _chapterQuests;
    Engine::Inject<DailyQuestManager> _dailyQuests;
    EndlessPulse _wobble;
    Engine::CompositeDisposable _subscriptions;
};

/// A copy of a template's part (a row, an icon) whose components find their services in `container`, or in the
/// scope of the caller when it is null.
Engine::GameObject& Copy(Engine::TemplateLibrary& templates, Engine::Container* container,
                         const Engine::GameObject& original, Engine::GameObject& parent);

/// The swell of a home button's icon while something waits there.
void SetIconWobble(EndlessPulse& wobble, Engine::GameObject* icon, bool on);

}  // namespace Vorn
