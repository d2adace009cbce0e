/*
 * Keeps an amount and a capacity counter for each of six resources and changes the amounts through
 * small change records. Spending and adding go through Apply, which computes the new amount with
 * After and, while a mark is open, appends the change to a journal. A late gain is inserted into
 * that journal at its mark, and the amount is then recomputed from the journal's base by running
 * After over the changes again. Loading and resetting write the counters directly, so both end the
 * open marks first.
 */
#include "castle/rules/resource_stock.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "castle/rules/castle_rules.h"
#include "engine/core/numbers.h"

namespace Vorn {

namespace {

// Entry i must be the type numbered i + 1, since the capacity refresh pairs Stored[i] with
// counters[i] while Find computes the index from the type. Diamond stays last so that loops to 5
// leave it out.
constexpr ResourceType Stored[] = {ResourceType::Gold,   ResourceType::Food, ResourceType::Elixir,
                                   ResourceType::Lumber, ResourceType::Iron, ResourceType::Diamond};

std::int32_t Clamp32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

/// The changes since the first of the marks that are open, from the amounts of that moment.
struct ResourceStock::Journal {
    /// Counts the resets of the stock; a mark of an earlier one has ended.
    std::uint64_t era = 0;
    // Amounts when the first open mark was made. Replays start here, so this must not change while
    // a mark is open.
    std::int32_t base[6] = {};
    std::list<Change> changes;
    int open = 0;
};

ResourceStock::Mark::~Mark() { Close(); }

void ResourceStock::Mark::Close() {
    if (!open) return;
    open = false;
    // After a load or reset the journal's list has been cleared and the iterator points at
    // nothing, so it must not be erased. The open count was zeroed then too.
    if (era != journal->era) return;
    // Only the mark's own place goes. Gains added at it stay in the list, because replays for
    // other open marks still need them.
    journal->changes.erase(at);
    if (--journal->open == 0) journal->changes.clear();
}

ResourceStock::ResourceStock() { Reset(); }

ResourceStock::Counters* ResourceStock::Find(ResourceType type) {
    // Types are numbered from 1, so number 0 gives index -1 and null, as does any number above 6.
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
    // Unlike ResourceAmount, which answers 0 for an unknown type, this throws, as there is no
    // counter to refer to.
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
    // The difference is taken in 64 bits, since the diamond capacity less a negative amount would
    // overflow 32.
    return Clamp32(std::int64_t{ResourceCapacity(type)} - ResourceAmount(type));
}

bool ResourceStock::HasEnoughResource(ResourceType type, std::int64_t amount) const {
    return ResourceAmount(type) >= amount;
}

bool ResourceStock::HasEnoughResources(const Costs& costs) const {
    return std::all_of(costs.begin(), costs.end(), [this](const auto& cost) {
        // Null entries count as covered, matching ConsumeResources, which skips them.
        return !cost || HasEnoughResource(cost->ResourceType(), cost->amount());
    });
}

// Sums are taken in 64 bits: a large reward on a full stock must stop at the capacity, not wrap below zero.
std::int32_t ResourceStock::After(std::int32_t amount, const Change& change) {
    // Used for both the live change and the replay, so the two follow the same arithmetic. Take
    // may go below zero, TakeToZero may not, and an Add of 100 to 950 with capacity 1000 gives
    // 1000.
    switch (change.kind) {
        case Change::Kind::Take: return Clamp32(std::int64_t{amount} - change.amount);
        case Change::Kind::TakeToZero: return Clamp32(std::max<std::int64_t>(0, std::int64_t{amount} - change.amount));
        case Change::Kind::Add: return Clamp32(std::min(change.capacity, std::int64_t{amount} + change.amount));
        case Change::Kind::Mark: break;
    }
    return amount;
}

void ResourceStock::Apply(const Change& change) {
    // An unknown type throws here, before anything is changed or recorded.
    const auto& counter = Amount(change.type);
    Set(counter, After(counter.Value(), change));
    if (journal && journal->open > 0) journal->changes.push_back(change);
}

void ResourceStock::ConsumeResource(ResourceType type, std::int64_t amount) {
    Apply({Change::Kind::TakeToZero, type, amount, 0});
}

void ResourceStock::ConsumeResources(const Costs& costs) {
    for (const auto& cost : costs) {
        if (cost) Apply({Change::Kind::Take, cost->ResourceType(), cost->amount(), 0});
    }
}

void ResourceStock::AddResource(ResourceType type, std::int64_t count) {
    // The capacity is stored with the change, so a replay after an upgrade still stops this
    // addition at the limit it met at the time.
    Apply({Change::Kind::Add, type, count, ResourceCapacity(type)});
}

std::shared_ptr<ResourceStock::Mark> ResourceStock::MarkNow() {
    if (!journal) journal = std::make_shared<Journal>();
    // The first open mark starts a fresh journal from the present amounts. A further mark keeps
    // the base and list, because earlier marks need every change since their own place.
    if (journal->open == 0) {
        journal->changes.clear();
        for (std::int32_t index = 0; index < 6; ++index) journal->base[index] = counters[index].amount.Value();
    }
    std::shared_ptr<Mark> mark(new Mark());
    mark->journal = journal;
    mark->era = journal->era;
    // Both iterators start at the mark's own entry. List iterators survive insertions elsewhere,
    // so they stay usable as the journal grows.
    mark->at = mark->last =
        journal->changes.insert(journal->changes.end(), {Change::Kind::Mark, ResourceType::None, 0, 0});
    for (std::int32_t index = 0; index < 6; ++index) mark->capacities[index] = counters[index].capacity.Value();
    mark->open = true;
    ++journal->open;
    return mark;
}

void ResourceStock::AddResourceAt(Mark& mark, ResourceType type, std::int64_t count) {
    Counters* found = Find(type);
    // A closed or outdated mark, or one of another stock, has no valid place in this journal, so
    // the gain becomes a plain addition. An unknown type goes the same way and throws in Apply.
    if (!found || !mark.open || mark.journal != journal || mark.era != journal->era) return AddResource(type, count);
    const auto index = static_cast<std::int32_t>(type) - 1;
    // Inserting after the last gain of this mark keeps several gains from one answer in their
    // order, and ahead of whatever was spent later.
    mark.last = journal->changes.insert(std::next(mark.last), {Change::Kind::Add, type, count, mark.capacities[index]});
    std::int32_t amount = journal->base[index];
    // With capacity 1000, base 950 and 200 spent after the mark, the counter shows 750. A gain of
    // 100 at the mark replays as 950 to 1000, then 800; a plain addition would give 850.
    for (const Change& change : journal->changes) {
        if (change.type == type) amount = After(amount, change);
    }
    Set(found->amount, amount);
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
        // Diamonds, at index 5, are left out, so their capacity keeps the value Reset gave it.
        if (index >= 0 && index < 5) sums[index] += storage.capacity;
    }
    for (std::int32_t index = 0; index < 5; ++index) {
        const ResourceType type = Stored[index];
        // Only capacities are written. An amount now above its capacity stays until the next
        // addition.
        Set(counters[index].capacity, sums[index] != 0 ? sums[index] : rules.GetInitResourceCapacity(type));
    }
}

// A full load is the server's count of everything it has read: an answer that comes after it was read after the load
// was made, so its gain is not in the load and is added on top.
void ResourceStock::InitByGameData(const std::vector<std::shared_ptr<GameResource>>& resources) {
    // The amounts below are written without a journal entry, so a replay from the old base would
    // undo them. Marks must end first.
    EndMarks();
    for (const auto& resource : resources) {
        if (auto* found = resource ? Find(resource->ResourceType()) : nullptr)
            found->amount.SetValue(resource->Amount());
    }
}

void ResourceStock::EndMarks() {
    if (!journal) return;
    // Marks held elsewhere compare this number with their own and so learn that their iterators
    // are no longer valid.
    ++journal->era;
    journal->changes.clear();
    journal->open = 0;
}

void ResourceStock::Reset() {
    // Does nothing when called from the constructor, as no journal exists before the first
    // MarkNow.
    EndMarks();
    for (const ResourceType type : Stored) {
        Counters& counter = *Find(type);
        counter.amount.SetValue(0);
        counter.capacity.SetValue(type == ResourceType::Diamond ? DiamondCapacity : 0);
    }
}

std::int32_t CalcDiamondEquivalent(const CastleRules& rules, std::int32_t throneLevel, const Costs* costs,
                                   std::int64_t seconds) {
    // Only the length of the time counts, so -60 seconds costs as much as 60. At 0.01 diamonds per
    // second, 120 seconds give 1.2; a cost of 500 at rate 0.02 adds 10, and 11.2 is rounded up to
    // 12.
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
