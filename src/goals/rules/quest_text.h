#pragma once
/// The title and the description of a quest: a text key by kind, with the room's name, the stat's name and the
/// quest's numbers as its arguments.

#include <cstdint>
#include <string>
#include <vector>

namespace Vorn {

class Quest;

/// A text key with its arguments, or a fixed text when `key` is empty: a warning, which the labels show in red.
struct QuestText {
    std::string key;
    std::vector<std::string> args;
    std::string fixed;
};

/// The names are the localized names of the payload's room type and stat.
QuestText QuestNameText(const Quest& quest, const std::string& roomName, const std::string& statName);
QuestText QuestDescText(const Quest& quest, const std::string& roomName, const std::string& statName);

/// The room type a room quest names and the stat a training quest names; 0 for none.
std::int64_t RoomTypeOf(const Quest& quest);
std::int64_t StatTypeOf(const Quest& quest);

}  // namespace Vorn
