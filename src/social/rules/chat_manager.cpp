/*
 * Turns each chat push from the server into a line added to ChatMessageCollection, copying the
 * clan flag together with whether it was sent; a null push adds nothing.
 */
#include "social/rules/chat_manager.h"

#include "protocol/i_game_service.h"

namespace Vorn {

void ChatManager::Initialize(Engine::CompositeDisposable& disposables) {
    _gameService->OnServerRequest<OnPlayerChat::request>()
        .Subscribe([this](const std::shared_ptr<OnPlayerChat::request>& push) {
            if (push) OnPlayerChatCollector(*push);
        })
        .AddTo(disposables);
}

void ChatManager::OnPlayerChatCollector(const OnPlayerChat::request& request) {
    ChatMessageCollection.Add(
        {request.content(), request.userid(), request.name(), request.inClan(), request.HasInClan()});
}

}  // namespace Vorn
