/*
 * Checks how resource views show costs and rewards: amounts, the colour for a short stock, and the
 * switch between a resource and a chest. The fixture binds a fake stock and fake chest icons in a
 * container and shows a template with four cost views under one group. Tests change the stock's
 * gold, fill the group or a single view and read the labels back.
 */
#include <gtest/gtest.h>

#include "app/app_components.h"
#include "app/resource_view.h"
#include "app/settings.h"
#include "engine/inject/container.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "records/game_resource.h"
#include "support/app_driver.h"
#include "support/base/test_data.h"

namespace Vorn::Testing {
namespace {

class Stock final : public IResourceAmounts {
public:
    // Only gold can be set; the stock of other resources is 0.
    std::int32_t ResourceAmount(ResourceType type) const override { return type == ResourceType::Gold ? gold : 0; }
    std::int32_t gold = 0;
};

class ChestIcons final : public IChestIcons {
public:
    std::string GetIcon(ChestType type) const override {
        return type == ChestType::Gold ? "icon_chest_gold" : "icon_chest_common";
    }
};

class ResourceViewTest : public AppTest {
protected:
    ResourceViewTest() {
        project.Bind<IResourceAmounts>().FromInstance(stock);
        project.BindInstance(colours);
        project.Bind<IChestIcons>().FromInstance(chests);
        project.Start();
        RegisterAppComponents(app.Templates().Components());
        // Injection happens as the template is shown, so the bindings above must be in place and
        // the scope open by then.
        Engine::InjectionScope scope(project);
        group = app.Show(DataPath("app/data/widgets/costs").string()).GetComponent<ResourceViewGroup>();
        app.RunFrames(1);
    }
    ~ResourceViewTest() override {
        app.DestroyObjects();
        project.Dispose();
    }
    Engine::Label& Amount(int view) {
        return *app.Find(fmt::format("Cost{}/Amount", view)).GetComponent<Engine::Label>();
    }

    // Members are destroyed in reverse order, so the stock and the chest icons, declared ahead of
    // the container that refers to them, outlive it.
    Stock stock;
    ChestIcons chests;
    ColorSettings colours;
    Engine::Container project;
    ResourceViewGroup* group = nullptr;
};

TEST_F(ResourceViewTest, ACostShowsOnAsManyViewsAsItHasAndRedWhereTheStockFallsShort) {
    const std::vector<std::shared_ptr<GameResource>> costs{MakeResource(ResourceType::Gold, 500),
                                                           MakeResource(ResourceType::Food, 0)};
    // 499 against a cost of 500 falls short and turns red; exactly 500 is enough and stays white.
    for (const auto& [gold, colour] : {std::pair{499, colours.textColorRed}, std::pair{500, colours.textColorWhite}}) {
        stock.gold = gold;
        group->SetResources(costs, true);
        EXPECT_EQ(Amount(1).Colour(), colour) << gold;
        EXPECT_EQ(Amount(1).Text(), "500");
    }
    // The food cost of 0 still takes a view, so two views are shown and the other two hidden.
    EXPECT_TRUE(app.IsShown("Cost2"));
    EXPECT_FALSE(app.IsShown("Cost3"));
    EXPECT_FALSE(app.IsShown("Cost4"));

    // A grey that no setting supplies shows whether the next call touches the colour. With the
    // gold at 0, an upgrade would have painted it red.
    Amount(1).SetColour(glm::vec4(0.5f));
    stock.gold = 0;
    group->SetResources(costs, false);
    EXPECT_EQ(Amount(1).Colour(), glm::vec4(0.5f)) << "outside an upgrade the colour is left alone";

    auto& view = *app.Find("Cost1").GetComponent<ResourceView>();
    view.Set(ResourceType::Diamond, 1200, true);
    EXPECT_EQ(Amount(1).Text(), "x1200");
    // The roll writes the bare number, so the "x" prefix is gone once it ends.
    view.RollNumber();
    app.RunFor(std::chrono::milliseconds(1100));
    EXPECT_EQ(Amount(1).Text(), "1200");
}

// A dialog fills its costs before it shows: the group, hidden then, still finds its views.
TEST_F(ResourceViewTest, AGroupFilledWhileHiddenShowsTheCostOnceShown) {
    group->Object().SetActive(false);
    group->SetResources({MakeResource(ResourceType::Gold, 70)}, false);
    group->Object().SetActive(true);
    app.RunFrames(1);
    EXPECT_TRUE(app.IsShown("Cost1"));
    EXPECT_EQ(Amount(1).Text(), "70");
    EXPECT_FALSE(app.IsShown("Cost2"));
}

TEST_F(ResourceViewTest, ARewardShowsAChestInPlaceOfAResourceAndBack) {
    Engine::GameObject* reward = nullptr;
    {
        // The constructor's scope closed when the constructor ended, so a widget shown later needs
        // one of its own.
        Engine::InjectionScope scope(project);
        reward = &app.Show(DataPath("app/data/widgets/reward").string());
    }
    auto& view = *reward->GetComponent<ResourceView>();
    app.RunFrames(1);
    view.SetChest(ChestType::Gold);
    app.RunFrames(1);
    EXPECT_TRUE(app.IsShown("Reward/Chest"));
    EXPECT_FALSE(app.IsShown("Reward/Resource"));
    EXPECT_EQ(app.Find("Reward/Chest/Icon").GetComponent<Engine::UiImage>()->SpriteName(), "icon_chest_gold");

    // Going back to a resource must also hide the chest, since one view serves for both.
    view.Set(ResourceType::Gold, 40, true);
    app.RunFrames(1);
    EXPECT_TRUE(app.IsShown("Reward/Resource"));
    EXPECT_FALSE(app.IsShown("Reward/Chest"));
    EXPECT_EQ(app.LabelText("Reward/Resource/Amount"), "x40");
}

}  // namespace
}  // namespace Vorn::Testing
