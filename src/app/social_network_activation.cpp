/*
 * Runs one activation from the constructor and one per return from a pause; both go through
 * Activate, and OnInitialized finishes the work whether the network was ready or had to be
 * initialised first.
 */
#include "app/social_network_activation.h"

#include <string>

#include "app/game_info.h"
#include "engine/core/log.h"
#include "engine/input/input.h"
#include "engine/platform/social_network.h"

namespace Vorn {

SocialNetworkActivation::SocialNetworkActivation(Engine::SocialNetwork& social, GameInfo& player, Engine::Input* input)
    : social(social), player(player), input(input) {
    if (input) {
        pauseListener = input->AddPauseListener([this](bool paused) {
            if (!paused) Activate();
        });
    }
    Activate();
}

SocialNetworkActivation::~SocialNetworkActivation() {
    if (input) input->RemovePauseListener(pauseListener);
}

void SocialNetworkActivation::Activate() {
    if (social.IsInitialized()) {
        OnInitialized();
        return;
    }
    Engine::Log::Info("--> Initialising the social network");
    // The callback holds a weak pointer, so an answer that comes after destruction finds nothing
    // to lock and does nothing.
    social.Initialize([weak = std::weak_ptr(alive)] {
        if (auto self = weak.lock()) (*self)->OnInitialized();
    });
}

void SocialNetworkActivation::OnInitialized() {
    // The callback carries no result, so success is asked for here.
    if (!social.IsInitialized()) {
        Engine::Log::Warning("--> The social network could not be initialised");
        return;
    }
    Engine::Log::Info("--> The social network is initialised");
    const std::string account = social.AccountId();
    // An empty account leaves the stored id alone, and an unchanged one is not set again.
    if (!account.empty() && account != player.FacebookId.Value()) player.FacebookId.SetValue(account);
    social.ActivateApp();
}

}  // namespace Vorn
