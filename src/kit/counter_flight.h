#pragma once
/// The flight of collected resources and rewards to the home screen's counters. The markers and rooms that collect
/// lie beneath the home screen, so they reach its overlay through this.

#include <cstdint>
#include <string_view>

#include "records/enums.h"

namespace Vorn::Engine {
class GameObject;
}

namespace Vorn {

class DialogManager;
class RewardData;

class ICounterFlight {
public:
    /// The name the overlay is bound under.
    static constexpr std::string_view DialogName = "ResourcesGetDialog";

    virtual ~ICounterFlight() = default;

    /// 3 to 15 icons of the resource fly from `source`; with `addLocalResource` the stock is credited at once. A
    /// resource with no counter flies nothing and credits nothing.
    virtual void ResourceCollected(ResourceType resType, std::int32_t amount, Engine::GameObject& source,
                                   bool addLocalResource, bool isUIObject) = 0;
    /// A granted reward: a resource as above, an item as one icon to the inventory. Items are the caller's to store.
    virtual void ShowGetReward(const RewardData& reward, Engine::GameObject& source, bool isUIObject,
                               bool addLocalResource) = 0;
};

/// The flight shown and ready to fly, or null where the scene has none.
ICounterFlight* ShowFlightToCounters(DialogManager& dialogs);

}  // namespace Vorn
