#pragma once
/// The battle's fixed numbers. Every real number here is single precision, and so is every step computed from them.

#include <cstdint>
#include <string_view>

namespace Vorn {

struct BattleConstants {
    enum class Team : std::int32_t { None = -1, _0 = 0, _1 = 1 };
    enum class MarkName : std::int32_t { None = 0, shootpoint = 1 };

    static constexpr std::int32_t FPS = 50;
    static constexpr float SPF = 0.02f;
    static constexpr float BATTLE_SCENE_WIDTH = 18.0f;
    static constexpr float Y_DIFF = 0.6f;
    static constexpr std::string_view EVENT_ATTACK = "attack";
    static constexpr std::string_view EVENT_CAST = "cast";
    static constexpr std::string_view SHOOT_POINT = "shootpoint";
    static constexpr float BULLET_SPEED = 10.0f;
    static constexpr float MOVING_SPEED = 2.6f;
    static constexpr std::int32_t MAX_PROBABILITY = 10000;
    static constexpr float ARMOR_MODIFIER = 400.0f;

    /// How far a fighter walks in one step: the float product, which is a hair above 0.052.
    static constexpr float WALK_STEP = MOVING_SPEED * SPF;
    /// How far a bullet flies in one step: the float product, a hair below 0.2.
    static constexpr float BULLET_STEP = BULLET_SPEED * SPF;
};

constexpr std::string_view TeamName(BattleConstants::Team team) {
    switch (team) {
        case BattleConstants::Team::_0: return "_0";
        case BattleConstants::Team::_1: return "_1";
        default: return "None";
    }
}

}  // namespace Vorn
