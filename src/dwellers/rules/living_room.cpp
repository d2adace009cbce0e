/*
 * Keeps two parallel lists, men and women, in which one index stands for one couple. The love
 * itself (flag, lover id, end time) lives on the unit records, so OnCreate can rebuild the lists
 * from them. UpdateUnitStatus drives the rest: EndLove empties the entries that are due,
 * FindLovers refills free pairs, and UpdateIndicators redraws from the records. Leaving the room
 * and upgrading it are the other two ways out of love, and neither leads to a pregnancy.
 */
#include "dwellers/rules/living_room.h"

#include <algorithm>

#include "dwellers/rules/dweller_rules.h"
#include "dwellers/rules/unit_manager.h"
#include "protocol/i_game_service.h"
#include "records/room_data.h"
#include "records/server_unit_config.h"
#include "records/unit_data.h"

namespace Vorn {

namespace {

/// The dweller of lowest id that `wanted` accepts, or null.
std::shared_ptr<UnitData> Lowest(const std::vector<std::shared_ptr<UnitData>>& units, auto wanted) {
    std::shared_ptr<UnitData> lowest;
    // The result depends on ids alone, not on the order of the list: with ids 7, 3 and 5, and 3
    // refused, it is 5.
    for (const auto& unit : units) {
        if (wanted(*unit) && (!lowest || unit->id() < lowest->id())) lowest = unit;
    }
    return lowest;
}

}  // namespace

// A negative slot count gives no pairs and an odd one rounds down: 5 slots make 2 pairs, which use
// slots 0 to 3. The women's list takes its size from the men's, so `men` has to stay declared
// before `women` in the class.
LivingRoom::LivingRoom(Services services, std::shared_ptr<RoomData> room, std::int32_t slotsCount,
                       ILivingRoomDisplay& display)
    : services(services),
      room(std::move(room)),
      display(display),
      men(static_cast<std::size_t>(std::max(slotsCount, 0) / 2)),
      women(men.size()) {}

// A missing list becomes an empty one, so callers can loop without a null check. The vector is a
// copy, but the units in it are the shared records.
std::vector<std::shared_ptr<UnitData>> LivingRoom::Dwellers() const {
    const auto list = services.units.GetUnitDataInRoom(room->RoomId());
    return list ? *list : std::vector<std::shared_ptr<UnitData>>{};
}

// The first of a couple to come up takes a free pair; the second then finds its lover there and
// joins the same index.
void LivingRoom::OnCreate() {
    for (const auto& unit : Dwellers()) {
        if (unit->IsInLove()) AssignUnitInLoveSlot(unit);
    }
}

LivingRoom::Pairs& LivingRoom::Own(const UnitData& unit) { return unit.IsMale() ? men : women; }
LivingRoom::Pairs& LivingRoom::Partners(const UnitData& unit) { return unit.IsMale() ? women : men; }

bool LivingRoom::IsUnitWorking(const UnitData& unit) const {
    const auto& own = unit.IsMale() ? men : women;
    return std::any_of(own.begin(), own.end(), [&](const auto& entry) { return entry && entry->id() == unit.id(); });
}

// Ending comes first so that a pair freed now can be filled in the same second. During an upgrade
// no new couple forms. The indicators go last, to show the state both steps left.
void LivingRoom::UpdateUnitStatus(std::int64_t time) {
    for (auto& entry : men) EndLove(entry, time);
    for (auto& entry : women) EndLove(entry, time);
    if (!room->IsUpgrading()) FindLovers(time);
    UpdateIndicators(time);
}

void LivingRoom::EndLove(std::shared_ptr<UnitData>& entry, std::int64_t time) {
    // The end second itself counts as due: an end of 100 holds at 99 and is over at 100.
    if (!entry || entry->inLoveEndTime() > time) return;
    const auto unit = std::exchange(entry, nullptr);
    unit->SetIsInLove(false);
    if (!unit->IsMale()) {
        display.SetInLoveIndicator(*unit, false);
        unit->SetIsPregnant(true);
        // The husband is looked up by lover id, because his own entry has usually been emptied a
        // moment before, in the men's pass. EndLove therefore leaves the lover id in place.
        unit->set_husband(services.units.GetUnitData(unit->loverUnitId()));
        // From the stored end of the love, so a love that ran out while the game was closed keeps its due date.
        unit->set_pregnantEndTime(DwellerRules::PregnantEndTime(services.rules, unit->inLoveEndTime()));
        display.AddPregnantScript(unit);
        services.units.UnitPregnant(*unit);
    }
    display.DispatchUnitOffWork(unit);
}

bool LivingRoom::HasFreePair() const {
    for (std::size_t i = 0; i < men.size(); ++i) {
        // Both sides must be empty. An index with one side taken is not offered to a new couple.
        if (!men[i] && !women[i]) return true;
    }
    return false;
}

void LivingRoom::FindLovers(std::int64_t now) {
    // A couple without a pair of slots would stay in love for ever, since only the slots' timers end a love.
    while (HasFreePair()) {
        const auto dwellers = Dwellers();
        const auto man = Lowest(dwellers, [](const UnitData& u) { return u.IsMale() && !u.IsInLove(); });
        const auto woman = Lowest(dwellers, [now](const UnitData& u) {
            return u.IsFemale() && !u.IsInLove() && !u.IsPregnant() && !u.IsTiredOfLove(now);
        });
        if (!man || !woman) return;
        // One end time serves both lovers, so both entries fall due in the same second.
        const std::int64_t end = DwellerRules::InLoveEndTime(services.rules, now);
        // The lover ids must be written before the slots are assigned, since AssignUnitInLoveSlot
        // matches partners by them.
        for (const auto& [unit, lover] : {std::pair{man, woman}, std::pair{woman, man}}) {
            unit->set_loverUnitId(lover->id());
            unit->SetIsInLove(true);
            unit->set_inLoveEndTime(end);
        }
        // The man opens the first free pair and the woman joins him there. With pair 0 taken, he
        // gets slot 2 and she gets slot 3.
        AssignUnitInLoveSlot(man);
        AssignUnitInLoveSlot(woman);
        services.gameService.UnitInLove(*man, *woman, now);
        display.DispatchUnitOnWork(man);
        display.DispatchUnitOnWork(woman);
    }
}

bool LivingRoom::AssignUnitInLoveSlot(const std::shared_ptr<UnitData>& unit) {
    auto& own = Own(*unit);
    auto& partners = Partners(*unit);
    const std::int32_t side = unit->IsMale() ? 0 : 1;
    // The lover's index is tried before any free pair; the other way round, a couple could end up
    // split over two pairs.
    for (std::size_t i = 0; i < partners.size(); ++i) {
        if (partners[i] && partners[i]->id() == unit->loverUnitId()) {
            own[i] = unit;
            SwapIntoSlot(*unit, static_cast<std::int32_t>(2 * i) + side);
            return true;
        }
    }
    for (std::size_t j = 0; j < own.size(); ++j) {
        if (!own[j] && !partners[j]) {
            own[j] = unit;
            SwapIntoSlot(*unit, static_cast<std::int32_t>(2 * j) + side);
            return true;
        }
    }
    return false;
}

// Whoever holds the wanted slot takes over the unit's old one, so the move never leaves two
// dwellers in one slot. Moving from 5 to 2 sends the holder of 2 to 5.
void LivingRoom::SwapIntoSlot(UnitData& unit, std::int32_t slot) {
    for (const auto& other : Dwellers()) {
        if (other->workRoomSlot == slot) {
            other->workRoomSlot = unit.workRoomSlot;
            break;
        }
    }
    unit.workRoomSlot = slot;
}

// Hearts are not touched here; the next UpdateIndicators sets them from the cleared flags.
void LivingRoom::OnRoomUpgrade() {
    for (auto* pairs : {&men, &women}) {
        for (auto& entry : *pairs) {
            if (!entry) continue;
            entry->SetIsInLove(false);
            entry->set_loverUnitId(0);
            entry = nullptr;
        }
    }
}

void LivingRoom::BeforeUnitLeaveRoom(const std::shared_ptr<UnitData>& unit, std::int64_t now) {
    if (unit->IsInLove()) {
        auto& own = Own(*unit);
        auto& partners = Partners(*unit);
        // Saved before the id is zeroed below, as the search for the lover still needs it.
        const std::int64_t loverId = unit->loverUnitId();
        std::replace(own.begin(), own.end(), unit, std::shared_ptr<UnitData>{});
        unit->SetIsInLove(false);
        unit->set_loverUnitId(0);
        for (auto& entry : partners) {
            if (!entry || entry->id() != loverId) continue;
            const auto lover = std::exchange(entry, nullptr);
            lover->SetIsInLove(false);
            lover->set_loverUnitId(0);
            if (!lover->IsMale()) display.SetInLoveIndicator(*lover, false);
            display.DispatchUnitOffWork(lover);
        }
        if (!unit->IsMale()) display.SetInLoveIndicator(*unit, false);
    }
    if (unit->IsTiredOfLove(now)) display.HideTiredOfLoveIndicator(*unit);
}

// Runs every second and repeats its calls whether or not anything changed, so the display has to
// accept showing what is shown and hiding what is hidden.
void LivingRoom::UpdateIndicators(std::int64_t time) {
    const auto dwellers = Dwellers();
    for (const auto& unit : dwellers) {
        if (unit->IsTiredOfLove(time)) display.ShowTiredOfLoveIndicator(*unit);
        if (unit->tiredOfLoveEndTime() <= time) display.HideTiredOfLoveIndicator(*unit);
    }
    for (const auto& unit : dwellers) {
        if (!unit->IsMale()) display.SetInLoveIndicator(*unit, unit->IsInLove());
    }
}

}  // namespace Vorn
