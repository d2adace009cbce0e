#pragma once
/// No message starts or stops a training: the sandbox works out what the client's training room did from the
/// moves, the room's upgrades and the stars, with the client's own rule functions.

#include <cstdint>

namespace Vorn {
class GameData;
class RoomData;
class ServerConfig;
}  // namespace Vorn

namespace Vorn::Sandbox::DwellerTraining {

/// Every dweller of the room starts its next point, or resumes the one it holds for this room, unless the room is
/// no training room, is upgrading, or the dweller is at a limit.
void StartInRoom(GameData& data, const ServerConfig& config, const RoomData& room, std::int64_t now);
/// Every dweller of the room stops training; the times it held stay for a later resume.
void StopInRoom(GameData& data, std::int64_t roomId);

}  // namespace Vorn::Sandbox::DwellerTraining
