#pragma once
/// The daily login rewards: one cell a day of the server's series, today's marked, the days up to today claimable
/// until claimed and the later ones locked. A claim tells the server the day (counted from 0 there), flies the
/// reward to its counter and credits it through the reward service, and marks the day claimed in the shared series
/// for the rest of this login. The home screen's button pulses with a red dot while today's reward waits.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/dialog.h"
#include "app/endless_pulse.h"
#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/scene/component.h"

namespace Vorn::Engine {
class Button;
class ComponentRegistry;
class GameObject;
class Label;
class UiImage;
}  // namespace Vorn::Engine

namespace Vorn {

class DailyLoginReward;
class DialogManager;
class IGameService;
class IHomeScreen;
class IRewardHandler;
class LocalizedLabel;
class RewardData;
class RewardManager;
class SpriteSettings;

void RegisterDailyLoginComponents(Engine::ComponentRegistry& registry);

/// The reward a day of the series pays, as the reward service applies it: its resource, else its cards.
std::shared_ptr<RewardData> DailyLoginRewardData(const DailyLoginReward& reward);
/// Today's reward waits: the series reaches today and today's day is not claimed. A count below 1 has no today.
bool TodaysLoginRewardWaits(const std::vector<std::shared_ptr<DailyLoginReward>>& series, std::int32_t days);

/// One day of the series.
class LoginReward : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    void Init(std::shared_ptr<DailyLoginReward> reward, std::int32_t consecutiveDays, std::int32_t day);
    void Claim();
    void Reload();

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    Engine::Ref<Engine::UiImage> _rewardIcon, _background, _dayBackground;
    Engine::Ref<Engine::GameObject> _todayMarker, _claimedMarker, _cardGlow;
    Engine::Ref<LocalizedLabel> _dayLabel;
    Engine::Ref<Engine::Label> _amountLabel;
    Engine::Ref<Engine::Button> _claimButton;
    Engine::Inject<SpriteSettings> _spriteSettings;
    Engine::Inject<IGameService> _gameService;
    Engine::Inject<IRewardHandler> _rewards;
    Engine::Inject<DialogManager> _dialogManager;
    Engine::InjectOptional<IHomeScreen> _homeScreen;
    std::shared_ptr<DailyLoginReward> _reward;
    std::int32_t _day = 0;
    EndlessPulse _pulse;
};

class DailyLoginDialog : public Dialog {
public:
    static constexpr std::string_view DialogName = "DailyLoginDialog";

    void Bind(Engine::Fields& fields) override;
    void Show() override;

protected:
    void OnStart() override;

private:
    void ShowRewards();

    std::vector<Engine::Ref<LoginReward>> _cells;
    Engine::Inject<RewardManager> _rewardManager;
};

/// The home screen's daily login button: hidden without a series, with a red dot and a pulse while today's reward
/// waits.
class DailyLoginButton : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    /// Today's reward was claimed: the pulse stops and the dot goes.
    void ReLoad();

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    Engine::Ref<Engine::GameObject> _redDot;
    Engine::Inject<RewardManager> _rewardManager;
    EndlessPulse _pulse;
};

}  // namespace Vorn
