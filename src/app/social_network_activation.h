#pragma once
/// Brings the social network up when the app starts and each time it comes back from a pause, keeps the account it
/// is logged in with as the player's social id (`GameInfo::FacebookId`, which is stored on the device), and tells the
/// network that the app is in front again.

#include <memory>

namespace Vorn::Engine {
class Input;
class SocialNetwork;
}  // namespace Vorn::Engine

namespace Vorn {

class GameInfo;

class SocialNetworkActivation {
public:
    /// Activates at once; with `input`, again whenever the app returns from a pause. All three must outlive this.
    SocialNetworkActivation(Engine::SocialNetwork& social, GameInfo& player, Engine::Input* input);
    ~SocialNetworkActivation();
    SocialNetworkActivation(const SocialNetworkActivation&) = delete;
    SocialNetworkActivation& operator=(const SocialNetworkActivation&) = delete;

    /// Initialises the network when it is not yet, then takes its account and reports the activation.
    void Activate();

private:
    void OnInitialized();

    Engine::SocialNetwork& social;
    GameInfo& player;
    Engine::Input* input;
    int pauseListener = -1;
    // The network may answer after this is gone.
    std::shared_ptr<SocialNetworkActivation*> alive = std::make_shared<SocialNetworkActivation*>(this);
};

}  // namespace Vorn
