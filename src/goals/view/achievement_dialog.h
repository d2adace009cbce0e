#pragma once
/// The achievements: every achievement of the loaded configuration, claimable ones first, each with its name, the
/// level being worked on, its progress and first resource reward, a star for each claimed level (at most five) and
/// a claim button; a strip above shows the levels reached of all there are. The home button's badge counts the
/// level rewards that wait. The server answers each claim with the entry as it stands, and the row follows.

#include <cstdint>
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

class AchievementData;
class AchievementEntry;
class AchievementLevelData;
class AchievementManager;
class ILocalization;
class LocalizedLabel;
class Publisher;
class ResourceView;
class RoomSettings;

void RegisterAchievementComponents(Engine::ComponentRegistry& registry);

class AchievementStarView : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    void Init(bool completed);

private:
    Engine::Ref<Engine::GameObject> _uncompleteImage, _completeImage;
};

/// Levels reached over levels in all.
class AchievementOverallView : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    void Init(std::int64_t total, std::int64_t current);

private:
    Engine::Ref<LocalizedLabel> _progressText;
    Engine::Ref<Engine::UiImage> _progressBar;
};

class AchievementItemView : public Engine::Component {
public:
    static constexpr int ShowMaxLevel = 5;

    void Bind(Engine::Fields& fields) override;
    void Init(std::shared_ptr<AchievementData> achievementData);
    void Refresh();
    std::string GetDescString(const AchievementLevelData& level) const;
    int GetMaxLevel() const;
    /// The level's reward was claimed: its star is lit.
    bool IsLevelCompleted(int level) const;
    void OnClaimClick();
    /// The entry as it stands now, for this row's achievement only.
    void OnAchievementProgressChange(const std::shared_ptr<AchievementEntry>& entry);
    /// The claim's answer: a claim may be made again.
    void OnAchievementClaimReward(const std::shared_ptr<AchievementEntry>& entry);
    std::int64_t GetAchievementDataId() const;

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void RefreshStarLayout();

    Engine::Ref<Engine::GameObject> _image1, _image2, _progressPanel, _starLayout, _starTemplate, _rewardContainer,
        _completePanel;
    Engine::Ref<LocalizedLabel> _nameText, _descText, _progressText;
    Engine::Ref<Engine::UiImage> _progressBar;
    Engine::Ref<ResourceView> _rewardView;
    Engine::Ref<Engine::Button> _claimButton;
    Engine::Inject<AchievementManager> _achievements;
    Engine::Inject<ILocalization> _localization;
    Engine::Inject<RoomSettings> _roomSettings;
    Engine::Inject<Publisher> _publisher;
    Engine::Inject<Engine::TemplateLibrary> _templates;
    /// Where the copies of the row and icon templates find their services.
    Engine::InjectOptional<Engine::Container> _container;
    std::shared_ptr<AchievementData> _achievementData;
    std::shared_ptr<AchievementEntry> _achievementEntry;
    /// A claim was sent and its answer is awaited: no second claim meanwhile.
    bool _getttingReward = false;
    Engine::CompositeDisposable _subscriptions;
};

class AchievementDialog : public Dialog {
public:
    static constexpr std::string_view DialogName = "AchievementDialog";

    void Bind(Engine::Fields& fields) override;
    void Show() override;

private:
    void RefreshOverallView();
    void InitAchievementList();

    Engine::Ref<AchievementOverallView> _overallView;
    Engine::Ref<Engine::GameObject> _itemLayout, _itemTemplate;
    Engine::Ref<Engine::ScrollView> _scrollRect;
    Engine::Inject<AchievementManager> _achievements;
    Engine::Inject<Engine::TemplateLibrary> _templates;
    /// Where the copies of the row and icon templates find their services.
    Engine::InjectOptional<Engine::Container> _container;
    std::vector<Engine::Ref<AchievementItemView>> _achievementItems;
    /// Room levels reached before an achievement followed them are reported once a dialog.
    bool _sendRoomLevel = false;
};

/// The home button's count of level rewards that wait, hidden at 0; the button's icon plays its animation
/// ("AchievementAnim") meanwhile, and at 0 it is back at the animation's start.
class AchievementCompleteNumber : public Engine::Component {
public:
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
    Engine::Ref<Engine::GameObject> _achievementIcon;
    Engine::Inject<AchievementManager> _achievements;
    EndlessPulse _achievementAnim;
    Engine::CompositeDisposable _subscriptions;
};

}  // namespace Vorn
