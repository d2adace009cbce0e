#pragma once
/// Every chat line of the app's run: the lines that the server pushes and the player's own sent lines, in the order
/// they came. The server keeps no history, so a client sees only what was said while it was connected. Lines survive
/// a reload. Main thread only.

#include <string>

#include "app/game_loader.h"
#include "app/initializable_disposable_object.h"
#include "engine/inject/inject.h"
#include "engine/reactive/reactive_collection.h"
#include "protocol/messages/on_player_chat.h"

namespace Vorn {

class IGameService;

/// The most characters a line may have; the server drops a longer one.
inline constexpr int MaxChatLength = 120;

/// One chat line. The texts are as the sender typed them: show them as plain text, never as tags.
struct ChatMessage {
    std::string content;
    std::string userid;
    std::string name;
    /// The line belongs to the clan channel; it counts only where `hasInclan` says the flag was sent.
    bool inclan = false;
    bool hasInclan = false;

    /// The clan channel's lines say so; a line without the flag is global.
    bool InClanChannel() const { return hasInclan && inclan; }
    friend bool operator==(const ChatMessage&, const ChatMessage&) = default;
};

class ChatManager final : public InitializableDisposableObject, public IGameReset {
public:
    void OnPlayerChatCollector(const OnPlayerChat::request& request);
    /// Lines survive a reload.
    void Reset() override {}

    Engine::ReactiveCollection<ChatMessage> ChatMessageCollection;

protected:
    void Initialize(Engine::CompositeDisposable& disposables) override;

private:
    Engine::Inject<IGameService> _gameService;
};

}  // namespace Vorn
