// A dweller shown small: its portrait and its tile in the ranking, the battle preview and the barracks.

#include <gtest/gtest.h>

#include "app/settings.h"
#include "battle/dweller_battle_values.h"
#include "dwellers/view/dweller_life_components.h"
#include "dwellers/view/unit_portrait.h"
#include "engine/animation/skeleton.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/skeleton_image.h"
#include "support/game/home_life_game.h"

namespace Vorn::Testing {
namespace {

// Most tests reuse one tile for several Init calls, as a scrolling list would, so what one call
// shows must be undone by the next.
class DwellerTile : public HomeLifeGame {
protected:
    void Register(Engine::ComponentRegistry& registry) override { RegisterDwellerLifeComponents(registry); }

    UnitInfoIcon& Tile() { return Make<UnitInfoIcon>("dwellers/widgets/unit_info_icon", &app.Canvas()); }
    static std::string Sprite(UnitInfoIcon& tile, std::string_view part) {
        return tile.Object().Find(part)->GetComponent<Engine::UiImage>()->SpriteName();
    }
    static std::string Text(UnitInfoIcon& tile, std::string_view part) {
        return tile.Object().Find(part)->GetComponent<Engine::Label>()->Text();
    }
    // Counts the stars that are not gray among Star0 to Star4, so the result lies between 0 and 5.
    static int LitStars(UnitInfoIcon& tile) {
        int lit = 0;
        for (int i = 0; i < 5; ++i) {
            lit += !tile.Object().Find("Stars/Star" + std::to_string(i))->GetComponent<StarIconController>()->IsGray();
        }
        return lit;
    }
};

TEST_F(DwellerTile, TheWorkSiteIconNamesTheKindOfRoom) {
    const auto& sprites = Service<SpriteSettings>();
    struct Case {
        RoomType room;
        std::string icon;
    };
    // Elixir production has no icon of its own in this mapping and shows the same plus as a
    // dweller without a room.
    for (const Case& work :
         {Case{RoomType::StrengthTraining, "icon_stat_strength"},
          Case{RoomType::VitalityTraining, "icon_stat_vitality"}, Case{RoomType::GoldProduction, "icon_gold"},
          Case{RoomType::LumberProduction, "icon_lumber"}, Case{RoomType::Barracks, "icon_sword"},
          Case{RoomType::LivingRoom, "icon_heart"}, Case{RoomType::ElixirProduction, "icon_plus"},
          Case{RoomType::None, "icon_plus"}}) {
        EXPECT_EQ(WorkSiteIcon(sprites, work.room), work.icon) << static_cast<int>(work.room);
    }
}

TEST_F(DwellerTile, TheRankingShowsTheValueItsTabRanksBy) {
    const auto aldric = Unit(1);
    // Room 4 is the weight room, which is where the strength icon checked at the end comes from.
    // It must be set before Init reads it.
    aldric->set_workRoomId(4);
    auto& tile = Tile();
    struct Case {
        UnitRankTab tab;
        std::string icon;
        std::int32_t value;
        // When ranking by stars the value is still filled in with the fighting power, but its
        // object is switched off.
        bool shown;
    };
    for (const Case& rank :
         {Case{UnitRankTab::BattleEffective, "icon_sword", DwellerValues::CalcFightingPower(*aldric), true},
          Case{UnitRankTab::UnitStar, "icon_sword", DwellerValues::CalcFightingPower(*aldric), false},
          Case{UnitRankTab::GoldProduction, "icon_gold", DwellerValues::GetProductionValue(*aldric, ResourceType::Gold),
               true},
          Case{UnitRankTab::WoodProduction, "icon_lumber",
               DwellerValues::GetProductionValue(*aldric, ResourceType::Lumber), true}}) {
        // The same tile goes through all four tabs, so the value hidden for the star tab has to be
        // switched on again by the gold tab after it.
        tile.Init(aldric, rank.tab);
        EXPECT_EQ(Sprite(tile, "Value/Icon"), rank.icon);
        EXPECT_EQ(Text(tile, "Value/Text"), std::to_string(rank.value));
        EXPECT_EQ(tile.Object().Find("Value")->ActiveSelf(), rank.shown);
    }
    // Still read from the last Init: the work site does not depend on the tab.
    EXPECT_EQ(Sprite(tile, "WorkSite/Icon"), "icon_stat_strength");
    app.RunFrames(1);
    app.SaveShot("portrait_tile");
}

TEST_F(DwellerTile, StarsCountAsOneInTheRankingAndAsNoneInTheBattlePreview) {
    // A new record has no stars set, which is the case where the two views differ.
    auto unit = std::make_shared<UnitData>();
    unit->set_type(static_cast<std::int64_t>(UnitType::male));
    auto& tile = Tile();
    // The type of the second argument picks the overload: a tab fills the tile for the ranking, a
    // bool for the battle preview.
    tile.Init(unit, UnitRankTab::BattleEffective);
    EXPECT_EQ(LitStars(tile), 1);
    tile.Init(unit, true);
    EXPECT_EQ(LitStars(tile), 0);
    unit->set_stars(3);
    tile.Init(unit, false);
    // Once the record has stars, the preview lights exactly that many: 3 stars, 3 lit.
    EXPECT_EQ(LitStars(tile), 3);
    // The preview hides the work site, although the same tile was filled for the ranking before.
    EXPECT_FALSE(tile.Object().Find("WorkSite")->ActiveSelf());
}

TEST_F(DwellerTile, ABossGetsTheBossBackingEvenWithoutAChangeOfBackground) {
    auto boss = std::make_shared<UnitData>();
    boss->set_type(static_cast<std::int64_t>(UnitType::wolf));
    boss->IsMonsterBoss = true;
    auto& tile = Tile();
    // False asks for no change of background. The boss backing must be set all the same.
    tile.Init(boss, false);
    EXPECT_EQ(Sprite(tile, "Background"), "tile_unit_boss");
    EXPECT_TRUE(tile.Object().Find("BossBackground")->ActiveSelf());
    // The same record and tile lose the boss state, so both the sprite and the extra backing have
    // to go back.
    boss->IsMonsterBoss = false;
    tile.Init(boss, true);
    EXPECT_EQ(Sprite(tile, "Background"), "tile_unit_common");
    EXPECT_FALSE(tile.Object().Find("BossBackground")->ActiveSelf());
}

// A dweller's portrait is its own figure in its own skins, framed on its head inside the tile's mask; it is built
// once per record, dressed again when shown again, and goes with the record.
TEST_F(DwellerTile, APortraitIsTheDwellersOwnFigureBuiltOncePerRecord) {
    auto& avatar = *Tile().Object().Find("Avatar")->GetComponent<UnitAvatar>();
    // Asks the avatar again at each call, because setting another record can replace the object.
    // Gives null when nothing is shown.
    const auto figureOf = [&avatar]() -> Engine::SkeletonAnimation* {
        auto* shown = avatar.AvatarObject();
        return shown ? shown->GetComponentInChildren<Engine::SkeletonAnimation>() : nullptr;
    };
    const auto child = std::make_shared<UnitData>();
    child->set_isChild(true);
    avatar.SetUnitData(child);
    // Kept to compare identity: showing the same record again must give this very object, not a
    // new one that looks alike.
    Engine::GameObject* first = avatar.AvatarObject();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(figureOf(), nullptr);
    // The skeleton data of a child. A grown man must use different data, not the child's body with
    // other skins.
    const auto childBody = figureOf()->Skeleton().SharedData();
    EXPECT_NE(first->GetComponent<Engine::SkeletonImage>(), nullptr);
    // The figure is larger than the tile's window, so it needs a masking parent to be cut to the
    // head.
    EXPECT_NE(first->Parent()->GetComponent<Engine::RectMask>(), nullptr);
    avatar.SetUnitData(child);
    EXPECT_EQ(avatar.AvatarObject(), first);

    // Two men look alike only where their skins do.
    avatar.SetUnitData(Unit(1));
    ASSERT_NE(figureOf(), nullptr);
    EXPECT_NE(figureOf()->Skeleton().SharedData(), childBody) << "a grown man in a child's body";
    // Lists the pictures of the current skin at the moment of the call. Two calls can be compared
    // because each returns its own copy.
    const auto worn = [&] {
        std::vector<std::string> pictures;
        for (const auto& [key, attachment] : figureOf()->Skeleton().CurrentSkin().Entries()) {
            pictures.push_back(attachment.image);
        }
        return pictures;
    };
    const auto aldric = worn();
    // Without this check the comparison with Cedric below could pass with one of the lists empty.
    EXPECT_FALSE(aldric.empty());
    avatar.SetUnitData(Unit(3));
    ASSERT_NE(figureOf(), nullptr);
    EXPECT_NE(worn(), aldric) << "Aldric and Cedric wear one face";
    // No record means no portrait: the pointer is cleared, and the child object is gone from the
    // tile as well.
    avatar.SetUnitData(nullptr);
    EXPECT_EQ(avatar.AvatarObject(), nullptr);
    EXPECT_EQ(avatar.Object().Find("avatar"), nullptr);
}

// A monster wears its own head, the one its skeleton draws, never a dweller's face; a missing picture would be a log
// error when the row is drawn.
TEST_F(DwellerTile, EachMonsterKindHasAPortraitOfItsOwn) {
    // Tiles are placed side by side for the picture, 115 apart. Starting at -575, the eleventh
    // would stand at 575, so a row of eleven is centred.
    float x = -575.0f;
    // Walks the members of the enum itself, so a kind added later is tested without a change here.
    for (const auto& kind : MembersOf(UnitType{})) {
        auto unit = std::make_shared<UnitData>();
        unit->set_type(kind.value);
        auto& tile = Tile();
        tile.Init(unit, false);
        tile.Object().GetComponent<Engine::RectTransform>()->SetAnchoredPosition({x, 0.0f});
        x += 115.0f;
        const auto* avatar = tile.Object().Find("Avatar")->GetComponent<UnitAvatar>()->AvatarObject();
        ASSERT_NE(avatar, nullptr) << kind.name;
        if (unit->IsMonster()) {
            // The sprite name is built from the enum's spelling: a monster kind named wolf needs a
            // picture "portrait_wolf". Renaming a member therefore means renaming its picture.
            EXPECT_EQ(avatar->GetComponent<Engine::UiImage>()->SpriteName(), "portrait_" + std::string(kind.name));
        } else {
            EXPECT_NE(avatar->GetComponent<Engine::SkeletonImage>(), nullptr) << kind.name;
        }
    }
    // One frame must run before the shot, since that is when the row is drawn.
    app.RunFrames(1);
    app.SaveShot("portrait_monsters");
}

}  // namespace
}  // namespace Vorn::Testing
