#include "social/view/social_components.h"

#include "engine/scene/template_library.h"
#include "social/view/player_clan_name.h"

namespace Vorn {

void RegisterSocialComponents(Engine::ComponentRegistry& registry) { registry.Add<PlayerClanName>("PlayerClanName"); }

}  // namespace Vorn
