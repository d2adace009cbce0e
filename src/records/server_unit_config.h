#pragma once
/// The dweller rules of the server's configuration: love, pregnancy and growing up, the stats that training raises
/// and how far, and the base values of the battle stats.

#include <cstdint>

#include "records/generated/server_unit_config.h"

namespace Vorn {

class ServerUnitConfig : public Generated::ServerUnitConfig {
public:
    using Generated::ServerUnitConfig::ServerUnitConfig;

    /// The highest sum of trained stat levels for a dweller of `stars`. A count below 1 reads the first entry of
    /// `maxLevelByStar`, one past the list its last; 0 without a list.
    std::int32_t MaxTrainingLevelByStar(std::int64_t stars) const;
    /// The number of star counts: the entries of `maxLevelByStar`.
    std::int32_t MaxStars() const { return static_cast<std::int32_t>(maxLevelByStar().size()); }
};

}  // namespace Vorn
