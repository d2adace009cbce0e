#pragma once
/// A dweller of the test castle, whose nested speech bubble has hand-written members while the dweller itself is
/// generated whole.

#include <string>

#include "samples/generated/dweller.h"

namespace Vorn::Samples {

class Dweller_Bubble : public Generated::Dweller_Bubble {
public:
    using Generated::Dweller_Bubble::Dweller_Bubble;

    /// Whether the bubble hands out a reward when it is tapped.
    bool HasReward() const { return reward() != nullptr; }

    /// The text the bubble shows; chosen by the client, never travels.
    std::string shownText;
};

}  // namespace Vorn::Samples
