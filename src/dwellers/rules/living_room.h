#pragma once
/// The rules of one living room on the home scene: it pairs its free men and women into couples, keeps each couple
/// in a pair of love slots (2i for the man, 2i + 1 for the woman) for the love time, and when that time is over
/// makes the woman pregnant. A room of n work slots holds n / 2 couples, and no couple forms without a free pair of
/// slots. Children never pair; a pregnant woman, and a mother while she rests, are never chosen. The room behaviour
/// forwards its hooks here, runs the seconds only in the player's own castle, and draws what the display is told.
/// Main thread only.

#include <cstdint>
#include <memory>
#include <vector>

namespace Vorn {

class IGameService;
class RoomData;
class ServerUnitConfig;
class UnitData;
class UnitManager;

/// What a living room shows of its couples.
class ILivingRoomDisplay {
public:
    virtual ~ILivingRoomDisplay() = default;
    virtual void DispatchUnitOnWork(const std::shared_ptr<UnitData>& unit) = 0;
    virtual void DispatchUnitOffWork(const std::shared_ptr<UnitData>& unit) = 0;
    /// The dweller has become pregnant: her body and her wait for the child.
    virtual void AddPregnantScript(const std::shared_ptr<UnitData>& unit) = 0;
    /// The heart over a woman in love.
    virtual void SetInLoveIndicator(const UnitData& woman, bool shown) = 0;
    virtual void ShowTiredOfLoveIndicator(const UnitData& unit) = 0;
    virtual void HideTiredOfLoveIndicator(const UnitData& unit) = 0;
};

class LivingRoom {
public:
    struct Services {
        const ServerUnitConfig& rules;
        UnitManager& units;
        IGameService& gameService;
    };

    LivingRoom(Services services, std::shared_ptr<RoomData> room, std::int32_t slotsCount, ILivingRoomDisplay& display);

    std::int32_t PairCount() const { return static_cast<std::int32_t>(men.size()); }
    /// The man (or woman) of pair `index`, or null.
    std::shared_ptr<UnitData> ManOfPair(std::int32_t index) const { return men.at(static_cast<std::size_t>(index)); }
    std::shared_ptr<UnitData> WomanOfPair(std::int32_t index) const {
        return women.at(static_cast<std::size_t>(index));
    }

    /// Puts the dwellers already in love into their love slots.
    void OnCreate();
    /// A dweller works in a living room only while in love there.
    bool IsUnitWorking(const UnitData& unit) const;
    /// Each second: ends the loves that are due, pairs whoever is free, and sets the indicators.
    void UpdateUnitStatus(std::int64_t time);
    /// Pairs the free man and the free woman of lowest ids, again and again, while both exist and a pair of slots
    /// is free; each couple is reported and starts working.
    void FindLovers(std::int64_t now);
    /// An upgrade ends every love in the room without a pregnancy; nothing is reported.
    void OnRoomUpgrade();
    /// A dweller in love leaving frees its lover too.
    void BeforeUnitLeaveRoom(const std::shared_ptr<UnitData>& unit, std::int64_t now);
    /// Places a dweller in love beside its lover, or in the first free pair; false when no pair is free.
    bool AssignUnitInLoveSlot(const std::shared_ptr<UnitData>& unit);

private:
    using Pairs = std::vector<std::shared_ptr<UnitData>>;

    std::vector<std::shared_ptr<UnitData>> Dwellers() const;
    /// The men's pairs for a man, the women's otherwise.
    Pairs& Own(const UnitData& unit);
    Pairs& Partners(const UnitData& unit);
    bool HasFreePair() const;
    void EndLove(std::shared_ptr<UnitData>& entry, std::int64_t time);
    void SwapIntoSlot(UnitData& unit, std::int32_t slot);
    void UpdateIndicators(std::int64_t time);

    Services services;
    std::shared_ptr<RoomData> room;
    ILivingRoomDisplay& display;
    Pairs men;
    Pairs women;
};

}  // namespace Vorn
