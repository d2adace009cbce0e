#pragma once
/// The premium account's one rule and its extension, as plain functions of the player's end time, so that the
/// client and the local server reach the same answers.

#include <cstdint>

namespace Vorn {

class GameData;

namespace PremiumRules {

inline constexpr std::int64_t SecondsPerDay = 86400;

/// Premium while the server's second lies strictly before the end; no game data or no premium record is not.
bool IsPremium(const GameData* gameData, std::int64_t now);
/// Seconds of premium left; 0 when not premium.
std::int64_t LeftTime(const GameData* gameData, std::int64_t now);
/// The end after buying days: counted on from the current end while premium, else from now.
std::int64_t ExtendedEnd(std::int64_t end, std::int64_t now, std::int64_t days);
/// Extends the player's period, creating the premium record when there is none.
void Extend(GameData& gameData, std::int64_t now, std::int64_t days);

}  // namespace PremiumRules
}  // namespace Vorn
