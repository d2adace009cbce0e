#pragma once
/// The title and the description of a quest: a text key by kind, with the room's name, the stat's name and the
/// quest's numbers as its arguments.

#include <string>
#include <vector>

namespace Vorn {

class ILocalization;
class Quest;
class RoomCatalogue;
class UnitStatSettings;

/// A text key with its arguments, or a fixed text when `key` is empty.
struct QuestText {
    std::string key;
    std::vector<std::string> args;
    std::string fixed;
};

/// The names are the localized names of the payload's room type and stat.
QuestText QuestNameText(const Quest& quest, const std::string& roomName, const std::string& statName);
QuestText QuestDescText(const Quest& quest, const std::string& roomName, const std::string& statName);

std::string GetName(const Quest& quest, const ILocalization& localization, const RoomCatalogue& rooms,
                    const UnitStatSettings& stats);
std::string GetDesc(const Quest& quest, const ILocalization& localization, const RoomCatalogue& rooms,
                    const UnitStatSettings& stats);

}  // namespace Vorn
