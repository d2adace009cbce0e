#pragma once
/// The chat: a global channel and the clan's, each a column of the newest 20 lines, and the line being typed. The
/// dialog shows only what was said since it first opened in this scene; its channels start empty at every scene
/// change. A line's texts are the sender's own and are shown as plain text. A tap on another player's name visits
/// that player's castle. Main thread only.

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>

#include "app/dialog.h"
#include "engine/core/ref.h"
#include "engine/inject/inject.h"
#include "engine/reactive/disposable.h"
#include "engine/scene/component.h"

namespace Vorn::Engine {
class Button;
class Container;
class GameObject;
class InputField;
class Label;
class ScrollView;
class TemplateLibrary;
class Toggle;
}  // namespace Vorn::Engine

namespace Vorn {

class ChatManager;
class ClanManager;
class GameInfo;
class GameManager;
class IGameService;
class NotificationCenter;
struct ChatMessage;

/// One line: who said it and what.
class ChatUnit : public Engine::Component {
public:
    void Bind(Engine::Fields& fields) override;
    void Init(const ChatMessage& chat);
    const std::string& UserId() const { return _userId; }

protected:
    void OnCreate() override;

private:
    void VisitSender();

    Engine::Ref<Engine::Label> _name, _text;
    Engine::Ref<Engine::Button> _nameButton;
    std::string _userId;
    Engine::InjectOptional<GameManager> _gameManager;
    Engine::Inject<GameInfo> _gameInfo;
};

class ChatDialog : public Dialog {
public:
    static constexpr std::string_view DialogName = "ChatDialog";
    /// The most lines a channel shows; an older one goes as a new one comes.
    static constexpr std::size_t MaxRows = 20;

    void Bind(Engine::Fields& fields) override;
    /// The channel whose toggle is on.
    void Show() override;
    void ShowGlobalChat();
    void ShowLeagueChat();
    /// Sends the typed line to the channel whose toggle is on, and shows it at once; a clan line without a clan, or
    /// an empty line, is refused with a toast and nothing is sent.
    void SendTalk();
    /// Rows the newest line of the chat in its channel.
    void ChatClassify();
    void AddGlobalChat(const ChatMessage& chatMessage);
    void AddLeagueChat(const ChatMessage& chatMessage);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    /// A channel's column and the rows it shows, oldest first.
    struct Channel {
        Engine::Ref<Engine::GameObject> panel, content;
        Engine::Ref<Engine::ScrollView> scroll;
        std::deque<Engine::Ref<Engine::GameObject>> rows;
    };
    void AddRow(Channel& channel, const ChatMessage& chatMessage);
    void ShowChannel(bool league);
    void Toast(std::string_view key);

    Channel _global, _league;
    Engine::Ref<Engine::Toggle> _globalToggle, _leagueToggle;
    Engine::Ref<Engine::InputField> _inputField;
    Engine::Ref<Engine::Button> _sendButton;
    std::string _chatUnit = "social/chat_unit";
    Engine::CompositeDisposable _disposables;

    Engine::Inject<ChatManager> _chatManager;
    Engine::Inject<ClanManager> _clanManager;
    Engine::Inject<IGameService> _gameService;
    Engine::Inject<GameInfo> _gameInfo;
    Engine::Inject<Engine::TemplateLibrary> _templates;
    Engine::InjectOptional<Engine::Container> _container;
    Engine::InjectOptional<NotificationCenter> _notification;
};

}  // namespace Vorn
