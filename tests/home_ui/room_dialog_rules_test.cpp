// What the room dialogs decide without a screen: the throne gate, the next level's figures, the living room's rows
// and each worker's share.

#include "home_ui/rules/room_dialog_rules.h"

#include <gtest/gtest.h>

#include "../castle/castle_content.h"
#include "records/unit_data.h"

namespace Vorn {
namespace {

using Testing::CastleContent;
using Testing::MakeRoom;
using Kind = RoomDialogRules::NextLevel::Kind;

std::shared_ptr<UnitData> Dweller(std::int64_t id, UnitType type, bool inLove = false, std::int64_t lover = 0) {
    auto unit = std::make_shared<UnitData>();
    unit->set_id(id);
    unit->set_type(static_cast<std::int64_t>(type));
    unit->set_name("Dweller " + std::to_string(id));
    if (inLove) unit->SetIsInLove(true);
    if (lover != 0) unit->set_loverUnitId(lover);
    return unit;
}

std::vector<std::int64_t> Ids(const std::vector<std::shared_ptr<UnitData>>& units) {
    std::vector<std::int64_t> ids;
    for (const auto& unit : units) ids.push_back(unit ? unit->id() : 0);
    return ids;
}

TEST(RoomDialogRules, ARoomBeingBuiltIsTitledWithTheLevelItIsBuiltTo) {
    EXPECT_EQ(RoomDialogRules::TitleLevel(0), 1);
    EXPECT_EQ(RoomDialogRules::TitleLevel(1), 1);
    EXPECT_EQ(RoomDialogRules::TitleLevel(4), 4);
}

TEST(RoomDialogRules, TheThroneHoldsBackEveryRoomButTheClanHall) {
    const CastleContent content;
    const auto rules = content.Rules();
    struct Case {
        RoomType type;
        std::int32_t level;
        std::int32_t throne;
        std::int64_t missing;
    };
    // A food production room of level 3 rises to 4 with a throne of level 4; the clan hall never waits for it.
    for (const Case& c : {Case{RoomType::FoodProduction, 3, 3, 4}, Case{RoomType::FoodProduction, 3, 4, 0},
                          Case{RoomType::FoodProduction, 3, 9, 0}, Case{RoomType::ClanHall, 2, 1, 0},
                          Case{RoomType::Barracks, 1, 1, 2}}) {
        const auto room = MakeRoom(1, c.type, c.level, GridIndex(0, 0, 0));
        EXPECT_EQ(RoomDialogRules::MissingThroneLevel(rules, *room, c.throne), c.missing)
            << ToString(c.type) << " " << c.level << " under throne " << c.throne;
    }
}

TEST(RoomDialogRules, TheNextLevelShowsOneRoomsFiguresExceptForProduction) {
    CastleContent content;
    // A merged food production room of level 2 with link 2: three rooms' rate and holding.
    const auto food = MakeRoom(1, RoomType::FoodProduction, 2, GridIndex(0, 0, 0), 2);
    const auto production = RoomDialogRules::GetNextLevel(content.Room(RoomType::FoodProduction), *food);
    EXPECT_EQ(production.kind, Kind::Production);
    EXPECT_EQ(production.resource, ResourceType::Food);
    EXPECT_EQ(production.first.current, 3 * 1200);
    EXPECT_EQ(production.first.increase, 3 * 600);
    EXPECT_EQ(production.second.current, 3 * 800);
    EXPECT_EQ(production.second.increase, 3 * 500);

    // A merged living room counts as one.
    const auto living = MakeRoom(2, RoomType::LivingRoom, 3, GridIndex(0, 1, 0), 2);
    const auto housed = RoomDialogRules::GetNextLevel(content.Room(RoomType::LivingRoom), *living);
    EXPECT_EQ(housed.kind, Kind::LivingRoom);
    EXPECT_EQ(housed.first.current, 4);
    EXPECT_EQ(housed.first.increase, 1);

    const auto training = MakeRoom(3, RoomType::StrengthTraining, 1, GridIndex(0, 2, 0));
    const auto trained = RoomDialogRules::GetNextLevel(content.Room(RoomType::StrengthTraining), *training);
    EXPECT_EQ(trained.kind, Kind::Training);
    EXPECT_EQ(trained.stat, UnitStat::Strength);
    EXPECT_EQ(trained.first.current, 10);
    EXPECT_EQ(trained.first.increase, 10);

    const auto barracks = MakeRoom(4, RoomType::Barracks, 3, GridIndex(0, 3, 0));
    const auto squad = RoomDialogRules::GetNextLevel(content.Room(RoomType::Barracks), *barracks);
    EXPECT_EQ(squad.kind, Kind::Barracks);
    EXPECT_EQ(squad.level, 3);
}

// The clan hall's rows carry the current amount of each resource and what the next level adds; a resource new at
// the next level starts from nothing.
TEST(RoomDialogRules, TheClanHallListsEachRequestWithWhatTheNextLevelAdds) {
    CastleContent content;
    auto& levels = content.Room(RoomType::ClanHall).clanHall()->mutable_levelConfigs();
    auto added = std::make_shared<ServerRoomConfig::ClanHall::RequestResource>();
    added->set_resourceType(static_cast<std::int64_t>(ResourceType::Iron));
    added->set_requestAmount(50);
    levels[1]->mutable_requestResources().push_back(added);
    const auto hall = MakeRoom(1, RoomType::ClanHall, 1, GridIndex(0, 0, 0));
    const auto next = RoomDialogRules::GetNextLevel(content.Room(RoomType::ClanHall), *hall);
    ASSERT_EQ(next.kind, Kind::ClanHall);
    ASSERT_EQ(next.requests.size(), 4u);
    EXPECT_EQ(next.requests[0].amount.current, 100);
    EXPECT_EQ(next.requests[0].amount.increase, 100);
    EXPECT_EQ(next.requests[3].resource, ResourceType::Iron);
    EXPECT_EQ(next.requests[3].amount.current, 0);
    EXPECT_EQ(next.requests[3].amount.increase, 50);
}

// A table one entry shorter than the levels names no next level: nothing is shown rather than a figure read from
// past its end.
TEST(RoomDialogRules, ATableThatStopsAtTheCurrentLevelShowsNothing) {
    CastleContent content;
    auto& storage = *content.Room(RoomType::GoldStorage).storageRoom();
    storage.mutable_levelConfigs().resize(3);
    auto& living = *content.Room(RoomType::LivingRoom).livingRoom();
    living.mutable_capacity().resize(3);
    for (const auto& [type, kind] :
         {std::pair{RoomType::GoldStorage, Kind::Storage}, std::pair{RoomType::LivingRoom, Kind::LivingRoom}}) {
        const auto below = MakeRoom(1, type, 2, GridIndex(0, 0, 0));
        EXPECT_EQ(RoomDialogRules::GetNextLevel(content.Room(type), *below).kind, kind) << ToString(type);
        const auto last = MakeRoom(1, type, 3, GridIndex(0, 0, 0));
        EXPECT_EQ(RoomDialogRules::GetNextLevel(content.Room(type), *last).kind, Kind::None) << ToString(type);
    }
}

// Couples first, each woman beside the man who loves her now; a former lover who still names her is single.
TEST(RoomDialogRules, TheLivingRoomPairsOnlyManAndWomanInLove) {
    const auto woman = Dweller(1, UnitType::female, true);
    const auto former = Dweller(2, UnitType::male, false, 1);
    const auto lover = Dweller(3, UnitType::male, true, 1);
    const auto single = Dweller(4, UnitType::female);
    const auto couples = RoomDialogRules::PairLivingRoom({single, former, woman, lover});
    EXPECT_EQ(Ids(couples.women), (std::vector<std::int64_t>{1, 4}));
    EXPECT_EQ(Ids(couples.men), (std::vector<std::int64_t>{3, 2}));

    // A woman whose partner is in another room keeps her row with an empty place beside her.
    const auto alone = RoomDialogRules::PairLivingRoom({woman, former});
    EXPECT_EQ(Ids(alone.women), (std::vector<std::int64_t>{1}));
    EXPECT_EQ(Ids(alone.men), (std::vector<std::int64_t>{0, 2}));
}

TEST(RoomDialogRules, TheBadgeAndTheCountdownShareAreWrittenAsShown) {
    EXPECT_EQ(RoomDialogRules::PremiumDiscountText(0.8f), "-20%");
    EXPECT_EQ(RoomDialogRules::PremiumDiscountText(0.75f), "-25%");
    EXPECT_EQ(RoomDialogRules::PremiumDiscountText(1.0f), "-0%");
    EXPECT_FLOAT_EQ(RoomDialogRules::RemainingShare(30, 60), 0.5f);
    EXPECT_FLOAT_EQ(RoomDialogRules::RemainingShare(0, 60), 0.0f);
    EXPECT_FLOAT_EQ(RoomDialogRules::RemainingShare(30, 0), 0.0f);
}

TEST(RoomDialogRules, WorkersAreListedInRosterOrderWithTheirOwnShare) {
    const auto room = MakeRoom(7, RoomType::GoldProduction, 1, GridIndex(0, 0, 0));
    auto first = Dweller(1, UnitType::male), elsewhere = Dweller(2, UnitType::female),
         second = Dweller(3, UnitType::male);
    first->set_workRoomId(7);
    elsewhere->set_workRoomId(8);
    second->set_workRoomId(7);
    const auto shares = RoomDialogRules::WorkerShares({first, elsewhere, second}, *room, ResourceType::Gold);
    ASSERT_EQ(shares.size(), 2u);
    EXPECT_EQ(shares[0].first, first);
    EXPECT_EQ(shares[1].first, second);
}

}  // namespace
}  // namespace Vorn
