// A child's card: the time until it may grow up, then the button that makes it an adult once the server allows it.

#include <gtest/gtest.h>

#include "app/events.h"
#include "app/publisher.h"
#include "app/server_config_manager.h"
#include "dwellers/rules/dweller_rules.h"
#include "dwellers/view/child_unit.h"
#include "dwellers/view/dweller_life_components.h"
#include "dwellers/view/life_event_dialogs.h"
#include "dwellers/view/unit_view.h"
#include "dwellers/view/unit_view_manager.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "records/server_unit_config.h"
#include "support/game/home_life_game.h"

namespace Vorn::Testing {
namespace {

constexpr std::int64_t Aldric = 1;

class BabyCard : public HomeLifeGame {
protected:
    void Register(Engine::ComponentRegistry& registry) override { RegisterDwellerLifeComponents(registry); }

    BabyInfoDialog& Open() {
        auto* card = game->Dialogs()->GetDialog<BabyInfoDialog>();
        card->Init(*Scene<UnitViewManager>().GetUnit(Aldric));
        game->Dialogs()->ShowDialog(card);
        app.RunFor(std::chrono::milliseconds(500));
        return *card;
    }
    float TimeFill() {
        return app.Find("BabyInfoDialog/Frame/Panel/Time/Bar/Fill").GetComponent<Engine::UiImage>()->FillAmount();
    }
};

TEST_F(BabyCard, TheCardCountsDownAndOffersTheGrowButtonOnlyOnceTheServerAllowsIt) {
    // A quarter of the growing time has passed.
    const auto& rules = *game->Project().Resolve<ServerConfigManager>().GetUnitConfig();
    auto child = Unit(Aldric);
    child->SetIsGrownUp(false);
    child->set_birthTime(serverNow.load() - rules.grownUpDuration() / 4);
    Open();
    EXPECT_NEAR(TimeFill(), 0.75f, 0.01f);
    EXPECT_TRUE(app.IsShown("BabyInfoDialog/Frame/Panel/Time"));
    EXPECT_FALSE(app.IsShown("BabyInfoDialog/Frame/Grow"));

    // The server says the child may grow up: the button replaces the time, and it grows the child up.
    child->ReadyToGrowUp = true;
    {
        Engine::InjectionScope inScene(*HomeSceneContainer(app.World()));
        Scene<UnitViewManager>().GetUnit(Aldric)->Object().AddComponent<ChildUnit>();
    }
    Service<Publisher>().Publish(UnitReadyToGrowUpEvent{Aldric});
    app.RunFrames(2);
    EXPECT_FALSE(app.IsShown("BabyInfoDialog/Frame/Panel/Time"));
    ASSERT_TRUE(app.Tap("BabyInfoDialog/Frame/Grow"));
    app.RunFor(std::chrono::milliseconds(500));
    EXPECT_TRUE(child->IsGrownUp());
    EXPECT_EQ(Scene<UnitViewManager>().GetUnit(Aldric)->GetComponent<ChildUnit>(), nullptr);
}

}  // namespace
}  // namespace Vorn::Testing
