#pragma once
/// The castle's rules as the client's configuration service holds them after the start-up load. Made inside the
/// injection scope of its owner; the service is looked up on first use.

#include "castle/rules/castle_rules.h"
#include "engine/inject/inject.h"

namespace Vorn {

class ServerConfigManager;

class ConfiguredCastleRules final : public CastleRules {
public:
    const GameRuleTables& Tables() const override;

private:
    Engine::Inject<ServerConfigManager> config;
};

}  // namespace Vorn
