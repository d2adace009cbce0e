#include "castle/rules/resource_stock.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "castle/rules/castle_rules.h"
#include "engine/core/numbers.h"

namespace Vorn {

namespace {

constexpr ResourceType Stored[] = {ResourceType::Gold,   ResourceType::Food, ResourceType::Elixir,
                                   ResourceType::Lumber, ResourceType::Iron, ResourceType::Diamond};

std::int32_t Clamp32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

ResourceStock::ResourceStock() { Reset(); }

ResourceStock::Counters* ResourceStock::Find(ResourceType type) {
    const auto index = static_cast<std::int32_t>(type) - 1;
    return index >= 0 && index < 6 ? &counters[index] : nullptr;
}

const ResourceStock::Counters* ResourceStock::Find(ResourceType type) const {
    return const_cast<ResourceStock*>(this)->Find(type);
}

void ResourceStock::Set(const Engine::ReactiveProperty<std::int32_t>& counter, std::int64_t value) {
    counter.SetValue(Clamp32(value));
}

const Engine::ReactiveProperty<std::int32_t>& ResourceStock::Amount(ResourceType type) const {
    if (const auto* found = Find(type)) return found->amount;
    throw std::out_of_range("no stock of resource " + ToString(type));
}

const Engine::ReactiveProperty<std::int32_t>& ResourceStock::Capacity(ResourceType type) const {
    if (const auto* found = Find(type)) return found->capacity;
    throw std::out_of_range("no capacity of resource " + ToString(type));
}

std::int32_t ResourceStock::ResourceAmount(ResourceType type) const {
    const auto* found = Find(type);
    return found ? found->amount.Value() : 0;
}

std::int32_t ResourceStock::ResourceCapacity(ResourceType type) const {
    const auto* found = Find(type);
    return found ? found->capacity.Value() : 0;
}

bool ResourceStock::ResourceFull(ResourceType type) const { return ResourceAmount(type) >= ResourceCapacity(type); }

std::int32_t ResourceStock::ResourceFreeSpace(ResourceType type) const {
    return Clamp32(std::int64_t{ResourceCapacity(type)} - ResourceAmount(type));
}

bool ResourceStock::HasEnoughResource(ResourceType type, std::int64_t amount) const {
    return ResourceAmount(type) >= amount;
}

bool ResourceStock::HasEnoughResources(const Costs& costs) const {
    return std::all_of(costs.begin(), costs.end(), [this](const auto& cost) {
        return !cost || HasEnoughResource(cost->ResourceType(), cost->amount());
    });
}

void ResourceStock::ConsumeResource(ResourceType type, std::int64_t amount) {
    const auto& counter = Amount(type);
    Set(counter, std::max<std::int64_t>(0, counter.Value() - amount));
}

void ResourceStock::ConsumeResources(const Costs& costs) {
    for (const auto& cost : costs) {
        if (!cost) continue;
        const auto& counter = Amount(cost->ResourceType());
        Set(counter, std::int64_t{counter.Value()} - cost->amount());
    }
}

// The sum is taken in 64 bits: a large reward on a full stock must stop at the capacity, not wrap below zero.
void ResourceStock::AddResource(ResourceType type, std::int64_t count) {
    const auto& counter = Amount(type);
    Set(counter, std::min<std::int64_t>(ResourceCapacity(type), std::int64_t{counter.Value()} + count));
}

void ResourceStock::AddResources(const Costs& resources) {
    for (const auto& resource : resources) {
        if (resource) AddResource(resource->ResourceType(), resource->Amount());
    }
}

void ResourceStock::RefreshAllResourceCapacity(const CastleRules& rules,
                                               const std::vector<std::shared_ptr<RoomData>>& rooms) {
    std::int64_t sums[6] = {};
    for (const auto& room : rooms) {
        const auto* config = room ? rules.GetRoomConfig(room->RoomType()) : nullptr;
        if (!config) continue;
        const auto storage = config->GetStorageRoomCapacity(*room);
        const auto index = static_cast<std::int32_t>(storage.type) - 1;
        if (index >= 0 && index < 5) sums[index] += storage.capacity;
    }
    for (std::int32_t index = 0; index < 5; ++index) {
        const ResourceType type = Stored[index];
        Set(counters[index].capacity, sums[index] != 0 ? sums[index] : rules.GetInitResourceCapacity(type));
    }
}

void ResourceStock::InitByGameData(const std::vector<std::shared_ptr<GameResource>>& resources) {
    for (const auto& resource : resources) {
        if (auto* found = resource ? Find(resource->ResourceType()) : nullptr)
            found->amount.SetValue(resource->Amount());
    }
}

void ResourceStock::Reset() {
    for (const ResourceType type : Stored) {
        Counters& counter = *Find(type);
        counter.amount.SetValue(0);
        counter.capacity.SetValue(type == ResourceType::Diamond ? DiamondCapacity : 0);
    }
}

std::int32_t CalcDiamondEquivalent(const CastleRules& rules, std::int32_t throneLevel, const Costs* costs,
                                   std::int64_t seconds) {
    float price = rules.TimeToDiamond() * static_cast<float>(seconds < 0 ? -seconds : seconds);
    if (costs) {
        for (const auto& cost : *costs) {
            if (!cost) continue;
            price =
                price + rules.ResourceToDiamond(cost->ResourceType(), throneLevel) * static_cast<float>(cost->amount());
        }
    }
    if (price > 0.0f && price < 1.0f) price = 1.0f;
    return Engine::TruncateTo32(std::ceil(price));
}

}  // namespace Vorn
