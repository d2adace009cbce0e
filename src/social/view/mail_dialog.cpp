/*
 * Lists the player's mails and shows the chosen one with its rewards. Opening the dialog rebuilds
 * the rows and selects the first by the same path as a tap: the row lights itself, puts out its
 * siblings and hands its mail to the info view, which marks it read and draws it. A claim goes to
 * the server, and only a result of 0 credits the goods and marks the mail claimed. The info view
 * outlives the selection, so it compares the mail a claim was sent for with the one it now shows
 * before it touches the button.
 */
#include "social/view/mail_dialog.h"

#include <ctime>
#include <optional>

#include <fmt/format.h>

#include "app/dialog_manager.h"
#include "app/localization.h"
#include "app/notification_center.h"
#include "app/resource_view.h"
#include "engine/core/log.h"
#include "engine/inject/container.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template_library.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "equipment/view/equipment_card_reward_view.h"
#include "goals/rules/reward_handler.h"
#include "kit/counter_flight.h"
#include "protocol/i_game_service.h"
#include "records/chest_entry.h"
#include "records/equipment_card_data.h"
#include "records/game_resource.h"
#include "records/mail_data.h"
#include "records/reward_data.h"
#include "shop/view/chest_icon_view.h"
#include "social/rules/mail_manager.h"
#include "social/rules/mail_text.h"

namespace Vorn {

namespace {

/// A player's text as it stands; an absent one clears the label rather than leave the last mail's words in it.
void ShowText(Engine::Label& label, const std::optional<std::string>& text) { label.SetPlainText(text.value_or("")); }

/// The moment in the device's own time zone.
std::string LocalTime(std::int64_t secondsSince1970) {
    const std::time_t time = static_cast<std::time_t>(secondsSince1970);
    std::tm local{};
    // The _r form writes into the caller's own struct rather than one shared by the whole process.
    localtime_r(&time, &local);
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 0 are printed as 2024/01.
    return fmt::format("{:04}/{:02}/{:02} {:02}:{:02}:{:02}", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                       local.tm_hour, local.tm_min, local.tm_sec);
}

// Creates a template by name under the parent. The scope is a local, so it stays open until the
// return expression has been evaluated and the object exists.
Engine::GameObject& Instantiate(Engine::TemplateLibrary& templates, Engine::Container* container,
                                const std::string& name, Engine::GameObject& parent) {
    std::optional<Engine::InjectionScope> scope;
    if (container) scope.emplace(*container);
    return templates.Instantiate(name, parent);
}

// Relies on DestroyNow taking the child out of its parent at once; with a removal put off to
// later, the count would not fall and the loop would not end.
void ClearChildren(Engine::GameObject& parent) {
    while (parent.ChildCount() > 0) parent.Child(parent.ChildCount() - 1).DestroyNow();
}

void Rebuild(Engine::GameObject& object) {
    if (auto* rect = object.GetComponent<Engine::RectTransform>()) Engine::RebuildNow(*rect);
}

}  // namespace

// --- the selected mail ---------------------------------------------------------------------------------------------

void MailMessageInfoVIew::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_header", _header);
    fields.Link("_content", _content);
    fields.Link("_rewardPart", _rewardPart);
    fields.Link("_rewardContainer", _rewardContainer);
    fields.Link("_claimButton", _claimButton);
    fields.Link("_receivedLabel", _receivedLabel);
    // The three tiles are given by template name and not by link; InitReward creates them through
    // the template library.
    fields.Value("resourceTemplate", _resourceTemplate);
    fields.Value("cardTemplate", _cardTemplate);
    fields.Value("chestTemplate", _chestTemplate);
}

void MailMessageInfoVIew::OnDestroy() { _disposables.Dispose(); }

void MailMessageInfoVIew::Init(std::shared_ptr<MailData> mailData) {
    // Set before anything is drawn, so the answer to a claim for the mail shown earlier no longer
    // matches and leaves the button alone.
    _mailData = std::move(mailData);
    if (!_mailData) return;
    // Showing a mail is what marks it read; one already read skips the update.
    if (!_mailData->read()) _mailManager->UpdateMailReadState(_mailData->id());
    const std::string& lang = _localization->Lang();
    ShowText(*_header, GetTextByLang(&_mailData->subject(), lang));
    ShowText(*_content, GetTextByLang(&_mailData->content(), lang));
    // Hidden first, so that a mail without rewards can leave at the next line without showing the
    // last mail's tiles.
    _rewardPart->SetActive(false);
    if (!CarriesRewards(*_mailData)) return;
    _rewardPart->SetActive(true);
    InitReward(_mailData->rewards());
    // The view is reused from mail to mail. Without the clearing, the third mail with rewards
    // would have three handlers on the button, and one tap would call ClaimReward three times.
    _claimButton->OnClick().Clear();
    _claimButton->OnClick().Add([this] { ClaimReward(); });
    ShowClaimState();
}

void MailMessageInfoVIew::ShowClaimState() {
    // A claim still under way for another mail may have left the button disabled, so it is enabled
    // again for this one.
    _claimButton->SetInteractable(true);
    _claimButton->Object().SetActive(!_mailData->claimed());
    _receivedLabel->SetActive(_mailData->claimed());
}

void MailMessageInfoVIew::InitReward(const std::vector<std::shared_ptr<RewardData>>& rewards) {
    ClearChildren(*_rewardContainer);
    for (const auto& reward : rewards) {
        if (!reward) continue;
        switch (static_cast<RewardType>(reward->rewardType())) {
            case RewardType::Resource:
                // The kind and its content are separate fields; a reward that names a kind but
                // lacks the content adds no tile.
                if (const auto& resource = reward->resourceReward()) {
                    auto& made = Instantiate(*_templates, _container.Get(), _resourceTemplate, *_rewardContainer);
                    made.GetComponent<ResourceView>()->Set(static_cast<ResourceType>(resource->type()),
                                                           static_cast<std::int32_t>(resource->amount()), false);
                }
                break;
            case RewardType::Card:
                if (const auto& card = reward->cardReward()) {
                    auto& made = Instantiate(*_templates, _container.Get(), _cardTemplate, *_rewardContainer);
                    made.GetComponent<EquipmentCardRewardView>()->Init(*card);
                }
                break;
            case RewardType::Chest:
                if (const auto& chest = reward->chestReward()) {
                    auto& made = Instantiate(*_templates, _container.Get(), _chestTemplate, *_rewardContainer);
                    // The chest's view is looked for among the template's children too, while the
                    // other two kinds must have theirs on the root object.
                    made.GetComponentInChildren<ChestIconView>()->Init(*chest);
                }
                break;
            default: break;  // equipment, runes and trophies have no tile here
        }
    }
    // Done once after the loop, so the layout is worked out for the full set of tiles.
    Rebuild(*_rewardContainer);
}

void MailMessageInfoVIew::ClaimReward() {
    if (!_mailData) return;
    // Keeps a second tap from sending the same claim while the first is still unanswered.
    _claimButton->SetInteractable(false);
    // The answer belongs to this mail, even when the player has selected another by the time it comes.
    const auto claimed = _mailData;
    // The server credits the mail's goods as it reads the call, before anything paid for after it is sent.
    auto* handler = _rewardHandler.Get();
    // Must be taken before the call goes out, since it stands for the moment of sending. Without a
    // reward handler it is null, hence the tests below.
    const auto sent = handler ? handler->MarkNow() : nullptr;
    _gameService->ClaimMailReward(claimed->id())
        .Subscribe(
            [this, claimed, sent](const auto& answer) {
                if (answer && answer->result() == 0) {
                    // The mark is handed on to the reward handler in here, so it is closed only
                    // afterwards.
                    OnClaimed(claimed, sent);
                    if (sent) sent->Close();
                    return;
                }
                if (sent) sent->Close();
                Engine::Log::Info("--> ClaimReward Failed!");
                // If the player has moved on, the button belongs to another mail, whose own Init
                // has already set it.
                if (_mailData == claimed) _claimButton->SetInteractable(true);
            },
            [this, claimed](std::exception_ptr) {
                Engine::Log::Info("--> ClaimReward Failed!");
                if (_mailData == claimed) _claimButton->SetInteractable(true);
            })
        .AddTo(_disposables);
}

// Crediting and the claimed state go by the mail passed in, so they happen whichever mail is on
// screen; only the button and the flying icons need it to be the one shown. The state is updated
// before ShowClaimState, which reads it to swap the button for the received label.
void MailMessageInfoVIew::OnClaimed(const std::shared_ptr<MailData>& mail,
                                    const std::shared_ptr<ResourceStock::Mark>& sent) {
    if (auto* handler = _rewardHandler.Get()) handler->RewardHanderAt(mail->rewards(), sent);
    _mailManager->UpdateMailClaimState(mail->id());
    if (_mailData == mail) {
        ShowClaimState();
        FlyRewards();
    }
    if (auto* toasts = _notification.Get()) toasts->MessageKey("reward_received", 2.0f);
}

// The rewards are credited already; their icons only fly to the counters to show where they went.
void MailMessageInfoVIew::FlyRewards() {
    // Without a dialog manager or a flight the icons are simply not shown, which changes nothing
    // in what was credited.
    auto* flight = _dialogManager ? ShowFlightToCounters(*_dialogManager.Get()) : nullptr;
    if (!flight) return;
    for (const auto& reward : _mailData->rewards()) {
        // Only resources fly; cards and chests are passed over.
        if (reward && static_cast<RewardType>(reward->rewardType()) == RewardType::Resource) {
            flight->ShowGetReward(*reward, *_rewardContainer, true, false);
        }
    }
}

// --- one row -------------------------------------------------------------------------------------------------------

void MailListItemView::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_header", _header);
    fields.Link("_sendTime", _sendTime);
    fields.Link("_background", _background);
    fields.Link("_selectedBackground", _selectedBackground);
    fields.Link("_button", _button);
}

void MailListItemView::OnCreate() {
    _button->OnClick().Add([this] { OnClick(); });
}

// Needs a mail that is not null, as its subject and time are read at once. The row starts
// unselected, and InitMailList selects the first one when all are made.
void MailListItemView::Init(std::shared_ptr<MailData> mailData, MailMessageInfoVIew& mailInfoView) {
    _mailData = std::move(mailData);
    _mailInfo = mailInfoView;
    ShowText(*_header, GetTextByLang(&_mailData->subject(), _localization->Lang()));
    _sendTime->SetPlainText(LocalTime(_mailData->sendTime()));
    SetSelected(false);
}

void MailListItemView::OnClick() {
    if (auto* parent = Object().Parent()) {
        for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
            // Every row in the container is set, not just the one lit before, so exactly one ends
            // up selected without anyone keeping track of it. Children that are not rows are
            // skipped.
            if (auto* row = parent->Child(i).GetComponent<MailListItemView>()) row->SetSelected(row == this);
        }
    }
    if (auto* info = _mailInfo.Get()) info->Init(_mailData);
}

void MailListItemView::SetSelected(bool selected) {
    _background->SetActive(!selected);
    _selectedBackground->SetActive(selected);
}

// --- the dialog ----------------------------------------------------------------------------------------------------

void MailDialog::Bind(Engine::Fields& fields) {
    Dialog::Bind(fields);
    fields.Link("_listPanel", _listPanel);
    fields.Link("_listContainer", _listContainer);
    fields.Link("_mailInfo", _mailInfo);
    fields.Link("_noMailText", _noMailText);
    fields.Value("mailItem", _mailItem);
}

void MailDialog::Show() {
    Dialog::Show();
    const bool any = _mailManager->HasMailData();
    _noMailText->SetActive(!any);
    _listPanel->SetActive(any);
    _mailInfo->Object().SetActive(any);
    // Built anew at each opening, from the mails the manager holds by then.
    InitMailList();
}

void MailDialog::InitMailList() {
    // Comes before the test for mails, so that no old rows remain when there are none.
    ClearChildren(*_listContainer);
    const auto* mails = _mailManager->MailData();
    if (!mails) return;
    MailListItemView* first = nullptr;
    for (const auto& mail : *mails) {
        auto& made = Instantiate(*_templates, _container.Get(), _mailItem, *_listContainer);
        auto* row = made.GetComponent<MailListItemView>();
        row->Init(mail, *_mailInfo);
        if (!first) first = row;
    }
    Rebuild(*_listContainer);
    // Waits until all rows exist, so that OnClick finds every sibling. As this is the same path as
    // a tap, opening the dialog also marks the first mail read.
    if (first) first->OnClick();
}

}  // namespace Vorn
