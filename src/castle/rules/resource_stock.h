#pragma once
/// The player's stock of the six resources and the storage capacity of each, as counters that resource bars and
/// buttons watch. Spending, earning and testing go through it; it never talks to the server, which sends the true
/// stock with every full load. Main thread only.

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "engine/reactive/reactive_property.h"
#include "records/enums.h"
#include "records/game_resource.h"
#include "records/room_data.h"

namespace Vorn {

class CastleRules;

class ResourceStock {
    /// One change of one counter, or the place of a mark among them.
    struct Change {
        enum class Kind { Take, TakeToZero, Add, Mark } kind;
        ResourceType type;
        std::int64_t amount;
        /// The capacity that an addition stopped at.
        std::int64_t capacity;
    };
    struct Journal;

public:
    /// Diamonds have no storage limit.
    static constexpr std::int32_t DiamondCapacity = 2147483647;

    /// The moment a call left for the server whose answer may grant resources. The server grants them as it reads
    /// the call, before everything the game spent or earned after sending it; the game learns of them only with the
    /// answer. A gain added at the mark lands where the server counted it, so that a price paid in between is not
    /// taken from a stock that the capacity would otherwise have cut. Held until the answer is handled; a full load
    /// or a reset of the stock ends every mark, and a gain at an ended mark is added as it comes.
    class Mark {
    public:
        ~Mark();
        Mark(const Mark&) = delete;
        Mark& operator=(const Mark&) = delete;
        /// Ends the mark: what came after it is counted as it stands from now on.
        void Close();

    private:
        friend class ResourceStock;
        Mark() = default;
        std::shared_ptr<Journal> journal;
        std::uint64_t era = 0;
        std::list<Change>::iterator at, last;
        std::int32_t capacities[6] = {};
        bool open = false;
    };

    ResourceStock();

    std::int32_t ResourceAmount(ResourceType type) const;
    std::int32_t ResourceCapacity(ResourceType type) const;
    bool ResourceFull(ResourceType type) const;
    /// Negative when the stock lies above the capacity.
    std::int32_t ResourceFreeSpace(ResourceType type) const;
    bool HasEnoughResource(ResourceType type, std::int64_t amount) const;
    /// Every cost is covered; an empty list is.
    bool HasEnoughResources(const Costs& costs) const;
    /// Takes the amount, stopping at 0.
    void ConsumeResource(ResourceType type, std::int64_t amount);
    /// Takes every cost; callers test the list with HasEnoughResources first.
    void ConsumeResources(const Costs& costs);
    /// Adds up to the capacity; a stock loaded above its capacity is cut to it by the next addition.
    void AddResource(ResourceType type, std::int64_t count);
    void AddResources(const Costs& resources);
    /// Marks this moment of the stock; see Mark.
    std::shared_ptr<Mark> MarkNow();
    /// Adds as the server did at the mark: up to the capacity of that moment, with every change since counted after
    /// the gain, in the order they came.
    void AddResourceAt(Mark& mark, ResourceType type, std::int64_t count);

    const Engine::ReactiveProperty<std::int32_t>& Amount(ResourceType type) const;
    const Engine::ReactiveProperty<std::int32_t>& Capacity(ResourceType type) const;

    /// Sums the storage rooms' capacities per resource; a resource without storage gets the configured capacity of
    /// an empty castle. Storage rooms under construction add nothing.
    void RefreshAllResourceCapacity(const CastleRules& rules, const std::vector<std::shared_ptr<RoomData>>& rooms);
    /// Writes each loaded amount into its counter as it stands; types absent from the list keep their value.
    void InitByGameData(const std::vector<std::shared_ptr<GameResource>>& resources);
    /// Every stock and capacity back to 0, the diamonds' capacity to its limit.
    void Reset();

private:
    struct Counters {
        Engine::ReactiveProperty<std::int32_t> amount;
        Engine::ReactiveProperty<std::int32_t> capacity;
    };
    Counters* Find(ResourceType type);
    const Counters* Find(ResourceType type) const;
    void Set(const Engine::ReactiveProperty<std::int32_t>& counter, std::int64_t value);
    /// Applies one change to its counter and keeps it while a mark is open.
    void Apply(const Change& change);
    /// Ends every open mark: the gains still to come are added as they come.
    void EndMarks();
    static std::int32_t After(std::int32_t amount, const Change& change);

    Counters counters[6];
    std::shared_ptr<Journal> journal;
};

/// The diamond price of time and costs: the ceiling of seconds x diamonds per second plus each cost's amount x its
/// diamond rate at the throne level, in single precision; anything above nothing costs at least 1.
std::int32_t CalcDiamondEquivalent(const CastleRules& rules, std::int32_t throneLevel, const Costs* costs,
                                   std::int64_t seconds);

}  // namespace Vorn
