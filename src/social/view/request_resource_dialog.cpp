/*
 * Shows the clan's resource requests, sends new ones and sends donations. The request dialog
 * rebuilds its rows from the clan manager's record when it is shown, when that record is replaced,
 * and after an accepted donation or request. A row passes its tap back to the dialog, which makes
 * the call under one lock. The confirmation needs SetRoom before it is shown, keeps the picked
 * option, and on the server's yes writes the new list into the clan record before it has the
 * request dialog refresh. Pending answers are dropped on destroy, because their callbacks use
 * `this`.
 */
#include "social/view/request_resource_dialog.h"

#include <fmt/core.h>

#include "app/dialog_manager.h"
#include "app/events.h"
#include "app/game_data_loader.h"
#include "app/game_info.h"
#include "app/game_time.h"
#include "app/localized_label.h"
#include "app/notification_center.h"
#include "app/publisher.h"
#include "app/server_config_manager.h"
#include "app/settings.h"
#include "castle/rules/resource_manager.h"
#include "engine/inject/container.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template_library.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "kit/room_view.h"
#include "protocol/i_game_service.h"
#include "records/clan_data.h"
#include "records/clan_resource_request.h"
#include "records/game_data.h"
#include "records/room_data.h"
#include "records/server_room_config.h"
#include "social/rules/clan_manager.h"
#include "social/rules/clan_rules.h"

namespace Vorn {

namespace {

bool Ok(std::int64_t result) { return result == static_cast<std::int64_t>(RpcResponse::OK); }

std::string AmountText(const ClanResourceRequest& request) {
    return fmt::format("{} / {}", request.donatedAmount(), request.requestAmount());
}

void SetIcon(Engine::UiImage& image, SpriteSettings* sprites, std::int64_t type) {
    // Sprites are an optional injection; without them the image keeps what it already shows.
    if (sprites) image.SetSprite(sprites->GetResourceIconSprite(static_cast<ResourceType>(type)));
}

}  // namespace

// --- The bar's button ----------------------------------------------------------------------------------------------

bool ResourceRequestButton::WillShowOnRoomSelected(RoomView&, bool isUpgrading, bool) {
    return !isUpgrading && _clanManager->ClanData() != nullptr;
}

// --- One option of the confirmation --------------------------------------------------------------------------------

void RequestResourceIconComponent::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("SelectedBackground", SelectedBackground);
    fields.Link("ResourceIcon", ResourceIcon);
}

void RequestResourceIconComponent::OnPointerClick(const Engine::PointerEvent&) {
    // Empty until the confirmation's Show assigns it, and calling an empty std::function throws.
    if (OnClick) OnClick();
}

void RequestResourceIconComponent::SetSelected(bool on) { SelectedBackground->SetActive(on); }

// --- One request ---------------------------------------------------------------------------------------------------

void RequestResourceItem::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_userName", _userName);
    fields.Link("_amountText", _amountText);
    fields.Link("_donateAmount", _donateAmount);
    fields.Link("_resourceIcon", _resourceIcon);
    fields.Link("_progress", _progress);
    fields.Link("_donateButton", _donateButton);
}

void RequestResourceItem::Init(std::shared_ptr<ClanResourceRequest> request, RequestResourceDialog& requestDialog) {
    // Only stores the two. InitUI has to follow, since it draws from the request and takes the
    // sprites from the dialog.
    _request = std::move(request);
    _requestDialog = Engine::Ref<RequestResourceDialog>(&requestDialog);
}

void RequestResourceItem::InitUI() {
    if (!_request) return;
    _userName->SetPlainText(_request->userName());
    if (auto* dialog = _requestDialog.Get()) SetIcon(*_resourceIcon, dialog->_sprites.Get(), _request->resourceType());
    _amountText->SetText(AmountText(*_request));
    _progress->SetFillAmount(ClanRules::RequestProgress(_request->donatedAmount(), _request->requestAmount()));
    const bool may = ClanRules::MayDonate(*_request, _gameInfo->UserId.Value());
    _donateButton->Object().SetActive(may);
    // Cleared before the early return and before Add: a second InitUI leaves one handler, so one
    // tap gives one donation, and a row that may not donate keeps none.
    _donateButton->OnClick().Clear();
    if (!may) return;
    _donateAmount->SetText(std::to_string(_request->donatedAmountEachTime()));
    _donateButton->OnClick().Add([this] { Donate(); });
}

void RequestResourceItem::Donate() {
    // The dialog makes the call, because its lock has to cover every row and its subscriptions
    // outlive a row that a refresh removes.
    if (auto* dialog = _requestDialog.Get(); dialog && _request) dialog->Donate(_request, *_donateButton);
}

// --- The request dialog --------------------------------------------------------------------------------------------

void RequestResourceDialog::Bind(Engine::Fields& fields) {
    RoomDialogBase::Bind(fields);
    fields.Link("_clanName", _clanName);
    fields.Link("_requestButton", _requestButton);
    fields.Link("_myRequestPanel", _myRequestPanel);
    fields.Link("_myResourceIcon", _myResourceIcon);
    fields.Link("_myAmountText", _myAmountText);
    fields.Link("_myProgress", _myProgress);
    fields.Link("_countdown", _countdown);
    fields.Link("_rowTemplate", _rowTemplate);
    fields.Link("_rowContainer", _rowContainer);
}

void RequestResourceDialog::OnCreate() {
    RoomDialogBase::OnCreate();
    // The template is only a pattern for AddRow and is not to be seen as a row itself.
    _rowTemplate->SetActive(false);
    _requestButton->OnClick().Clear();
    _requestButton->OnClick().Add([this] { RequestResource(); });
    _gameTime->Watch().Subscribe([this](std::int64_t t) { OnSecond(t); }).AddTo(_disposables);
}

void RequestResourceDialog::OnDestroy() {
    _disposables.Clear();
    _calls.Clear();
    RoomDialogBase::OnDestroy();
}

void RequestResourceDialog::OnUpdate() {
    const auto& clan = _clanManager->ClanData();
    // Compares pointers, not contents. A new clan object triggers the refresh, but set_requests on
    // the same object does not, so the code that writes a new list also has to refresh the rows
    // itself.
    if (clan == _seenClan) return;
    // Noted even while the dialog is hidden: the refresh skipped below is made up by Show, which
    // rebuilds both parts.
    _seenClan = clan;
    if (IsHidden() || IsHiding()) return;
    RefreshMyRequestInfo();
    RefreshRequestList();
}

void RequestResourceDialog::Show() {
    RoomDialogBase::Show();
    _publisher->Publish(HighlightResourceEvent{true});
    const auto& clan = _clanManager->ClanData();
    // Keeps the next OnUpdate from rebuilding the same list a second time.
    _seenClan = clan;
    if (clan) _clanName->SetPlainText(clan->name());
    RefreshMyRequestInfo();
    RefreshRequestList();
}

void RequestResourceDialog::OnHideComplete() {
    RoomDialogBase::OnHideComplete();
    _publisher->Publish(HighlightResourceEvent{false});
}

void RequestResourceDialog::RefreshMyRequestInfo() {
    const auto mine = _clanManager->GetMyRequestResourceInfo();
    // The button and the panel are never shown together. A request past its end time that is still
    // in the clan data shows neither.
    _requestButton->Object().SetActive(!mine);
    if (!mine) {
        _myRequestPanel->SetActive(false);
        return;
    }
    _myRequestPanel->SetActive(_gameTime->Time() < mine->requestEndTime());
    SetIcon(*_myResourceIcon, _sprites.Get(), mine->resourceType());
    _myAmountText->SetText(AmountText(*mine));
    _myProgress->SetFillAmount(ClanRules::RequestProgress(mine->donatedAmount(), mine->requestAmount()));
    _countdown->Text().SetTime(std::max<std::int64_t>(0, mine->requestEndTime() - _gameTime->Time()));
}

void RequestResourceDialog::RefreshRequestList() {
    // Rows go first, so that leaving the clan, or a clan with no requests, ends in an empty list
    // and not in the old rows.
    ClearRows(*_rowContainer);
    const auto& clan = _clanManager->ClanData();
    if (!clan || !clan->HasRequests()) return;
    for (const auto& request : clan->requests()) {
        if (!request) continue;
        if (auto* row = AddRow(*_rowTemplate, *_rowContainer).GetComponent<RequestResourceItem>()) {
            row->Init(request, *this);
            row->InitUI();
        }
    }
}

void RequestResourceDialog::OnSecond(std::int64_t t) {
    // The visible panel doubles as the sign that a countdown is running. With an end time of 500,
    // the tick at 499 shows 1, the tick at 500 hides the panel and asks for the clan, and the tick
    // at 501 stops here, so the end is handled once.
    if (!_myRequestPanel->ActiveInHierarchy()) return;
    const auto mine = _clanManager->GetMyRequestResourceInfo();
    if (!mine) return;
    if (t < mine->requestEndTime()) {
        _countdown->Text().SetTime(mine->requestEndTime() - t);
        return;
    }
    _myRequestPanel->SetActive(false);
    const auto& data = _gameDataLoader->Data();
    if (!data || !data->IsInClan()) return;
    _gameService->GetClan(data->clanId())
        .Subscribe([this](const std::shared_ptr<GetClan::response>& answer) {
            if (!answer || !Ok(answer->result())) return;
            _clanManager->RefreshClanData(nullptr);
        })
        .AddTo(_calls);
}

void RequestResourceDialog::RequestResource() {
    auto* confirm = _dialogManager->GetDialog<RequestResourceConfirmDialog>();
    if (!confirm) return;
    // Set before ShowDialog, because the confirmation's Show reads the room to find its options.
    confirm->SetRoom(GetRoomView());
    _dialogManager->ShowDialog(confirm);
}

void RequestResourceDialog::AfterRequestConfirm() {
    _requestButton->Object().SetActive(false);
    RefreshMyRequestInfo();
    RefreshRequestList();
}

void RequestResourceDialog::Toast(std::string_view key) {
    if (auto* toasts = _notification.Get()) toasts->MessageKey(key);
}

void RequestResourceDialog::Donate(const std::shared_ptr<ClanResourceRequest>& request, Engine::Button& button) {
    // One flag for the whole dialog: while any donation is unanswered, taps on the other rows are
    // ignored too.
    if (_donating) return;
    const auto type = static_cast<ResourceType>(request->resourceType());
    const std::int64_t portion = request->donatedAmountEachTime();
    // A shortage is caught before the call: with 80 in stock and a portion of 100, the player gets
    // the message and nothing is sent.
    if (!_resourceManager->Stock().HasEnoughResource(type, portion)) return Toast("not_enough_resource");
    _donating = true;
    // The clan at the time of sending, to compare with the one at the time of the answer. Holding
    // it also keeps its address from being reused, so a new clan cannot pass for this one.
    const auto clan = _clanManager->ClanData();
    // A Ref, because a refresh of the list may destroy the row and its button before the answer
    // comes.
    Engine::Ref<Engine::Button> donate(&button);
    _gameService->ClanDonateResource(request->userId(), request->resourceType(), portion)
        .Subscribe([this, clan, type, portion, donate](const std::shared_ptr<ClanDonateResource::response>& answer) {
            // Released before the result is looked at, so that a refusal lets the player try
            // again.
            _donating = false;
            if (!answer || !Ok(answer->result())) return;
            // The server has taken the portion: the stock follows even when the list has moved on.
            _resourceManager->Stock().ConsumeResource(type, portion);
            if (auto* button = donate.Get()) button->Object().SetActive(false);
            // An answer that comes after a kick, or after a change of clan, belongs to no clan the player has now.
            if (!clan || clan != _clanManager->ClanData()) return;
            clan->set_requests(answer->requests());
            // The list was changed inside the same clan object, which OnUpdate does not notice.
            RefreshRequestList();
        })
        .AddTo(_calls);
}

// --- The confirmation ----------------------------------------------------------------------------------------------

void RequestResourceConfirmDialog::Bind(Engine::Fields& fields) {
    Dialog::Bind(fields);
    fields.Link("_confirmButton", _confirmButton);
    fields.Link("_cancelButton", _cancelButton);
    fields.Link("_amountText", _amountText);
    fields.Link("_iconTemplate", _iconTemplate);
    fields.Link("_iconContainer", _iconContainer);
}

void RequestResourceConfirmDialog::OnCreate() {
    Dialog::OnCreate();
    _confirmButton->OnClick().Clear();
    _confirmButton->OnClick().Add([this] { Confirm(); });
    _cancelButton->OnClick().Clear();
    _cancelButton->OnClick().Add([this] { Cancel(); });
}

void RequestResourceConfirmDialog::OnDestroy() { _calls.Clear(); }

void RequestResourceConfirmDialog::SetRoom(RoomView* room) { roomView = Engine::Ref<RoomView>(room); }

void RequestResourceConfirmDialog::Show() {
    Dialog::Show();
    _amountText->SetText("0");
    // Reset ahead of the early returns, so that a choice from an earlier opening cannot be
    // confirmed for another room.
    selectedResource.reset();
    RoomView* room = roomView.Get();
    if (!room || !room->RoomData()) return;
    const auto config = _configManager->GetClanHallConfig(room->RoomData()->RoomType());
    const auto* options = config ? config->GetRequestResourceInfo(*room->RoomData()) : nullptr;
    if (!options) return;
    // Runs from the end because destroying a child at once shifts the ones after it. With the
    // template at 0 and three old icons, it removes 3, 2 and 1. The test comes before the
    // decrement takes effect, so the unsigned index ends the loop at 0. The template is spared, as
    // the copies below are made from it.
    for (std::size_t i = _iconContainer->ChildCount(); i-- > 0;) {
        Engine::GameObject& child = _iconContainer->Child(i);
        if (&child != &_iconTemplate->Object()) child.DestroyNow();
    }
    _iconTemplate->Object().SetActive(false);
    for (const auto& option : *options) {
        if (!option) continue;
        std::optional<Engine::InjectionScope> scope;
        if (_container) scope.emplace(*_container.Get());
        Engine::GameObject& copy = _templates->Clone(_iconTemplate->Object(), *_iconContainer);
        copy.SetName(ToString(static_cast<ResourceType>(option->resourceType())));
        // The template was just switched off, so its copy has to be switched on.
        copy.SetActive(true);
        auto* icon = copy.GetComponent<RequestResourceIconComponent>();
        if (!icon) continue;
        icon->SetSelected(false);
        SetIcon(*icon->ResourceIcon, _sprites.Get(), option->resourceType());
        // The raw `icon` is fine to capture because the handler is stored in that same icon.
        // `option` is captured as a shared pointer and so stays alive until it is picked.
        icon->OnClick = [this, icon, option] { Select(*icon, option); };
    }
}

void RequestResourceConfirmDialog::Select(RequestResourceIconComponent& icon,
                                          const std::shared_ptr<ServerRoomConfig_ClanHall_RequestResource>& option) {
    // One pass lights the tapped icon and darkens the others, so at most one looks picked, in step
    // with selectedResource.
    for (std::size_t i = 0; i < _iconContainer->ChildCount(); ++i) {
        if (auto* other = _iconContainer->Child(i).GetComponent<RequestResourceIconComponent>()) {
            other->SetSelected(other == &icon);
        }
    }
    _amountText->SetText(std::to_string(option->requestAmount()));
    selectedResource = option;
}

void RequestResourceConfirmDialog::Confirm() {
    // With nothing picked, no call is made and the dialog stays open for a choice.
    if (!selectedResource) {
        if (auto* toasts = _notification.Get()) toasts->MessageKey("please_select_resource");
        return;
    }
    const auto clan = _clanManager->ClanData();
    _gameService
        ->ClanRequestResource(selectedResource->resourceType(), selectedResource->requestAmount(),
                              selectedResource->donatedAmountEachTime())
        .Subscribe([this, clan](const std::shared_ptr<ClanRequestResource::response>& answer) {
            if (!answer || !Ok(answer->result())) return;
            // Has to come before AfterRequestConfirm, which redraws from this record. If the clan
            // was replaced meanwhile, the answer's list is not written, and the dialog redraws
            // from the present clan.
            if (clan && clan == _clanManager->ClanData()) clan->set_requests(answer->requests());
            if (auto* requests = _dialogManager->GetDialog<RequestResourceDialog>()) requests->AfterRequestConfirm();
            // Reached only on success: a refusal returns above and leaves the dialog open with its
            // choice.
            Close();
        })
        .AddTo(_calls);
}

}  // namespace Vorn
