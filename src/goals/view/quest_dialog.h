#pragma once
/// The quests: a chapter tab with the current chapter's quests and a daily tab with the day's quests and the time
/// to the daily reset; a list of rows, under the chapter's a strip of how far the chapter is, and a panel with the
/// chosen quest's description, progress, rewards, a pulsing claim button and a go button that takes the player to
/// where the quest can be done. The chapter tab's first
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
class ContentSizeFitter;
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
    void InitReward();
    void UpdateProgress(const QuestData& questData);
    /// The claim button swells and shrinks back while it is offered.
    void SetClaimButtonAnimation();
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
    void ShowProgress(const QuestData& questData);
    Engine::GameObject* RewardIcon(RewardType type);
    Engine::Routine RebuildRewards();
    void FocusRoom(RoomType roomType);
    void CloseQuestDialog();

    Engine::Ref<LocalizedLabel> _questDescText, _progressText, _allCompleteText;
    Engine::Ref<Engine::UiImage> _progressBar;
    Engine::Ref<Engine::GameObject> _rewardsContainer, _questDetailInfoContainer;
    /// Sizes the rewards' row to its icons once there are many; with a few the row spans the panel.
    Engine::Ref<Engine::ContentSizeFitter> _rewardsContainerFitter;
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

/// The current chapter's own quest as a strip under its list: how many of the chapter's quests are done, and a
/// mark once all are. A tap shows it in the panel, and no row stays selected.
class QuestAllCompleteView : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    void Init(std::shared_ptr<Quest> quest, QuestDetailView& detailView, bool selected);
    void UpdateProgress(const QuestData& questData);
    void OnClick();
    void CancelQuestItemSelected();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void ShowProgress(const QuestData& questData);

    Engine::Ref<LocalizedLabel> _progressText;
    Engine::Ref<Engine::UiImage> _progressBar;
    Engine::Ref<Engine::GameObject> _completeImage;
    Engine::Ref<ClickAction> _clickAction;
    Engine::Inject<ChapterQuestManager> _chapterQuests;
    Engine::Inject<Publisher> _publisher;
    std::shared_ptr<Quest> _quest;
    Engine::Ref<QuestDetailView> _questDetailView;
    Engine::CompositeDisposable _subscriptions;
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
    /// The current chapter's quests, the first one chosen, under the chapter's title.
    void InitChapterQuestList();
    /// The day's quests, none chosen.
    void InitDailyQuestList();
    void OnQuestClaimReward(std::int64_t questId);
    void UpdateCountDownView(std::int64_t leftTime);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Quest> SortQuest(bool chaperQuest);
    QuestListItemView* CreateItemView(std::size_t index, Engine::GameObject& parent);
    void DailyQuestCountdown(std::int64_t time);
    void OnTableSelected(const TabItem& tab);

    Engine::Ref<TabPanel> _tabPanel;
    Engine::Ref<Engine::GameObject> _chapterQuestContainer, _dailyQuestContainer;
    Engine::Ref<Engine::GameObject> _chapterQuestListContainer, _dailyQuestListContainer;
    Engine::Ref<Engine::GameObject> _questListItemTemplate;
    Engine::Ref<QuestDetailView> _questDetailView;
    Engine::Ref<QuestAllCompleteView> _questAllCompleteView;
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

/// A count of quests that wait to be claimed on a badge, hidden at 0. The count delivers its value as the badge
/// starts.
class QuestCompleteNumber : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    void UpdateNumber();

protected:
    void OnStart() override;
    void OnDestroy() override;
    virtual std::int32_t Count() const = 0;
    virtual void Watch() = 0;
    /// The count as it changed, after the badge took it.
    virtual void Counted(std::int32_t) {}

    Engine::Inject<ChapterQuestManager> _chapterQuests;
    Engine::Inject<DailyQuestManager> _dailyQuests;
    Engine::CompositeDisposable _subscriptions;

private:
    /// Shown while the count is above 0; the component sits on the button, which stays.
    Engine::Ref<Engine::GameObject> _badge;
    Engine::Ref<Engine::Label> _numberText;
};

/// The chapter tab's badge: the current chapter's quests that wait.
class ChapterQuestCompleteNumber : public QuestCompleteNumber {
protected:
    std::int32_t Count() const override;
    void Watch() override;
};

/// The daily tab's badge: the day's quests that wait.
class DailyQuestCompleteNumber : public QuestCompleteNumber {
protected:
    std::int32_t Count() const override;
    void Watch() override;
};

/// The home screen's quest button: both counts together, and its icon's animation ("TaskAnim") playing while any
/// quest waits; at 0 the icon is back at the animation's start.
class NewQuestCompleteNumber : public QuestCompleteNumber {
public:
    void Bind(Engine::Fields& fields) override;

protected:
    void OnUpdate() override;
    std::int32_t Count() const override;
    void Watch() override;
    void Counted(std::int32_t count) override;

private:
    Engine::Ref<Engine::GameObject> _taskIcon;
    EndlessPulse _taskAnim;
};

/// A copy of a template's part (a row, an icon) whose components find their services in `container`, or in the
/// scope of the caller when it is null.
Engine::GameObject& Copy(Engine::TemplateLibrary& templates, Engine::Container* container,
                         const Engine::GameObject& original, Engine::GameObject& parent);

/// The animation of a home button's icon while something waits there: it swells and shrinks back; off, it is at
/// its start.
void SetIconWobble(EndlessPulse& wobble, Engine::GameObject* icon, bool on);

}  // namespace Vorn
