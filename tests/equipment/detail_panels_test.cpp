// The upper halves of the item and card dialogs, filled from the signed-in game's card configuration: what a card
// makes, what a stored item is, and a card's copies against its next level with what that level adds.

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/dialog_manager.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "equipment/rules/equipment_card_manager.h"
#include "equipment/view/equipment_card_reward_view.h"
#include "equipment/view/equipment_detail_panels.h"
#include "equipment/view/equipment_stat_widgets.h"
#include "equipment/view/equipment_view_manager.h"
#include "equipment/view/item_icon_views.h"
#include "records/equipment_card_data.h"
#include "records/equipment_entry.h"
#include "records/equipment_stat_parameter.h"
#include "records/equipment_stat_value.h"
#include "records/game_resource.h"
#include "records/item_entry.h"
#include "records/stored_item_data.h"
#include "support/game/home_life_game.h"

namespace Vorn::Testing {
namespace {

constexpr std::int64_t Sword = 1001;  // 18 damage at level 1, 24 at level 2 (2 copies), 10 levels
constexpr std::int64_t Vest = 2001;

// A loose record that no manager holds. Hold below is the one that changes the player's own cards.
std::shared_ptr<EquipmentCardData> Card(std::int64_t id, std::int64_t level, std::int64_t amount) {
    auto card = std::make_shared<EquipmentCardData>();
    card->set_equipmentId(id);
    card->set_level(level);
    card->set_amount(amount);
    return card;
}

// The number sits in a record of its own inside the parameter, so both have to be made before a
// panel can read the stat.
std::shared_ptr<EquipmentStatParameter> Stat(UnitStat stat, std::int64_t value) {
    auto parameter = std::make_shared<EquipmentStatParameter>();
    parameter->set_statType(static_cast<std::int64_t>(stat));
    auto size = std::make_shared<EquipmentStatValue>();
    size->set_absoluteValue(value);
    parameter->set_statValue(size);
    return parameter;
}

/// The sandbox's content, but the sword's first level also gives 10 health, which its second level leaves out.
class DetailPanels : public HomeLifeGame {
protected:
    // gtest runs the constructor before SetUp, so the altered rules are on disk by then. The
    // process id and the test's name keep folders of parallel runs apart.
    DetailPanels() {
        sandboxContent =
            std::filesystem::temp_directory_path() / ("vorn-panels-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run with the same process id may have left, because copying onto
        // existing files is an error without an overwrite option.
        std::filesystem::remove_all(sandboxContent);
        std::filesystem::copy(ContentPath("sandbox"), sandboxContent, std::filesystem::copy_options::recursive);
        const auto path = sandboxContent / "equipment" / "cards.json";
        // The temporary stream is closed at the end of this statement, before the same file is
        // opened for writing below.
        auto cards = nlohmann::json::parse(std::ifstream(path));
        for (auto& card : cards["list"]) {
            if (card["equipmentId"] != Sword) continue;
            // Index 0 is level 1. Level 2 stays as it was, which gives the tests a stat that the
            // next level drops.
            card["levelData"][0]["statParameters"].push_back(
                {{"statType", 34}, {"statValue", {{"absoluteValue", 10}}}});
        }
        // This temporary stream also closes with its statement, which flushes the file before
        // anything reads it.
        std::ofstream(path) << cards.dump();
    }
    ~DetailPanels() override { std::filesystem::remove_all(sandboxContent); }

    void Register(Engine::ComponentRegistry& registry) override {
        RegisterItemRowComponents(registry);
        RegisterItemIconComponents(registry);
        RegisterEquipmentPanelComponents(registry);
    }

    /// The player's card of the equipment at a level, holding `amount` copies.
    void Hold(std::int64_t id, std::int64_t level, std::int64_t amount) {
        auto& cards = Service<EquipmentCardManager>();
        // The card is added only if it is missing, since the lines below need a record to write
        // to. They then overwrite level and amount, so a card already held ends with exactly these
        // numbers and not with a sum.
        if (!cards.GetCardData(id)) cards.AddCardData(id, amount);
        cards.GetCardData(id)->set_level(level);
        cards.GetCardData(id)->set_amount(amount);
    }
    EquipmentCardRewardView& Won(std::int64_t id, std::int64_t amount, bool faceDown = false) {
        auto& tile = Make<EquipmentCardRewardView>("equipment/equipment_card_reward", &app.Canvas());
        // The tile is turned face down before Init fills it, so it must keep its face hidden while
        // it is being filled.
        if (faceDown) tile.IsOverTurnCardBack(false);
        // Level 0 is only a filler: the tile shows the level of the card the player holds, or
        // level 1 if there is none.
        tile.Init(*Card(id, 0, amount));
        app.RunFrames(2);
        return tile;
    }
    static float Fill(EquipmentCardRewardView& tile) {
        return tile.Object().Find("Progress/Bar/Fill")->GetComponent<Engine::UiImage>()->FillAmount();
    }
    static std::size_t MarginShown(EquipmentCardRewardView& tile) {
        Engine::GameObject& margin = *tile.Object().Find("Margin");
        std::size_t shown = 0;
        for (std::size_t i = 0; i < margin.ChildCount(); ++i) shown += margin.Child(i).ActiveSelf() ? 1 : 0;
        // A child's own flag can still be on under a hidden parent, so the count only holds while
        // the margin itself is active.
        return margin.ActiveSelf() ? shown : 0;
    }

    static std::string Text(Engine::GameObject& panel, std::string_view part) {
        return panel.Find(part)->GetComponent<Engine::Label>()->Text();
    }
    /// Each row's value under the properties, top first.
    static std::vector<std::string> Values(Engine::GameObject& panel) {
        std::vector<std::string> values;
        Engine::GameObject& rows = *panel.Find("Properties");
        for (std::size_t i = 0; i < rows.ChildCount(); ++i) {
            // Rows without a "Value" child are skipped. A production row keeps its number under
            // "Line/Amount" and so would not appear in this list.
            if (auto* value = rows.Child(i).Find("Value"))
                values.push_back(value->GetComponent<Engine::Label>()->Text());
        }
        return values;
    }
};

TEST_F(DetailPanels, ACardShowsItsCopiesAgainstTheNextLevelAndWhatThatLevelAdds) {
    auto& panel = Make<EquipmentCardBaseDataDialog>("equipment/equipment_card_base_data", &app.Canvas());
    struct Case {
        std::int64_t level, amount;
        std::string progress;
        float fill;
        bool hint;
        std::vector<std::string> values;  // the main stat first
    };
    // Level 2 asks for 2 copies, so 1 copy fills half the bar, and 7 copies fill it to 1 while the
    // text still says 7. The sword's gain is 24 - 18 = 6. Health is missing from level 2, so its
    // 10 stands without a gain.
    const Case cases[] = {
        {1, 1, "<color=#F44F4FFF>1</color>/2", 0.5f, false, {"18<color=#00FF02FF> +6</color>", "10"}},
        {1, 2, "2/2", 1.0f, true, {"18<color=#00FF02FF> +6</color>", "10"}},
        {1, 7, "7/2", 1.0f, true, {"18<color=#00FF02FF> +6</color>", "10"}},
        {10, 3, "Max level", 1.0f, false, {}},
    };
    for (const Case& c : cases) {
        // One panel serves all the cases, so each Init must also undo the last one: the hint lit
        // by 7 copies has to be off again at the highest level.
        panel.Init(Card(Sword, c.level, c.amount), false);
        panel.InitUI();
        app.RunFrames(2);
        Engine::GameObject& root = panel.Object();
        EXPECT_EQ(Text(root, "Name"), "Rusty Sword");
        EXPECT_EQ(Text(root, "Level"), "Lv." + std::to_string(c.level));
        EXPECT_EQ(root.Find("Progress/Text")->GetComponent<Engine::Label>()->Text(), c.progress) << c.amount;
        EXPECT_FLOAT_EQ(root.Find("Progress/Fill")->GetComponent<Engine::UiImage>()->FillAmount(), c.fill);
        EXPECT_EQ(root.Find("Progress/Hint")->ActiveSelf(), c.hint) << c.amount;
        EXPECT_EQ(panel.HintPulses(), c.hint);
        if (c.level < 10) {
            EXPECT_EQ(Values(root), c.values) << "a stat the next level drops gains nothing";
        } else {
            EXPECT_EQ(Values(root).size(), 1u) << "the highest level lists its own stats, with no gain";
        }
    }
}

TEST_F(DetailPanels, AnItemShowsItsLevelAndEitherItsProductionOrItsStatsMainStatFirst) {
    auto& panel = Make<EquipmentBaseDataDialog>("equipment/equipment_base_data", &app.Canvas());
    panel.Init(*Card(Sword, 1, 0));
    panel.InitUI();
    app.RunFrames(2);
    EXPECT_EQ(Text(panel.Object(), "Level"), "Lv.1");
    // The sword's main stat, 18 damage, comes before the 10 health that the fixture added.
    EXPECT_EQ(Values(panel.Object()), (std::vector<std::string>{"18", "10"}));

    // A stored vest at craft level 0 that makes gold and lists stats: one production row, the level label at 0 and
    // the icon without its level.
    auto entry = std::make_shared<EquipmentEntry>();
    entry->set_equipmentId(Vest);
    entry->set_craftLevel(0);
    // Strength is listed before Health on purpose: the last check of this test expects Health
    // first, which the stored order alone would not give.
    entry->mutable_statParameters() = {Stat(UnitStat::Strength, 3), Stat(UnitStat::Health, 40)};
    auto gold = std::make_shared<GameResource>();
    gold->set_type(static_cast<std::int64_t>(ResourceType::Gold));
    gold->set_amount(12);
    entry->set_productionParameter(gold);
    auto item = std::make_shared<ItemEntry>();
    item->set_type(static_cast<std::int64_t>(ItemType::EquipmentItem));
    item->set_equipmentItem(entry);
    StoredItemData stored;
    stored.set_item(item);
    panel.Init(stored);
    panel.InitUI();
    app.RunFrames(2);
    // The entry has both a production and two stats. Production takes precedence, hence the single
    // row below.
    EXPECT_TRUE(panel.HasProductionParameter());
    EXPECT_EQ(Text(panel.Object(), "Level"), "Lv.0");
    EXPECT_FALSE(panel.Object().Find("Icon/Tile/Level")->ActiveSelf());
    Engine::GameObject& rows = *panel.Object().Find("Properties");
    ASSERT_EQ(rows.ChildCount(), 1u);
    EXPECT_EQ(rows.Child(0).Find("Line/Amount")->GetComponent<Engine::Label>()->Text(), "12");

    // Without production the stats show, Health (the armour's main stat) first.
    entry->set_productionParameter(nullptr);
    panel.Init(stored);
    panel.InitUI();
    app.RunFrames(2);
    EXPECT_EQ(Values(panel.Object()), (std::vector<std::string>{"40", "3"}));
}

TEST_F(DetailPanels, AWonCardShowsTheCopiesWonAndTheHeldOnesAgainstTheNextLevel) {
    Hold(Sword, 3, 4);  // level 4 needs 8
    // The bar counts the held copies alone: 4 of 8 is 0.5. Adding the 2 won on top would give
    // 0.75.
    auto& won = Won(Sword, 2);
    EXPECT_EQ(Text(won.Object(), "Progress/Won"), "<color=#00FF02FF>+2</color>");
    EXPECT_FLOAT_EQ(Fill(won), 0.5f);
    EXPECT_EQ(Text(won.Object(), "Card/Tile/Level"), "Lv.3");

    Hold(Vest, 10, 1);  // past the levels a tile reads: no requirement, a full bar
    EXPECT_FLOAT_EQ(Fill(Won(Vest, 1)), 1.0f);

    // A card not held yet, as the mail shows a reward before it is claimed: level 1 and an empty bar, never 0 of 0.
    auto& unheld = Won(3001, 3);
    EXPECT_FLOAT_EQ(Fill(unheld), 0.0f);
    EXPECT_EQ(Text(unheld.Object(), "Card/Tile/Level"), "Lv.1");
    unheld.OpenInfo();
    // Gives the dialog time to open before its state and rows are read.
    app.RunFor(std::chrono::milliseconds(400));
    auto* info = game->Dialogs()->GetDialog<EquipmentCardRewardInfo>();
    ASSERT_TRUE(info->IsShown());
    Engine::GameObject& rows = *info->Object().Find("Frame/Rows");
    // Asserted, not just expected, because the next line reads the first row.
    ASSERT_EQ(rows.ChildCount(), 1u) << "the ring's first level lists its one stat";
    EXPECT_EQ(rows.Child(0).Find("Value")->GetComponent<Engine::Label>()->Text(), "3");
}

TEST_F(DetailPanels, AWonCardGlowsByItsRarityAndTurnsOverFromFaceDown) {
    struct Case {
        std::int64_t id;
        std::size_t margin;
        bool star;
    };
    // Every card goes into a new tile, so no glow is carried over from the one before. The number
    // is how many margin layers are lit, and the star and the light come on together.
    for (const Case& c : {Case{Sword, 1, false}, Case{1005, 3, true}, Case{1008, 4, true}, Case{1007, 5, true}}) {
        auto& won = Won(c.id, 1);
        EXPECT_EQ(MarginShown(won), c.margin) << c.id;
        EXPECT_EQ(won.Object().Find("Star")->ActiveSelf(), c.star) << c.id;
        EXPECT_EQ(won.Object().Find("Light")->ActiveSelf(), c.star) << c.id;
    }

    auto& faceDown = Won(1005, 1, true);
    EXPECT_TRUE(faceDown.Object().Find("Back")->ActiveSelf());
    EXPECT_FALSE(faceDown.Object().Find("Card/Tile")->ActiveSelf());
    EXPECT_FALSE(faceDown.Object().Find("Progress")->ActiveSelf());
    // While the card is face down the glow is off too, so its rarity does not show before it is
    // turned.
    EXPECT_EQ(MarginShown(faceDown), 0u);
    faceDown.ShowEquipmentCard();
    // Only a few frames, so that the flash is caught during the turn. The longer wait below lets
    // the turn finish.
    app.RunFrames(3);
    EXPECT_TRUE(faceDown.Object().Find("BackFlash")->ActiveSelf());
    app.RunFor(std::chrono::milliseconds(600));
    EXPECT_FALSE(faceDown.Object().Find("Back")->ActiveSelf());
    EXPECT_TRUE(faceDown.Object().Find("Card/Tile")->ActiveSelf());
    // The same three layers that this card shows when it is dealt face up.
    EXPECT_EQ(MarginShown(faceDown), 3u);
}

}  // namespace
}  // namespace Vorn::Testing
