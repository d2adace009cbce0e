#pragma once
/// The name and the description that a quest's labels show: its text in the player's language with the room's and
/// the stat's names filled in, and a room quest whose room type the table left open as its warning in red.

#include <string>

namespace Vorn {

class ILocalization;
class Quest;
class RoomCatalogue;
class UnitStatSettings;

std::string GetName(const Quest& quest, const ILocalization& localization, const RoomCatalogue& rooms,
                    const UnitStatSettings& stats);
std::string GetDesc(const Quest& quest, const ILocalization& localization, const RoomCatalogue& rooms,
                    const UnitStatSettings& stats);

}  // namespace Vorn
