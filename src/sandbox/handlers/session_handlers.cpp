/*
 * Registers the answers to the calls that surround play: server settings, the caller's own
 * account, another player's account, the version check, device reports and the heartbeat. Accounts
 * are loaded through the context and stamped with its current time before they are sent, while
 * device reports go to the store as encoded requests.
 */
#include "protocol/game_version.h"
#include "protocol/messages/check_version.h"
#include "protocol/messages/get_game_data.h"
#include "protocol/messages/get_server_config.h"
#include "protocol/messages/get_user_data.h"
#include "protocol/messages/heartbeat.h"
#include "protocol/messages/update_client_local_info.h"
#include "protocol/messages/update_fcm_registration_token.h"
#include "records/enums.h"
#include "records/game_data.h"
#include "sandbox/handlers.h"
#include "sandbox/store.h"

namespace Vorn::Sandbox {

void AddSessionHandlers(Handlers& handlers) {
    handlers.Add<GetServerConfig>([](CallContext& context, const GetServerConfig::request&) {
        auto response = std::make_shared<GetServerConfig::response>();
        response->set_serverConfig(context.content.serverConfig);
        return response;
    });

    handlers.Add<GetGameData>([](CallContext& context, const GetGameData::request&) {
        auto gameData = context.LoadGameData(context.userId);
        // A caller without an account ends in an exception, while GetUserData reports an unknown
        // id as a normal result.
        if (!gameData) throw std::runtime_error("No account " + context.userId);
        // The flag is for the client's first look at the account; what is stored never carries it.
        gameData->set_time(context.now);
        gameData->set_newAccount(context.store.MarkLoaded(context.userId));
        // Counted only once the account is found. OnProcessPurchase compares load numbers when a
        // receipt comes back: if 4 was noted at the grant, a game on load 5 already holds the
        // goods, while one on load 4 may still be handed them.
        context.CountLoad();
        auto response = std::make_shared<GetGameData::response>();
        response->set_gameData(gameData);
        return response;
    });

    handlers.Add<GetUserData>([](CallContext& context, const GetUserData::request& request) {
        auto response = std::make_shared<GetUserData::response>();
        // Looking at an account this way neither marks it as loaded nor counts a load, so its
        // owner's new-account flag is unaffected.
        auto other = context.LoadGameData(request.userId());
        if (!other) {
            response->set_result(static_cast<std::int64_t>(RpcResponse::NotFound));
            return response;
        }
        other->set_time(context.now);
        response->set_result(static_cast<std::int64_t>(RpcResponse::OK));
        response->set_userData(other);
        return response;
    });

    handlers.Add<CheckVersion>([](CallContext& context, const CheckVersion::request&) {
        auto response = std::make_shared<CheckVersion::response>();
        response->set_needUpdate(context.updateRequired);
        // With no version configured, the answer is the one this program was built with.
        // needUpdate is set separately and does not come from comparing versions.
        response->set_latestVersion(context.latestVersion.empty() ? std::string(GameVersion::VersionFull)
                                                                  : context.latestVersion);
        return response;
    });

    // What a device says of itself is kept with the account, the latest word of each kind, as a server keeps it for
    // its notices and their hours. Neither is answered.
    handlers.Add<UpdateFCMRegistrationToken>(
        [](CallContext& context, const UpdateFCMRegistrationToken::request& request) {
            context.store.SaveRecord("push_token", context.userId, request.EncodeToBytes());
            return std::shared_ptr<Wire::Record>();
        });
    handlers.Add<UpdateClientLocalInfo>([](CallContext& context, const UpdateClientLocalInfo::request& request) {
        context.store.SaveRecord("device_locale", context.userId, request.EncodeToBytes());
        return std::shared_ptr<Wire::Record>();
    });

    // Echoes both values unchanged and touches neither the account nor the store.
    handlers.Add<heartbeat>([](CallContext&, const heartbeat::request& request) {
        auto response = std::make_shared<heartbeat::response>();
        response->set_beat(request.beat());
        response->set_interval(request.interval());
        return response;
    });
}

}  // namespace Vorn::Sandbox
