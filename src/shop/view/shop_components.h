#pragma once
/// The shop's components by the names its templates use: the shop, the chests, the resource packs and the gift bag.

namespace Vorn::Engine {
class ComponentRegistry;
}

namespace Vorn {

void RegisterShopComponents(Engine::ComponentRegistry& registry);

}  // namespace Vorn
