#pragma once
/// Whether a one-time tip is still to be offered to the current user, and its retirement. The screen that offers the
/// tips and the rooms and dwellers that make them moot share these flags, kept in the device's preferences.

#include "records/enums.h"

namespace Vorn::Engine {
class Preferences;
}

namespace Vorn {

/// Retires the kind of tip for the current user.
void RetireTip(Engine::Preferences& preferences, SystemTipsType type);
/// Whether the kind is still to be offered to the current user.
bool IsTipOpen(const Engine::Preferences& preferences, SystemTipsType type);

}  // namespace Vorn
