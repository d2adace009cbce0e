#include "shop/rules/package_rules.h"

#include <algorithm>
#include <array>

namespace Vorn::PackageRules {

namespace {

/// The packages' pictures that the game ships, as content/art/gift_bag_NAME.svg.
constexpr std::array<std::string_view, 3> KnownIcons = {"starter", "builder", "hero"};

}  // namespace

std::string IconSprite(std::string_view icon) {
    if (std::find(KnownIcons.begin(), KnownIcons.end(), icon) == KnownIcons.end()) return {};
    return "gift_bag_" + std::string(icon);
}

}  // namespace Vorn::PackageRules
