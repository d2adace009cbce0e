/*
 * Keeps one preference per user and tip type: retiring a tip stores its type's name there, and a
 * tip with nothing stored is open.
 */
#include "kit/tip_flags.h"

#include <string>

#include "app/game_info.h"
#include "engine/platform/preferences.h"
#include "home_ui/rules/home_screen_rules.h"

namespace Vorn {

namespace {

// Read afresh on each call, so the flags follow a change of user.
std::string UserId(const Engine::Preferences& preferences) {
    return preferences.GetString(GameInfo::USER_ID_PREFS_KEY);
}

}  // namespace

void RetireTip(Engine::Preferences& preferences, SystemTipsType type) {
    const std::string name = ToString(type);
    preferences.SetString(HomeScreenRules::TipPreferenceKey(UserId(preferences), type), name);
}

bool IsTipOpen(const Engine::Preferences& preferences, SystemTipsType type) {
    return preferences.GetString(HomeScreenRules::TipPreferenceKey(UserId(preferences), type)).empty();
}

}  // namespace Vorn
