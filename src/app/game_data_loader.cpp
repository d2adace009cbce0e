/*
 * Fetches the player's game data as one step of the start-up chain and spreads it to the game
 * clock, the data member and the player; an unusable answer or a failed request ends the stream
 * with an error.
 */
#include "app/game_data_loader.h"

#include <stdexcept>

#include "app/game_info.h"
#include "app/game_time.h"
#include "engine/core/log.h"
#include "protocol/i_game_service.h"
#include "records/game_data.h"
#include "records/player.h"

namespace Vorn {

Engine::Observable<bool> GameDataLoader::Load() {
    // The request goes out on subscription, not when Load is called.
    return Engine::Observable<bool>([this](const Engine::Observer<bool>& observer) {
        return gameService.GetGameData().Subscribe(
            [this, observer](const std::shared_ptr<GetGameData::response>& response) {
                auto record = response ? response->gameData() : nullptr;
                // Without the record, or without the player it belongs to, nothing after this step could run.
                if (!record || !record->player()) {
                    Engine::Log::Info("GameDataLoader: the answer holds no game data of a player");
                    observer.OnError(std::make_exception_ptr(
                        std::runtime_error("The game data answer holds no game data of a player.")));
                    return;
                }
                // The time and the record are set before OnDataLoaded, so whatever that call runs
                // already finds both in place.
                gameTime.Set(record->time());
                data = record;
                player.OnDataLoaded(*record);
                Engine::Log::Info("GameDataLoader: the game data of {} is in", record->player()->id());
                // Must stay last, since a true answer can start the next loader from within this
                // call.
                observer.OnNext(true);
                observer.OnCompleted();
            },
            [observer](std::exception_ptr error) { observer.OnError(error); });
    });
}

}  // namespace Vorn
