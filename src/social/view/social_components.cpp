/*
 * Links component classes to the names by which templates ask for them. It has to run on a
 * registry before a template using one of these names is built from it.
 */
#include "social/view/social_components.h"

#include "engine/scene/template_library.h"
#include "social/view/clan_dialog.h"
#include "social/view/clan_loot_dialog.h"
#include "social/view/clan_loot_scene.h"
#include "social/view/player_clan_name.h"
#include "social/view/request_resource_dialog.h"

namespace Vorn {

// Each string is a contract with the template data: when a class is renamed, keep its string or
// change the templates with it.
void RegisterSocialComponents(Engine::ComponentRegistry& registry) {
    registry.Add<PlayerClanName>("PlayerClanName");
    registry.Add<ClanDialog>("ClanDialog");
    registry.Add<ClanItemView>("ClanItemView");
    registry.Add<ClanMemberItemView>("ClanMemberItemView");
    registry.Add<ClanMemberButtonsView>("ClanMemberButtonsView");
    registry.Add<ResourceRequestButton>("ResourceRequestButton");
    registry.Add<RequestResourceDialog>("RequestResourceDialog");
    registry.Add<RequestResourceConfirmDialog>("RequestResourceConfirmDialog");
    // Option icons and request rows need entries too: the dialogs look for them on cloned objects
    // with GetComponent and skip a copy that has none.
    registry.Add<RequestResourceIconComponent>("RequestResourceIconComponent");
    registry.Add<RequestResourceItem>("RequestResourceItem");
    registry.Add<ClanLootDialog>("ClanLootDialog");
    registry.Add<ClanLootAssembleInfo>("ClanLootAssembleInfo");
    registry.Add<ClanLootFighterSelectDialog>("ClanLootFighterSelectDialog");
    registry.Add<ClanLootController>("ClanLootController");
    registry.Add<ClanLootFlag>("ClanLootFlag");
    registry.Add<ClanLootAssembleButton>("ClanLootAssembleButton");
    registry.Add<ClanLootInfoDialog>("ClanLootInfoDialog");
}

}  // namespace Vorn
