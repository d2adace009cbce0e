#pragma once
/// Which castle is on screen, the player's own or a visited one, and the game state shown. A visited castle is only
/// looked at: the rules and every action work on the own state. The shown state changes only in the numbering of
/// its dwellers' work slots.

#include <cstdint>
#include <memory>
#include <vector>

#include "protocol/messages/get_user_data.h"
#include "records/enums.h"
#include "records/game_data.h"
#include "records/room_data.h"
#include "records/unit_data.h"

namespace Vorn {

class CastleRules;

class CastleView {
public:
    /// Only Normal and Visit are ever entered.
    CastleViewMode ViewMode = CastleViewMode::Normal;
    bool IsNormal() const { return ViewMode == CastleViewMode::Normal; }
    bool IsVisit() const { return ViewMode == CastleViewMode::Visit; }

    /// Shows a castle and numbers its dwellers' work slots per room. Answers the showing's number: an answer that
    /// was asked for an earlier showing (a clan name, say) no longer belongs on screen.
    std::uint64_t Show(std::shared_ptr<GameData> data);
    bool IsShowing(std::uint64_t showing) const { return showing == shownCount; }
    const std::shared_ptr<GameData>& Shown() const { return shown; }

    /// The first room of the shown castle with the id; null when there is none.
    std::shared_ptr<RoomData> GetRoom(std::int64_t roomId) const;
    /// The shown dwellers working in the room, in list order.
    void GetVisitUnitDataInRoom(std::int64_t roomId, std::vector<std::shared_ptr<UnitData>>& units) const;
    /// Shown dwellers inside the castle.
    std::int32_t GetUnitCount() const;
    /// The dwellers the shown castle houses.
    std::int32_t GetUnitMaxCount(const CastleRules& rules) const;

private:
    std::shared_ptr<GameData> shown;
    std::uint64_t shownCount = 0;
};

/// Numbers the dwellers of each room 0, 1, 2, ... in dweller-list order, room by room.
void NumberWorkSlots(GameData& data);

/// The visited player's state in a visit answer; null for a refusal, and for an answer that carries no state,
/// which is as much a failure.
std::shared_ptr<GameData> VisitedData(const GetUserData::response& answer);

}  // namespace Vorn
