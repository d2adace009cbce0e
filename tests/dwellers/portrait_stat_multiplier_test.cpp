// What one point of a base stat is worth, as the dweller card shows it beside the stat.

#include <gtest/gtest.h>

#include "dwellers/view/dweller_life_components.h"
#include "dwellers/view/production_and_battle_multiplier.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "records/data_helper.h"
#include "records/server_unit_config.h"
#include "support/game/home_life_game.h"

namespace Vorn::Testing {
namespace {

// Builds the multiplier widget on the canvas and reads its parts by their path. The helpers use
// what they find directly, so a path must name a part that exists and carries the component asked
// for.
class StatWorth : public HomeLifeGame {
protected:
    void Register(Engine::ComponentRegistry& registry) override { RegisterDwellerLifeComponents(registry); }

    static std::string Text(Engine::GameObject& widget, std::string_view part) {
        return widget.Find(part)->GetComponent<Engine::Label>()->Text();
    }
    static bool Shown(Engine::GameObject& widget, std::string_view part) {
        // Asks for the whole chain of parents, so a part also counts as hidden when the line that
        // holds it is switched off.
        return widget.Find(part)->ActiveInHierarchy();
    }
    static std::string Sprite(Engine::GameObject& widget, std::string_view part) {
        return widget.Find(part)->GetComponent<Engine::UiImage>()->SpriteName();
    }
};

TEST_F(StatWorth, EachBaseStatShowsWhatItsPointYieldsAndAdds) {
    // Empty battle strings mean that no battle line is expected.
    struct Case {
        UnitStat stat;
        std::string production, productionIcon, battle, battleIcon;
    };
    // Agility drives the critical chance, which the card does not list: it shows no battle line at all.
    for (const Case& worth :
         {Case{UnitStat::Strength, "+10/h", "icon_gold", "+5 Attack", "icon_stat_physicaldamage"},
          Case{UnitStat::Agility, "+10/h", "icon_food", "", ""},
          Case{UnitStat::Intelligence, "+10/h", "icon_elixir", "+5 Magic Damage", "icon_stat_magicdamage"},
          Case{UnitStat::Vitality, "+10/h", "icon_iron", "+20 Health", "icon_stat_health"}}) {
        // A new widget for each stat, so nothing shown for one stat can be left over for the next.
        auto& widget =
            Make<ProductionAndBattleMultiplier>("dwellers/widgets/production_and_battle_multiplier", &app.Canvas());
        // The stat must be set before Inti, which fills the lines from it.
        widget.SetStat(worth.stat);
        widget.Inti();
        app.RunFrames(1);
        EXPECT_EQ(Text(widget.Object(), "Production/Value"), worth.production) << static_cast<int>(worth.stat);
        EXPECT_EQ(Sprite(widget.Object(), "Production/Icon"), worth.productionIcon);
        const bool battle = !worth.battle.empty();
        EXPECT_EQ(Shown(widget.Object(), "Battle/Icon"), battle) << static_cast<int>(worth.stat);
        EXPECT_EQ(Shown(widget.Object(), "Battle/Value"), battle);
        // For Agility the battle line is hidden, so its text and icon have no meaning and are not
        // compared.
        if (!battle) continue;
        EXPECT_EQ(Text(widget.Object(), "Battle/Value"), worth.battle) << static_cast<int>(worth.stat);
        EXPECT_EQ(Sprite(widget.Object(), "Battle/Icon"), worth.battleIcon);
    }
}

TEST_F(StatWorth, RulesWithoutEffectsShowNoLines) {
    // An empty config replaces the one the game loaded. This has to happen before Inti, which
    // looks the effects up.
    DataHelper::StatData().SetData(std::make_shared<ServerUnitConfig>());
    auto& widget =
        Make<ProductionAndBattleMultiplier>("dwellers/widgets/production_and_battle_multiplier", &app.Canvas());
    widget.Inti();
    app.RunFrames(1);
    // Icon and value are checked separately, since an icon left alone without its number would
    // also be wrong.
    for (const char* part : {"Production/Icon", "Production/Value", "Battle/Icon", "Battle/Value"})
        EXPECT_FALSE(Shown(widget.Object(), part)) << part;
    // A derived stat has no battle effect of its own, and the answer is an empty string.
    EXPECT_EQ(ProductionAndBattleMultiplier::GetBattleType(UnitStat::PhysicalDamage), "");
}

}  // namespace
}  // namespace Vorn::Testing
