/*
 * Compares and moves one end time, in seconds, with the current time passed in by the caller.
 */
#include "shop/rules/premium_rules.h"

#include "records/game_data.h"
#include "records/premium_data.h"

namespace Vorn::PremiumRules {

bool IsPremium(const GameData* gameData, std::int64_t now) {
    return gameData && gameData->premium() && now < gameData->premium()->endTime();
}

std::int64_t LeftTime(const GameData* gameData, std::int64_t now) {
    return IsPremium(gameData, now) ? gameData->premium()->endTime() - now : 0;
}

std::int64_t ExtendedEnd(std::int64_t end, std::int64_t now, std::int64_t days) {
    // With an end of 1000, one day bought at 400 gives 1000 + 86400 = 87400; bought at 2000, after
    // the end, it gives 88400.
    return (now < end ? end : now) + days * SecondsPerDay;
}

void Extend(GameData& gameData, std::int64_t now, std::int64_t days) {
    if (!gameData.premium()) gameData.set_premium(std::make_shared<PremiumData>());
    auto& premium = *gameData.premium();
    premium.set_endTime(ExtendedEnd(premium.endTime(), now, days));
}

}  // namespace Vorn::PremiumRules
