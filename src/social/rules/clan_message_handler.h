#pragma once
/// What a clan message that the server pushes means on the player's own castle: the local change it makes and the
/// notice it shows. The home screen hands each push here while it shows the own castle, and words the notice.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/inject/inject.h"
#include "protocol/messages/clan_send_message.h"
#include "records/enums.h"

namespace Vorn {

class ClanManager;
class GameInfo;
class ResourceManager;

/// A white toast: the text key, filled with a player's name and, where the message has one, the name of a role.
struct ClanNotice {
    std::string key;
    std::string name;
    std::optional<ClanRole> role;

    friend bool operator==(const ClanNotice&, const ClanNotice&) = default;
};

/// The text key of a role's name; empty outside the four roles.
std::string_view ClanRoleKey(std::int64_t role);

class ClanMessageHandler {
public:
    /// Applies one push: a donation is credited when it names the player, a kick of the player ends the clan at once,
    /// and a message from another player reloads the clan. Answers the notice to show, none for chat lines, unknown
    /// kinds and pushes without a message.
    std::optional<ClanNotice> ClanMessageCallback(const ClanSendMessage::request& request);

private:
    Engine::Inject<ClanManager> _clanManager;
    Engine::Inject<GameInfo> _gameInfo;
    Engine::Inject<ResourceManager> _resourceManager;
};

}  // namespace Vorn
