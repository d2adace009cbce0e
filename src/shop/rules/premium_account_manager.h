#pragma once
/// Whether the player is premium now, and the extension of the period when a purchase delivers premium days. It
/// keeps nothing of its own: every answer is read from the loaded game data and the server's clock at the moment of
/// the call, so a reload brings the server's end time without a reset.

#include <cstdint>

#include "castle/rules/room_hooks.h"
#include "engine/inject/inject.h"

namespace Vorn {

class GameDataLoader;
class GameTime;

class PremiumAccountManager final : public IPremiumStatus {
public:
    bool IsPremium() const override;
    /// Adds the days after the current end while premium, else from now. Logs and changes nothing without game data.
    void SetPremium(std::int64_t days);
    /// Seconds of premium left; 0 when not premium.
    std::int64_t GetLeftTime() const;

private:
    std::int64_t Now() const;

    Engine::InjectOptional<GameDataLoader> _gameData;
    Engine::Inject<GameTime> _gameTime;
};

}  // namespace Vorn
