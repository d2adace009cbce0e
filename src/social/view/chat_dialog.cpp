/*
 * Turns chat lines into rows of two columns and sends what the player types. A sent line goes into
 * the chat manager's collection, and the dialog builds its rows only from additions it observes
 * there, sorting each new line into the global or the clan column. Switching channels just changes
 * which column is seen, so the hidden one keeps filling. The observing begins in OnStart and ends
 * in OnDestroy; lines that were in the collection before get no row.
 */
#include "social/view/chat_dialog.h"

#include <optional>

#include "app/game_info.h"
#include "app/notification_center.h"
#include "castle/rules/game_manager.h"
#include "engine/inject/container.h"
#include "engine/scene/fields.h"
#include "engine/scene/game_object.h"
#include "engine/scene/template_library.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_view.h"
#include "protocol/i_game_service.h"
#include "social/rules/chat_manager.h"
#include "social/rules/clan_manager.h"

namespace Vorn {

// --- one line ------------------------------------------------------------------------------------------------------

void ChatUnit::Bind(Engine::Fields& fields) {
    Component::Bind(fields);
    fields.Link("_name", _name);
    fields.Link("_text", _text);
    fields.Link("_nameButton", _nameButton);
}

void ChatUnit::OnCreate() {
    _nameButton->OnClick().Add([this] { VisitSender(); });
}

void ChatUnit::Init(const ChatMessage& chat) {
    _userId = chat.userid;
    // What players typed is theirs to the letter: a "<color>" in it is text, not a look.
    _name->SetPlainText(chat.name);
    _text->SetPlainText(chat.content);
    // A line without a sender id, or the player's own, gets a name that cannot be tapped.
    _nameButton->SetInteractable(!_userId.empty() && _userId != _gameInfo->UserId.Value());
}

void ChatUnit::VisitSender() {
    auto* game = _gameManager.Get();
    // Checked again at the tap, because the player's id is a live value. Without a game manager
    // the tap does nothing.
    if (!game || _userId.empty() || _userId == _gameInfo->UserId.Value()) return;
    game->Visit(_userId);
}

// --- the dialog ----------------------------------------------------------------------------------------------------

void ChatDialog::Bind(Engine::Fields& fields) {
    Dialog::Bind(fields);
    fields.Link("_globalChat", _global.panel);
    fields.Link("_globalChatContent", _global.content);
    fields.Link("_globalScroll", _global.scroll);
    fields.Link("_leagueChat", _league.panel);
    fields.Link("_leagueChatContent", _league.content);
    fields.Link("_leagueScroll", _league.scroll);
    fields.Link("_globalToggle", _globalToggle);
    fields.Link("_leagueToggle", _leagueToggle);
    fields.Link("_inputField", _inputField);
    fields.Link("_sendButton", _sendButton);
    // A value and not a link: the name of the row template that AddRow instantiates.
    fields.Value("ChatUnit", _chatUnit);
}

void ChatDialog::OnCreate() {
    Dialog::OnCreate();
    // The length is limited only here, by the input field; SendTalk itself checks for an empty
    // line alone.
    _inputField->SetCharacterLimit(MaxChatLength);
}

void ChatDialog::OnStart() {
    _globalToggle->OnValueChanged().Add([this](bool on) {
        // The toggle that goes off reports as well, so only the one going on acts. The input is
        // emptied, and a half-typed line does not carry over into the other channel.
        if (!on) return;
        ShowGlobalChat();
        _inputField->SetText("");
    });
    _leagueToggle->OnValueChanged().Add([this](bool on) {
        if (!on) return;
        ShowLeagueChat();
        _inputField->SetText("");
    });
    _sendButton->OnClick().Add([this] { SendTalk(); });
    _chatManager->ChatMessageCollection.ObserveAdd()
        .Subscribe([this](const Engine::CollectionAddEvent<ChatMessage>&) { ChatClassify(); })
        .AddTo(_disposables);
}

void ChatDialog::OnDestroy() {
    // The subscription's callback holds this dialog, so it has to end before the dialog is taken
    // down.
    _disposables.Dispose();
    Dialog::OnDestroy();
}

void ChatDialog::Show() {
    Dialog::Show();
    // The toggle handlers run only on a change, so opening has to read the toggle's present state.
    if (_globalToggle->IsOn()) {
        ShowGlobalChat();
    } else {
        ShowLeagueChat();
    }
}

void ChatDialog::ShowGlobalChat() { ShowChannel(false); }
void ChatDialog::ShowLeagueChat() { ShowChannel(true); }

void ChatDialog::ShowChannel(bool league) {
    _global.panel->SetActive(!league);
    _league.panel->SetActive(league);
}

void ChatDialog::SendTalk() {
    const bool inClan = _leagueToggle->IsOn();
    // This test comes before the one for empty text: without a clan, even an empty clan line is
    // answered with "chat_tips_1".
    if (inClan && !_clanManager->ClanData()) {
        Toast("chat_tips_1");
        _inputField->SetText("");
        return;
    }
    const std::string text = _inputField->Text();
    if (text.empty()) return Toast("chat_tips_2");
    _gameService->SendChat(text, inClan);
    const auto& info = *_gameInfo;
    // No row is built here: the addition triggers ChatClassify through the subscription, without
    // waiting for the server. The values are matched to the members of ChatMessage by position.
    _chatManager->ChatMessageCollection.Add({text, info.UserId.Value(), info.UserName.Value(), inClan, true});
    _inputField->SetText("");
}

void ChatDialog::ChatClassify() {
    const auto& lines = _chatManager->ChatMessageCollection;
    if (lines.Count() == 0) return;
    // The event's own value is not used, so this must run once for each addition, while the new
    // line is still the last one.
    const ChatMessage& last = lines[lines.Count() - 1];
    if (last.InClanChannel()) {
        AddLeagueChat(last);
    } else {
        AddGlobalChat(last);
    }
}

void ChatDialog::AddGlobalChat(const ChatMessage& chatMessage) { AddRow(_global, chatMessage); }
void ChatDialog::AddLeagueChat(const ChatMessage& chatMessage) { AddRow(_league, chatMessage); }

void ChatDialog::AddRow(Channel& channel, const ChatMessage& chatMessage) {
    // The oldest rows go at once, not at the frame's end: a burst of lines in one frame would otherwise count the
    // rows on their way out and leave more than the channel shows.
    while (channel.rows.size() >= MaxRows) {
        // A row's object may be gone already; its place is given up either way. With 20 rows held,
        // one goes, 19 stay and the new one makes 20 again.
        if (auto* oldest = channel.rows.front().Get()) oldest->DestroyNow();
        channel.rows.pop_front();
    }
    // The scope lasts until the function returns, so it covers Instantiate: the new row's injected
    // members must be there when Init reads the player's id.
    std::optional<Engine::InjectionScope> scope;
    if (auto* container = _container.Get()) scope.emplace(*container);
    Engine::GameObject& row = _templates->Instantiate(_chatUnit, *channel.content);
    if (auto* unit = row.GetComponent<ChatUnit>()) unit->Init(chatMessage);
    channel.rows.push_back(Engine::Ref<Engine::GameObject>(row));
    // The layout is rebuilt before scrolling, so that the bottom is measured with the new row in
    // it.
    if (auto* rect = channel.content->GetComponent<Engine::RectTransform>()) Engine::RebuildNow(*rect);
    // The newest line is the one to read: the column keeps to its bottom.
    channel.scroll->SetVerticalNormalizedPosition(0.0f);
}

void ChatDialog::Toast(std::string_view key) {
    if (auto* toasts = _notification.Get()) toasts->MessageKey(key);
}

}  // namespace Vorn
