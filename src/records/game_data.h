#pragma once
/// The whole state of one player as the server sends it; the client's live model, changed in place.

#include <cstdint>

#include "records/generated/game_data.h"

namespace Vorn {

class GameData : public Generated::GameData {
public:
    using Generated::GameData::GameData;

    /// The highest mission level the player may fight: the first not yet won, or 0 while no level has been opened.
    std::int32_t EnabledMissionLevel() const;
    /// Records a won mission level when it is higher than every level won before.
    void CompleteMission(std::int64_t level);
    /// Whether the player is in a clan: the clan id is present and not empty. An empty id names no clan, so that no
    /// screen asks for one and no server rule counts the player as a member of one.
    bool IsInClan() const;
};

}  // namespace Vorn
