/*
 * Joins the loaded game data and the game clock to the functions of PremiumRules, which do the
 * arithmetic.
 */
#include "shop/rules/premium_account_manager.h"

#include "app/game_data_loader.h"
#include "app/game_time.h"
#include "engine/core/log.h"
#include "records/game_data.h"
#include "shop/rules/premium_rules.h"

namespace Vorn {

std::int64_t PremiumAccountManager::Now() const { return _gameTime->Time(); }

bool PremiumAccountManager::IsPremium() const {
    return _gameData && PremiumRules::IsPremium(_gameData->Data().get(), Now());
}

std::int64_t PremiumAccountManager::GetLeftTime() const {
    return _gameData ? PremiumRules::LeftTime(_gameData->Data().get(), Now()) : 0;
}

void PremiumAccountManager::SetPremium(std::int64_t days) {
    if (!_gameData) return Engine::Log::Error("PremiumAccountManager._gameData is null");
    const auto& data = _gameData->Data();
    // The loader can be present while its data is still null. The reading calls pass that null on,
    // as the rules accept it, but Extend takes a reference and needs a real record.
    if (!data) return Engine::Log::Error("PremiumAccountManager._gameData.Data is null");
    PremiumRules::Extend(*data, Now(), days);
}

}  // namespace Vorn
