#pragma once
/// The shape of the screen the game is seen on. A plain header, so that rules which lay out for wide screens can
/// share the threshold with the widgets.

namespace Vorn::Engine {
class World;
}

namespace Vorn::ScreenShape {

/// From this width over height on, a screen is wide enough to have a notch or rounded corners in its sides.
inline constexpr float MaxAspectRatio = 2.0f;
/// How far the screen's side panels move in, in interface units, on such a screen.
inline constexpr float HorizontalScreenSafeField = 90.0f;

/// Width over height of what the active scene's camera draws on the interface's surface; 0 without a surface.
float MainCameraAspect(const Engine::World& world);
bool IsWide(const Engine::World& world);

}  // namespace Vorn::ScreenShape
