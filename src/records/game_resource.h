#pragma once
/// An amount of one resource: the unit of every cost, stock entry and resource reward.

#include <cstdint>
#include <memory>
#include <vector>

#include "records/enums.h"
#include "records/generated/game_resource.h"

namespace Vorn {

class GameResource : public Generated::GameResource {
public:
    using Generated::GameResource::GameResource;

    Vorn::ResourceType ResourceType() const { return static_cast<Vorn::ResourceType>(type()); }
    /// The amount cut to 32 bits.
    std::int32_t Amount() const { return static_cast<std::int32_t>(amount()); }
};

/// A price, or any list of amounts paid or granted together.
using Costs = std::vector<std::shared_ptr<GameResource>>;

/// A new record of `amount` of `type`.
inline std::shared_ptr<GameResource> MakeResource(ResourceType type, std::int64_t amount) {
    auto resource = std::make_shared<GameResource>();
    resource->set_type(static_cast<std::int64_t>(type));
    resource->set_amount(amount);
    return resource;
}

}  // namespace Vorn
