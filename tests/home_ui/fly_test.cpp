// Gains flying home over the player's castle: resources to their counters, items to the inventory's place.

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "app/dialog_manager.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "home_screen_fixture.h"
#include "home_ui/screen/home_ui_controller.h"
#include "home_ui/screen/resources_get_dialog.h"
#include "records/chest_entry.h"
#include "records/equipment_card_data.h"
#include "records/equipment_entry.h"
#include "records/game_resource.h"
#include "records/reward_data.h"
#include "records/rune_entry.h"

namespace Vorn {
namespace {

// Sends rewards through the overlay that flies icons across the home screen and watches those
// icons, the stock and the counters. The builders fill a RewardData with its type and the one
// record that matches it, and the fixture finds icons in flight by the start of their names. Apart
// from the first test, each shows the overlay, grants from one fixed place, looks after some
// frames while the icons are under way, and looks again once they have landed. The stock changes
// at the moment of the grant; the icons and the counter's number only follow it.
std::shared_ptr<RewardData> ResourceReward(ResourceType type, std::int64_t amount) {
    auto reward = std::make_shared<RewardData>();
    reward->set_rewardType(static_cast<std::int64_t>(RewardType::Resource));
    auto resource = std::make_shared<GameResource>();
    resource->set_type(static_cast<std::int64_t>(type));
    resource->set_amount(amount);
    reward->set_resourceReward(resource);
    return reward;
}

std::shared_ptr<RewardData> ChestReward(ChestType type) {
    auto reward = std::make_shared<RewardData>();
    reward->set_rewardType(static_cast<std::int64_t>(RewardType::Chest));
    auto chest = std::make_shared<ChestEntry>();
    chest->set_chestType(static_cast<std::int64_t>(type));
    reward->set_chestReward(chest);
    return reward;
}

// Carries no rarity, only the id, so the frame that the flight test expects has to be found from
// the id.
std::shared_ptr<RewardData> EquipmentReward(std::int64_t equipmentId) {
    auto reward = std::make_shared<RewardData>();
    reward->set_rewardType(static_cast<std::int64_t>(RewardType::Equipment));
    auto entry = std::make_shared<EquipmentEntry>();
    entry->set_equipmentId(equipmentId);
    reward->set_equipmentReward(entry);
    return reward;
}

// A card names its item by id as well; level and amount are filled in but no test here looks at
// them.
std::shared_ptr<RewardData> CardReward(std::int64_t equipmentId) {
    auto reward = std::make_shared<RewardData>();
    reward->set_rewardType(static_cast<std::int64_t>(RewardType::Card));
    auto card = std::make_shared<EquipmentCardData>();
    card->set_equipmentId(equipmentId);
    card->set_level(1);
    card->set_amount(3);
    reward->set_cardReward(card);
    return reward;
}

// Unlike an item or a card, a rune brings its own rarity, and the frame follows from this
// argument.
std::shared_ptr<RewardData> RuneReward(RuneType type, Rarity rarity) {
    auto reward = std::make_shared<RewardData>();
    reward->set_rewardType(static_cast<std::int64_t>(RewardType::Rune));
    auto rune = std::make_shared<RuneEntry>();
    rune->set_runeType(static_cast<std::int64_t>(type));
    rune->set_rarity(static_cast<std::int64_t>(rarity));
    reward->set_runeReward(rune);
    return reward;
}

class Flights : public Testing::HomeScreenGame {
protected:
    // Counts active icons alone, since an icon is used again for later flights and may rest in the
    // list between them. Resource icons have names that start with "Icon", while the others start
    // with their kind, such as "Chest" or "Rune".
    int Flying(std::string_view prefix) {
        auto& icons = app.Find("ResourcesGetDialog/Icons");
        int shown = 0;
        for (std::size_t i = 0; i < icons.ChildCount(); ++i) {
            shown += icons.Child(i).ActiveSelf() && icons.Child(i).Name().starts_with(prefix);
        }
        return shown;
    }
    // The flights start at a button on the right of the screen, well away from the counters at the
    // top.
    Engine::GameObject& Source() { return app.Find("HomeScreen/Right/Settings"); }
    /// The frame and the picture of the one flying icon of a kind.
    std::pair<std::string, std::string> Looks(std::string_view kind) {
        auto& icons = app.Find("ResourcesGetDialog/Icons");
        for (std::size_t i = 0; i < icons.ChildCount(); ++i) {
            auto& icon = icons.Child(i);
            if (!icon.ActiveSelf() || !icon.Name().starts_with(kind)) continue;
            // The icon's own image is the frame; the picture sits in a child above it.
            return {icon.GetComponent<Engine::UiImage>()->SpriteName(),
                    icon.Find("Picture")->GetComponent<Engine::UiImage>()->SpriteName()};
        }
        // Makes a failed comparison say which kind was missing, for example "<no Card flies>".
        return {"<no " + std::string(kind) + " flies>", ""};
    }
    // With no such icon the answer is the origin. Two missing kinds would then lie 0 apart and
    // fail the distance check instead of passing unseen.
    glm::vec2 Where(std::string_view kind) {
        auto& icons = app.Find("ResourcesGetDialog/Icons");
        for (std::size_t i = 0; i < icons.ChildCount(); ++i) {
            auto& icon = icons.Child(i);
            if (icon.ActiveSelf() && icon.Name().starts_with(kind)) {
                return icon.GetComponent<Engine::RectTransform>()->AnchoredPosition();
            }
        }
        return glm::vec2(0.0f);
    }
};

TEST_F(Flights, AGainBeforeTheOverlayHasShownFliesAndCreditsNothing) {
    // Fetched but not shown, which is the case under test: ShowDialog here would remove it.
    auto* flight = Dialogs().GetDialog<ResourcesGetDialog>();
    ASSERT_NE(flight, nullptr);
    const auto gold = Stock().ResourceAmount(ResourceType::Gold);
    flight->ResourceCollected(ResourceType::Gold, 100, Source(), true, true);
    app.RunFrames(5);
    // ResourceCollected leaves the stock alone; it is ShowGetReward, in the tests below, that
    // raises it.
    EXPECT_EQ(Stock().ResourceAmount(ResourceType::Gold), gold);
    EXPECT_EQ(Flying("Icon"), 0);
}

TEST_F(Flights, AQuestsThreeRewardsFlyEachToItsOwnPlace) {
    auto* flight = Dialogs().ShowDialog<ResourcesGetDialog>();
    ASSERT_NE(flight, nullptr);
    const auto gold = Stock().ResourceAmount(ResourceType::Gold);
    const auto food = Stock().ResourceAmount(ResourceType::Food);
    // Spending 300 of each first keeps the gains below the starting stock, so that capacity plays
    // no part. Gold ends at -300 + 200 = -100 and food at -300 + 100 = -200 against the start.
    Stock().ConsumeResource(ResourceType::Gold, 300);
    Stock().ConsumeResource(ResourceType::Food, 300);
    for (const auto& reward : {ResourceReward(ResourceType::Gold, 200), ResourceReward(ResourceType::Food, 100),
                               ChestReward(ChestType::Silver)}) {
        flight->ShowGetReward(*reward, Source(), true, true);
    }
    // No frame has run yet, so the credit cannot be waiting for the icons to land.
    EXPECT_EQ(Stock().ResourceAmount(ResourceType::Gold), gold - 100);
    EXPECT_EQ(Stock().ResourceAmount(ResourceType::Food), food - 200);
    app.RunFrames(4);
    // A resource may fly as several icons, so this is a lower bound for gold and food together,
    // while a chest is exactly one.
    EXPECT_GE(Flying("Icon"), 2);
    EXPECT_EQ(Flying("Chest"), 1);
    app.SaveShot("fly_to_counters");
    app.RunFor(std::chrono::seconds(2));
    EXPECT_EQ(Flying("Icon"), 0);
    EXPECT_EQ(Flying("Chest"), 0);
    // The counter that icons landed on is back to its size.
    EXPECT_EQ(Scene<HomeUIController>().CounterIcon(ResourceType::Gold)->Object().Transform().LocalScale(),
              glm::vec3(1.0f));
}

// An item, a card and a rune fly as their own pictures inside the frame of their rarity: a tile for the item and
// the rune, a card for the card. Granted together, they set off one after another, so that none hides another.
TEST_F(Flights, ItemsFlyAsTheirPicturesInTheFrameOfTheirRarity) {
    auto* flight = Dialogs().ShowDialog<ResourcesGetDialog>();
    ASSERT_NE(flight, nullptr);
    for (const auto& reward : {EquipmentReward(1007), CardReward(2004), RuneReward(RuneType::Agility, Rarity::Rare)}) {
        flight->ShowGetReward(*reward, Source(), true, true);
    }
    // Late enough for the last of the three to have set off and early enough for the first to be
    // still in the air; a change to the flight's timing may call for another number.
    app.RunFrames(24);
    // Each pair is the frame first and the picture second, in the order that Looks returns them.
    const std::pair<std::string, std::string> staff{"tile_item_legendary", "equipment_phoenix_staff"};
    const std::pair<std::string, std::string> scales{"card_epic", "equipment_dragon_scale"};
    const std::pair<std::string, std::string> rune{"tile_item_rare", "icon_rune_agility"};
    EXPECT_EQ(Looks("Equipment"), staff);
    EXPECT_EQ(Looks("Card"), scales);
    EXPECT_EQ(Looks("Rune"), rune);
    const glm::vec2 places[] = {Where("Equipment"), Where("Card"), Where("Rune")};
    // Compares each pair once: 0 with 1, 0 with 2 and 1 with 2. The distance is in the units of
    // the icons' anchored positions.
    for (int a = 0; a < 3; ++a) {
        for (int b = a + 1; b < 3; ++b) EXPECT_GT(glm::distance(places[a], places[b]), 40.0f) << a << " and " << b;
    }
    app.SaveShot("fly_items");
    app.RunFor(std::chrono::seconds(2));
    EXPECT_EQ(Flying("Equipment") + Flying("Card") + Flying("Rune"), 0);
}

// Gold that flies home makes its counter swell as the icons land, and the number counts up to the new stock rather
// than jumping to it.
TEST_F(Flights, TheCounterPulsesAsTheIconsLandAndItsNumberRollsUp) {
    auto* flight = Dialogs().ShowDialog<ResourcesGetDialog>();
    ASSERT_NE(flight, nullptr);
    // Spends more than the 400 gained later, then waits for the label to finish rolling down, so
    // that the number starts level with the stock.
    Stock().ConsumeResource(ResourceType::Gold, 500);
    app.RunFor(std::chrono::seconds(2));
    const auto before = Stock().ResourceAmount(ResourceType::Gold);
    // stoll stops at the first character that is no digit, so this relies on the label showing
    // plain digits: "1,200" would read as 1.
    const auto shown = [this] { return std::stoll(app.LabelText("HomeScreen/Top/Stock/Gold/Number")); };
    ASSERT_EQ(shown(), before);

    flight->ShowGetReward(*ResourceReward(ResourceType::Gold, 400), Source(), true, true);
    const auto after = Stock().ResourceAmount(ResourceType::Gold);
    ASSERT_EQ(after, before + 400);
    const Engine::GameObject& icon = Scene<HomeUIController>().CounterIcon(ResourceType::Gold)->Object();
    float largest = 0.0f;
    bool between = false;
    // Steps one frame at a time, because the swelling and the values between exist only for some
    // frames and a longer run would skip past them.
    for (int frame = 0; frame < 150; ++frame) {
        app.RunFrames(1);
        largest = std::max(largest, icon.Transform().LocalScale().x);
        // Stays true once seen. Both bounds are strict, so a number that jumps from the old stock
        // straight to the new one never sets it.
        between = between || (shown() > before && shown() < after);
    }
    EXPECT_GT(largest, 1.0f) << "the counter swells as icons arrive";
    EXPECT_TRUE(between) << "the number rolls through the values between";
    EXPECT_EQ(shown(), after);
    // An exact comparison: the pulse has to end on a scale of 1, not merely near it.
    EXPECT_EQ(icon.Transform().LocalScale(), glm::vec3(1.0f));
}

// A chest flies as its own kind's picture, at the picture's own size, whichever kind flew from the same icon before.
TEST_F(Flights, AChestFliesAsThePictureOfItsKind) {
    auto* flight = Dialogs().ShowDialog<ResourcesGetDialog>();
    ASSERT_NE(flight, nullptr);
    struct Case {
        ChestType type;
        const char* sprite;
    };
    // Two different kinds in a row, so that the second would show any picture or size left over
    // from the first.
    for (const Case& c : {Case{ChestType::Gold, "icon_chest_gold"}, Case{ChestType::Silver, "icon_chest_silver"}}) {
        flight->ShowGetReward(*ChestReward(c.type), Source(), true, true);
        app.RunFrames(2);
        auto& icons = app.Find("ResourcesGetDialog/Icons");
        const Engine::UiImage* shown = nullptr;
        for (std::size_t i = 0; i < icons.ChildCount(); ++i) {
            if (icons.Child(i).ActiveSelf() && icons.Child(i).Name().starts_with("Chest"))
                shown = icons.Child(i).GetComponent<Engine::UiImage>();
        }
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->SpriteName(), c.sprite);
        // The size has to be fitted to the new picture, not kept from the icon's last flight.
        EXPECT_EQ(shown->Rect().Size(), shown->PreferredSize(0.0f)) << c.sprite;
        // Lets this chest land before the next sets off, so that only one active chest is found
        // and its icon is free again.
        app.RunFor(std::chrono::seconds(2));
    }
}

}  // namespace
}  // namespace Vorn
