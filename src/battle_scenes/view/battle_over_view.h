#pragma once
/// What the battle view opens one second after the battle has a winner: the end dialog, bound in the battle scene
/// under `DialogName`. The dialog implements this one entry.

#include <string_view>

#include "battle/battle_constants.h"

namespace Vorn {

class IBattleOverView {
public:
    static constexpr std::string_view DialogName = "BattleOverDialog";

    virtual ~IBattleOverView() = default;
    /// `win` is whether the player's side (0) won.
    virtual void Show(bool win, BattleConstants::Team winTeam) = 0;
};

}  // namespace Vorn
