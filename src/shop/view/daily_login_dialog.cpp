/*
 * Shows the daily login series and lets the player claim its days. The dialog hands each cell its
 * reward, the count of consecutive days and its own day number; the cell then decides whether it
 * is claimed, claimable or locked. A claim goes from the cell to the server, to the counters and
 * to the reward handler, and ends by marking the shared reward record. The home button judges the
 * same series through TodaysLoginRewardWaits. Cells and button each drive a pulse that moves only
 * while their OnUpdate feeds it the frame time.
 */
#include "shop/view/daily_login_dialog.h"

#include "app/dialog_manager.h"
#include "app/localized_label.h"
#include "app/settings.h"
#include "engine/scene/fields.h"
#include "engine/scene/frame_time.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template_library.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "goals/rules/reward_handler.h"
#include "kit/counter_flight.h"
#include "kit/home_screen.h"
#include "protocol/i_game_service.h"
#include "records/daily_login_reward.h"
#include "records/equipment_card_data.h"
#include "records/game_resource.h"
#include "records/reward_data.h"
#include "shop/rules/reward_manager.h"

namespace Vorn {

namespace {

// Tolerates a reference that is not set, so a template may leave out a marker, a glow or a dot.
void SetShown(const Engine::Ref<Engine::GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// A record without the claimed field counts as not claimed.
bool Claimed(const DailyLoginReward& reward) { return reward.HasClaimed() && reward.claimed(); }

}  // namespace

void RegisterDailyLoginComponents(Engine::ComponentRegistry& registry) {
    registry.Add<DailyLoginDialog>("DailyLoginDialog");
    registry.Add<LoginReward>("LoginReward");
    registry.Add<DailyLoginButton>("DailyLoginButton");
}

// A day with both a resource and a card pays the resource alone, and a day with neither gives
// null, which callers must check before crediting it.
std::shared_ptr<RewardData> DailyLoginRewardData(const DailyLoginReward& reward) {
    auto data = std::make_shared<RewardData>();
    if (const auto& resource = reward.resource()) {
        data->set_rewardType(static_cast<std::int64_t>(RewardType::Resource));
        data->set_resourceReward(MakeResource(resource->ResourceType(), resource->amount()));
    } else if (const auto& card = reward.card()) {
        data->set_rewardType(static_cast<std::int64_t>(RewardType::Card));
        auto cards = std::make_shared<EquipmentCardData>();
        cards->set_equipmentId(card->equipmentId());
        cards->set_amount(card->amount());
        data->set_cardReward(cards);
    } else {
        return nullptr;
    }
    return data;
}

// Days count from 1 and the series from 0, so on day 3 the entry looked at is series[2]. With 7
// entries, day 8 has no reward and the answer is false, as it is for an empty entry.
bool TodaysLoginRewardWaits(const std::vector<std::shared_ptr<DailyLoginReward>>& series, std::int32_t days) {
    if (days < 1 || static_cast<std::size_t>(days) > series.size()) return false;
    const auto& today = series[static_cast<std::size_t>(days - 1)];
    return today && !Claimed(*today);
}

// --- a day ---------------------------------------------------------------------------------------------------------

void LoginReward::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_rewardIcon", _rewardIcon);
    fields.Link("_todayMarker", _todayMarker);
    fields.Link("_dayLabel", _dayLabel);
    fields.Link("_amountLabel", _amountLabel);
    fields.Link("_claimedMarker", _claimedMarker);
    fields.Link("_claimButton", _claimButton);
    fields.Link("_background", _background);
    fields.Link("_dayBackground", _dayBackground);
    fields.Link("_cardGlow", _cardGlow);
}

void LoginReward::OnCreate() {
    SetShown(_todayMarker, false);
    SetShown(_cardGlow, false);
    _claimButton->OnClick().Add([this] { Claim(); });
}

void LoginReward::OnUpdate() { _pulse.Update(Time().delta, Time().unscaledDelta); }

// With 3 consecutive days, the cells of days 1 to 3 can be claimed if they are not yet, day 3
// carries the today marker, and day 4 onwards shows no claim button. The reward is shared, not
// copied, so a later claim is visible to whoever else holds the series.
void LoginReward::Init(std::shared_ptr<DailyLoginReward> reward, std::int32_t consecutiveDays, std::int32_t day) {
    _reward = std::move(reward);
    _day = day;
    Object().SetName("Day" + std::to_string(day));
    _dayLabel->Text().SetTextByKey("DailyLoginDialog_Daily", {std::to_string(day)});
    SetShown(_todayMarker, consecutiveDays == day);
    if (Claimed(*_reward)) {
        // Reload sets only the look of a claimed day; the icon and the amount are still filled in
        // below.
        Reload();
    } else {
        const auto& looks = _spriteSettings->dailyLoginIcon;
        _background->SetSprite(looks.claimeBGIcon);
        _dayBackground->SetSprite(looks.claimeDailyBGIcon);
        SetShown(_claimedMarker, false);
        const bool claimable = day <= consecutiveDays;
        _claimButton->Object().SetActive(claimable);
        if (claimable) {
            _pulse.Start(_claimButton->Object(), 1.1f, 0.5f);
        } else {
            // Init may run again on a cell that was pulsing, so a locked day stops the pulse
            // explicitly.
            _pulse.Stop();
        }
    }
    if (const auto& resource = _reward->resource()) {
        _rewardIcon->SetSprite(_spriteSettings->GetDailyLoginResourceIconSprite(resource->ResourceType()));
        _amountLabel->SetPlainText("+" + std::to_string(static_cast<std::int32_t>(resource->amount())));
    } else if (const auto& card = _reward->card()) {
        SetShown(_cardGlow, true);
        _rewardIcon->SetSprite(_spriteSettings->GetEquipmentCardRarityIconSmallSprite(Rarity::Legendary));
        _rewardIcon->SetNativeSize();
        _amountLabel->SetPlainText("+" + std::to_string(card->amount()));
    }
}

void LoginReward::Claim() {
    // A second click finds the claimed mark set further down and stops here, so a day is neither
    // sent nor credited twice.
    if (!_reward || Claimed(*_reward)) return;
    _gameService->ClaimDailyLoginReward(_day - 1);
    if (const auto reward = DailyLoginRewardData(*_reward)) {
        // The flight is only for show and may be unavailable; the credit below does not depend on
        // it. A day that yields no reward data skips both, yet is still sent to the server and
        // marked claimed.
        if (auto* flight = ShowFlightToCounters(*_dialogManager)) {
            flight->ShowGetReward(*reward, _rewardIcon->Object(), true, false);
        }
        _rewards->RewardHander({reward});
    }
    // Has to come before the home screen is told, so that anything reading the series from then on
    // sees the day as claimed.
    _reward->set_claimed(true);
    Reload();
    // The home screen is an optional injection, so a claim also works where there is none.
    if (auto* home = _homeScreen.Get()) home->ReLoadDailyLoginRedDot();
}

// The end state of a claimed day, reached both from Init for a day claimed earlier and from Claim
// for one just taken. It leaves the today marker, the icon and the amount alone.
void LoginReward::Reload() {
    const auto& looks = _spriteSettings->dailyLoginIcon;
    _background->SetSprite(looks.unClaimedBGIcon);
    _dayBackground->SetSprite(looks.unClaimedDailyBGIcon);
    _pulse.Stop();
    _claimButton->Object().SetActive(false);
    SetShown(_claimedMarker, true);
}

// --- the dialog ----------------------------------------------------------------------------------------------------

void DailyLoginDialog::Bind(Engine::Fields& fields) {
    Dialog::Bind(fields);
    fields.Links("_cells", _cells);
}

void DailyLoginDialog::Show() { Dialog::Show(); }

// Bound once a dialog: a later showing keeps the cells as the claims left them.
void DailyLoginDialog::OnStart() {
    Dialog::OnStart();
    ShowRewards();
}

void DailyLoginDialog::ShowRewards() {
    const auto& login = _rewardManager->DailyLoginRewards();
    if (!login) return;
    // Runs to the shorter of the two lists: 7 rewards over 5 cells fill 5, and 5 rewards over 7
    // cells leave the last 2 as the template has them. A missing entry keeps its place, so the
    // days after it do not shift.
    for (std::size_t i = 0; i < login->rewards.size() && i < _cells.size(); ++i) {
        if (_cells[i] && login->rewards[i]) {
            _cells[i]->Init(login->rewards[i], login->consecutiveDays, static_cast<std::int32_t>(i + 1));
        }
    }
}

// --- the home button -----------------------------------------------------------------------------------------------

void DailyLoginButton::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_redDot", _redDot);
}

void DailyLoginButton::OnStart() {
    const auto& login = _rewardManager->DailyLoginRewards();
    if (!login) {
        Object().SetActive(false);
        return;
    }
    // A series that does not reach today leaves the dot as the template has it.
    if (login->consecutiveDays >= 1 && static_cast<std::size_t>(login->consecutiveDays) > login->rewards.size()) {
        return;
    }
    // A day count below 1 gets this far as well; it has no reward waiting, so the dot is hidden
    // and no pulse starts.
    const bool waits = TodaysLoginRewardWaits(login->rewards, login->consecutiveDays);
    SetShown(_redDot, waits);
    if (waits) _pulse.Start(Object(), 1.2f, 0.5f);
}

void DailyLoginButton::OnUpdate() { _pulse.Update(Time().delta, Time().unscaledDelta); }

void DailyLoginButton::ReLoad() {
    _pulse.Stop();
    SetShown(_redDot, false);
}

}  // namespace Vorn
