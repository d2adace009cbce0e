#include "social/rules/clan_message_handler.h"

#include <array>

#include "app/game_info.h"
#include "castle/rules/resource_manager.h"
#include "engine/core/log.h"
#include "records/clan_message.h"
#include "social/rules/clan_manager.h"

namespace Vorn {

namespace {

/// Whose name a notice shows and whether it names the role that the message carries.
enum class Named { Sender, Receiver };

struct MessageKind {
    ClanMessageType type;
    const char* key;
    Named named;
    bool withRole;
};

constexpr std::array<MessageKind, 7> Kinds{{
    {ClanMessageType::Join, "message_joined_clan", Named::Receiver, true},
    {ClanMessageType::Request, "message_request_resource", Named::Sender, false},
    {ClanMessageType::Donate, "message_donate_resource", Named::Sender, false},
    {ClanMessageType::PromoteRank, "message_promote_rank", Named::Receiver, true},
    {ClanMessageType::DemoteRank, "message_demote_rank", Named::Receiver, true},
    {ClanMessageType::Kick, "message_clan_kick", Named::Receiver, false},
    {ClanMessageType::LeaveClan, "message_leave_clan", Named::Sender, false},
}};

constexpr std::array<const char*, 4> RoleKeys{"clanrole_leader", "clanrole_deputy_leader", "clanrole_officer",
                                              "clanrole_soldier"};

}  // namespace

std::string_view ClanRoleKey(std::int64_t role) {
    if (role < 1 || role > static_cast<std::int64_t>(RoleKeys.size())) return {};
    return RoleKeys[static_cast<std::size_t>(role - 1)];
}

std::optional<ClanNotice> ClanMessageHandler::ClanMessageCallback(const ClanSendMessage::request& request) {
    const auto& message = request.message();
    if (!message) return std::nullopt;
    Engine::Log::Info(">>>>>>>>>>>> ClanSendMessage msg:{}", message->msgContent());

    const auto kind = std::find_if(Kinds.begin(), Kinds.end(), [&](const MessageKind& each) {
        return static_cast<std::int64_t>(each.type) == message->msgType();
    });
    if (kind == Kinds.end()) return std::nullopt;

    const std::string& me = _gameInfo->UserId.Value();
    // A donation is told to the whole clan at times; only the player it was given to has the stock to credit.
    if (kind->type == ClanMessageType::Donate && message->toUserId() == me) {
        _resourceManager->Stock().AddResource(static_cast<ResourceType>(message->resourceType()),
                                              message->donateAmount());
    }
    if (kind->type == ClanMessageType::Kick && message->toUserId() == me) _clanManager->ForgetClan();
    // The player's own donation still changes the request it went to, so a donation always reloads.
    if (kind->type == ClanMessageType::Donate || message->fromUserId() != me) _clanManager->RefreshClanData(nullptr);

    ClanNotice notice{kind->key, kind->named == Named::Sender ? message->fromUserName() : message->toUserName(),
                      std::nullopt};
    if (kind->withRole && !ClanRoleKey(message->clanRole()).empty()) {
        notice.role = static_cast<ClanRole>(message->clanRole());
    }
    return notice;
}

}  // namespace Vorn
