/*
 * Forwards to the injected configuration service, whose tables answer the rule queries.
 */
#include "castle/rules/configured_castle_rules.h"

#include "app/server_config_manager.h"

namespace Vorn {

const GameRuleTables& ConfiguredCastleRules::Tables() const { return config->Tables(); }

}  // namespace Vorn
