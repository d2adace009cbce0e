// The profile's dwellers page over a castle where Aldric works the gold mine in a sword, Brina and Dunstan have no
// work yet, and Cedric waits outside the gate.

#include <filesystem>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "../castle/changed_account.h"
#include "../castle/home_scene_game.h"
#include "app/dialog_manager.h"
#include "app/localization.h"
#include "app/string_utils.h"
#include "dwellers/rules/unit_manager.h"
#include "dwellers/view/unit_status_indicators.h"
#include "dwellers/view/unit_view.h"
#include "dwellers/view/unit_view_manager.h"
#include "dwellers/view/unitmessage.h"
#include "engine/scene/game_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/scroll_view.h"
#include "equipment/view/unit_equipment_slot_view.h"
#include "home_ui/dialogs/player_info_dialog.h"
#include "kit/home_scene_camera.h"
#include "records/unit_data.h"
#include "records/unit_stat_value.h"

namespace Vorn {
namespace {

// Starts the game on a sandbox account rewritten for these tests and checks the dweller cards of
// the profile against it. SetUp edits the account's JSON before the game comes up, and Dress lets
// a derived fixture change Aldric's equipment in the same pass. The tests open the dialog by a
// tap, collect the visible cards by dweller id and read their labels and equipment tiles. Some
// then act on the scene or a card and look again.
constexpr std::int64_t Aldric = 1, Brina = 2, Cedric = 3, Dunstan = 4;
// Ids as the account's records hold them: a room for GoldMine, an item for Sword.
constexpr std::int64_t GoldMine = 3, Sword = 1001;
constexpr std::string_view Pages = "PlayerInfoDialog/Frame/Pages/";

class DwellersPage : public Testing::HomeSceneGame {
protected:
    void SetUp() override {
        // The account must be written before the base SetUp runs, since the game is started on it
        // there.
        content = Testing::SandboxContentWithNewAccount("profile", [this](nlohmann::json& account) {
            auto& units = account["unitData"];
            // The first two records of the new account are taken to be Aldric and Brina, in that
            // order.
            units[0]["workRoomId"] = GoldMine;
            units[0]["slots"][0]["equipment"] = {{"equipmentId", Sword}, {"craftLevel", 3}};
            // A copy of Brina's record, not a reference, so the changes below leave hers as it
            // was.
            auto dunstan = units[1];
            dunstan["id"] = Dunstan;
            dunstan["name"] = "Dunstan";
            // An old record that lists only the armour's slot, with an item the rules no longer define.
            dunstan["slots"] = nlohmann::json::array({{{"type", 2}, {"equipment", {{"equipmentId", 99999}}}}});
            units.push_back(dunstan);
            // Called last, so an override replaces the sword set above. The record is indexed
            // afresh because push_back may have moved the array's elements.
            Dress(units[0]);
        });
        sandboxContent = content;
        HomeSceneGame::SetUp();
        ASSERT_TRUE(ReachHomeScene());
        app.RunFrames(5);
    }
    void TearDown() override {
        // The game goes down first and the directory it was started on is deleted after it.
        HomeSceneGame::TearDown();
        std::filesystem::remove_all(content);
    }

    void Open() {
        ASSERT_TRUE(app.Tap("HomeScreen/Left/MyInfo/Open"));
        app.RunFor(std::chrono::milliseconds(500));
    }
    PlayerInfoDialog& Profile() { return *game->Dialogs()->GetDialog<PlayerInfoDialog>(); }
    /// The cards that show, by the dweller on each.
    std::map<std::int64_t, Unitmessage*> Cards() {
        std::map<std::int64_t, Unitmessage*> cards;
        // The list reuses its rows, so a row may be hidden or hold no dweller.
        auto* list = app.Find(std::string(Pages) + "Dwellers/List").GetComponent<Engine::RecyclingList>();
        for (const auto& [index, row] : list->Rows()) {
            auto* card = row->GetComponent<Unitmessage>();
            // Keyed by dweller id, so two cards of the same dweller would count as one. The
            // pointers belong to the scene; collect them again after the dialog has been reopened.
            if (card && card->Record() && row->ActiveInHierarchy()) cards[card->Record()->id()] = card;
        }
        return cards;
    }
    static std::string Text(const Unitmessage& card, std::string_view path) {
        auto* object = card.Object().Find(path);
        auto* label = object ? object->GetComponent<Engine::Label>() : nullptr;
        // A missing object or label comes back as a text naming the path, so the comparison fails
        // with a readable message and nothing is dereferenced.
        return label ? label->Text() : "<no label at " + std::string(path) + ">";
    }
    static const UnitEquipmentSlotView& Tile(const Unitmessage& card, std::string_view slot) {
        // Unlike Text, this expects the slot to exist on the card and dereferences it unchecked.
        return *card.Object().Find("Equipment/" + std::string(slot))->GetComponent<UnitEquipmentSlotView>();
    }
    // The dweller must have a view in the scene; the result is dereferenced unchecked.
    UnitView& View(std::int64_t id) { return *Scene<UnitViewManager>().GetUnit(id); }
    /// What Aldric wears besides his sword.
    virtual void Dress(nlohmann::json&) {}

    std::filesystem::path content;
};

/// Aldric in one item of every rarity, slot by slot.
class DressedDwellersPage : public DwellersPage {
protected:
    // One expected tile: the slot's name on the card, the item put there and the sprite its frame
    // must show.
    struct Worn {
        const char* slot;
        std::int64_t equipmentId;
        const char* frame;
    };
    // The order matters: an entry's position is also its index in the account's slots, so the
    // first goes to slots[0] and must show on the Weapon tile.
    static constexpr Worn Outfit[] = {{"Weapon", 1007, "tile_item_legendary"},
                                      {"Armor", 2004, "tile_item_epic"},
                                      {"Supply1", 3001, "tile_item_common"},
                                      {"Supply2", 4002, "tile_item_uncommon"},
                                      {"Supply3", 5002, "tile_item_rare"}};

    void Dress(nlohmann::json& aldric) override {
        for (std::size_t slot = 0; slot < std::size(Outfit); ++slot) {
            // Replaces the whole equipment entry: in slot 0 the sword 1001 at craft level 3
            // becomes item 1007 at level 2.
            aldric["slots"][slot]["equipment"] = {{"equipmentId", Outfit[slot].equipmentId}, {"craftLevel", 2}};
        }
    }
};

// Keeps the order of the units, so comparing the result checks their sequence as well as who is
// there.
std::vector<std::int64_t> Ids(const std::vector<std::shared_ptr<UnitData>>& units) {
    std::vector<std::int64_t> ids;
    for (const auto& unit : units) ids.push_back(unit->id());
    return ids;
}

TEST_F(DwellersPage, ListsTheDwellersInTheCastleOnCardsAndForgetsOnesLeavingAsGhosts) {
    // Cedric must really be outside, or his absence from the list would prove nothing.
    ASSERT_TRUE(game->Project().Resolve<UnitManager>().GetUnitData(Cedric)->outside());
    Open();
    EXPECT_TRUE(app.IsShown(std::string(Pages) + "Dwellers"));
    EXPECT_FALSE(app.IsShown(std::string(Pages) + "Rankings"));
    EXPECT_FALSE(app.IsShown(std::string(Pages) + "Profile"));
    EXPECT_EQ(Ids(Profile().UnitsInCastle()), (std::vector<std::int64_t>{Aldric, Brina, Dunstan})) << "not Cedric";
    auto cards = Cards();
    // Stops here on a wrong count, before the lookups by at(), which throw for a missing dweller.
    ASSERT_EQ(cards.size(), 3u);

    const Unitmessage& aldric = *cards.at(Aldric);
    const auto& record = *aldric.Record();
    EXPECT_EQ(Text(aldric, "Name"), "Aldric");
    const auto& texts = game->Project().Resolve<ILocalization>();
    EXPECT_EQ(Text(aldric, "Work/Label"), texts.Get("goldproduction_name").value());
    // Brina has no work room, so her card shows the leisure text in place of a job.
    EXPECT_EQ(Text(*cards.at(Brina), "Work/Label"), texts.Get("leisure").value());
    for (const auto& stat : record.baseStat()) {
        // The row is named after the stat itself, so each value is checked in its own row,
        // whatever order the record lists them in.
        const std::string line = "Stats/" + ToString(static_cast<UnitStat>(stat->type())) + "/Value";
        EXPECT_EQ(Text(aldric, line), StringUtils::FormatInt(stat->value())) << line;
    }
    EXPECT_EQ(Tile(aldric, "Weapon").ShownEquipmentId(), Sword);
    // Item and Empty exclude each other: a filled slot shows the first, a bare one the second.
    EXPECT_TRUE(aldric.Object().Find("Equipment/Weapon/Item")->ActiveInHierarchy());
    EXPECT_FALSE(aldric.Object().Find("Equipment/Weapon/Empty")->ActiveInHierarchy());
    for (const auto slot : {"Armor", "Supply1", "Supply2", "Supply3"}) {
        EXPECT_EQ(Tile(aldric, slot).ShownEquipmentId(), 0) << slot;
        EXPECT_TRUE(aldric.Object().Find("Equipment/" + std::string(slot) + "/Empty")->ActiveInHierarchy()) << slot;
    }
    EXPECT_EQ(Tile(*cards.at(Brina), "Weapon").ShownEquipmentId(), 0) << "she wears nothing";
    // A card that scrolls on to another dweller keeps nothing of the one before, a slot he does not list included.
    auto& reused = *cards.at(Aldric);
    // Hands the card another record directly, as happens when a row is reused.
    reused.ShowUnitMessage(cards.at(Dunstan)->Record());
    EXPECT_EQ(Text(reused, "Name"), "Dunstan");
    // Two ways to be empty: Dunstan's record has no weapon slot at all, and its armour slot holds
    // the undefined item 99999. Both tiles must show id 0 and the Empty object, with Aldric's
    // sword gone from the first.
    for (const auto slot : {"Weapon", "Armor"}) {
        EXPECT_EQ(Tile(reused, slot).ShownEquipmentId(), 0) << slot;
        EXPECT_TRUE(reused.Object().Find("Equipment/" + std::string(slot) + "/Empty")->ActiveInHierarchy()) << slot;
    }
    // Gives the card back to Aldric, so the picture shows the page as the player would see it.
    reused.ShowUnitMessage(game->Project().Resolve<UnitManager>().GetUnitData(Aldric));
    app.SaveShot("profile_dwellers");

    // Banished, Brina stops taking taps as she walks out; the next look at the page leaves her out.
    ASSERT_TRUE(app.Tap("PlayerInfoDialog/Frame/CloseButton"));
    app.RunFor(std::chrono::milliseconds(500));
    // The state changes while the dialog is closed, so the next opening has to build the list
    // without her.
    Scene<UnitViewManager>().SetGhostState(View(Brina));
    Open();
    EXPECT_EQ(Ids(Profile().UnitsInCastle()), (std::vector<std::int64_t>{Aldric, Dunstan}));
    // Collected anew, because the earlier map still holds the cards from before the closing.
    EXPECT_EQ(Cards().count(Brina), 0u);
}

// Each worn item shows its own picture in the frame of its rarity, never the small rarity mark stretched over it.
TEST_F(DressedDwellersPage, EachWornItemShowsInTheFrameOfItsRarity) {
    Open();
    auto cards = Cards();
    ASSERT_EQ(cards.count(Aldric), 1u);
    const Unitmessage& aldric = *cards.at(Aldric);
    for (const auto& worn : Outfit) {
        EXPECT_EQ(Tile(aldric, worn.slot).ShownEquipmentId(), worn.equipmentId) << worn.slot;
        const auto* item = aldric.Object().Find("Equipment/" + std::string(worn.slot) + "/Item");
        ASSERT_NE(item, nullptr) << worn.slot;
        EXPECT_TRUE(item->ActiveInHierarchy()) << worn.slot;
        // The frame is the sprite of the Item object itself, so a wrong rarity shows up as a wrong
        // sprite name.
        EXPECT_EQ(item->GetComponent<Engine::UiImage>()->SpriteName(), worn.frame) << worn.slot;
    }
    app.SaveShot("profile_worn_items");
}

TEST_F(DwellersPage, TheWorkPositionButtonTakesTheCameraToTheDwellerAndHidesTheProfile) {
    Open();
    auto cards = Cards();
    ASSERT_EQ(cards.count(Aldric), 1u);
    ASSERT_TRUE(app.TapObject(*cards.at(Aldric)->Object().Find("Locate")));
    // Leaves the camera time to arrive and the dialog time to go.
    app.RunFor(std::chrono::seconds(1));
    EXPECT_FALSE(app.IsShown("PlayerInfoDialog/Frame"));
    EXPECT_FALSE(Profile().IsShown());
    // Read after the wait, together with the camera, so both positions belong to the same moment.
    const glm::vec3 torso = View(Aldric).TorsoPosWorld();
    const glm::vec3 camera = Scene<HomeSceneCamera>().Position();
    // Only x and y are compared, since the camera keeps its distance from him along z.
    EXPECT_NEAR(camera.x, torso.x, 0.05f);
    EXPECT_NEAR(camera.y, torso.y, 0.05f);
    EXPECT_NE(View(Aldric).Object().GetComponentInChildren<PointToUnitIndicator>(true), nullptr)
        << "the arrow over him";
}

}  // namespace
}  // namespace Vorn
