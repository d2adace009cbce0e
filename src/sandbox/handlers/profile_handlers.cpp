// The player's own profile: the name, the link to a social network account and the feedback reward.

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "home_ui/rules/home_screen_rules.h"
#include "protocol/messages/feedback.h"
#include "protocol/messages/set_player_name.h"
#include "protocol/messages/update_facebook_id.h"
#include "records/enums.h"
#include "records/game_data.h"
#include "records/game_resource.h"
#include "records/player.h"
#include "sandbox/handlers.h"
#include "sandbox/store.h"

namespace Vorn::Sandbox {

namespace {

/// Which account a social network id belongs to; the first account to claim an id keeps it.
constexpr const char* SocialLinkKind = "social_link";

std::shared_ptr<GameData> OwnGameData(CallContext& context) {
    auto gameData = context.LoadGameData(context.userId);
    if (!gameData) throw std::runtime_error("No account " + context.userId);
    return gameData;
}

void AddDiamonds(GameData& gameData, std::int64_t amount) {
    auto& resources = gameData.mutable_resource();
    const auto found = std::find_if(resources.begin(), resources.end(), [](const auto& entry) {
        return entry && entry->ResourceType() == ResourceType::Diamond;
    });
    auto entry = found != resources.end() ? *found : resources.emplace_back(MakeResource(ResourceType::Diamond, 0));
    entry->set_amount(entry->amount() + amount);
}

}  // namespace

void AddProfileHandlers(Handlers& handlers) {
    // One way: a name the client's own rule would refuse is dropped, and the stored one stays.
    handlers.Add<SetPlayerName>([](CallContext& context, const SetPlayerName::request& request) {
        const auto check = HomeScreenRules::CheckPlayerName(request.name());
        if (!check.Accepted()) return std::shared_ptr<Wire::Record>();
        auto gameData = OwnGameData(context);
        auto player = gameData->player() ? gameData->player() : std::make_shared<Player>();
        player->set_id(context.userId);
        player->set_name(check.name);
        gameData->set_player(player);
        context.SaveGameData(*gameData);
        return std::shared_ptr<Wire::Record>();
    });

    // The id names the account that owns it: the caller's own, or another that claimed it first.
    handlers.Add<UpdateFacebookId>([](CallContext& context, const UpdateFacebookId::request& request) {
        auto response = std::make_shared<UpdateFacebookId::response>();
        if (request.facebookId().empty()) return response;
        const std::string key = request.facebookId();
        if (const auto owner = context.store.LoadRecord(SocialLinkKind, key)) {
            response->set_switchUserId(std::string(owner->begin(), owner->end()));
            return response;
        }
        context.store.SaveRecord(SocialLinkKind, key,
                                 std::vector<std::uint8_t>(context.userId.begin(), context.userId.end()));
        response->set_switchUserId(context.userId);
        return response;
    });

    // The reward waits in the game state and is paid once: the first call takes it, later ones find 0.
    handlers.Add<Feedback>([](CallContext& context, const Feedback::request&) {
        auto gameData = OwnGameData(context);
        const std::int64_t reward =
            std::max<std::int64_t>(gameData->HasFeedbackReward() ? gameData->feedbackReward() : 0, 0);
        auto response = std::make_shared<Feedback::response>();
        response->set_reward(reward);
        if (reward > 0) AddDiamonds(*gameData, reward);
        gameData->set_feedbackReward(0);
        context.SaveGameData(*gameData);
        return response;
    });
}

}  // namespace Vorn::Sandbox
