#pragma once
/// The package offers' pictures: the server names a package's picture, and only the names the game has art for are
/// taken, so that what the server sends never reaches a file path.

#include <string>
#include <string_view>

namespace Vorn::PackageRules {

/// The sprite of a package's picture, or empty for a name the game does not know (the default picture then shows).
std::string IconSprite(std::string_view icon);

}  // namespace Vorn::PackageRules
