// Dwellers played against the sandbox over real sockets: the training it infers from moves and upgrades, and the
// readiness questions it holds until their answer is due.

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "../castle/played_sandbox.h"
#include "battle/dweller_battle_values.h"
#include "castle/rules/castle_rules.h"
#include "castle/rules/room_rules.h"
#include "dwellers/rules/dweller_rules.h"
#include "protocol/messages/banish_unit.h"
#include "protocol/messages/get_server_config.h"
#include "protocol/messages/heartbeat.h"
#include "protocol/messages/query_unit_ready_to_give_birth.h"
#include "protocol/messages/query_unit_ready_to_grow_up.h"
#include "protocol/messages/room_cancel.h"
#include "protocol/messages/room_upgrade.h"
#include "protocol/messages/room_upgrade_directly.h"
#include "protocol/messages/unit_bubble_clicked.h"
#include "protocol/messages/unit_bubble_up.h"
#include "protocol/messages/unit_enter_room.h"
#include "protocol/messages/unit_give_birth.h"
#include "protocol/messages/unit_in_love.h"
#include "protocol/messages/unit_leave_room.h"
#include "protocol/messages/unit_pregnant.h"
#include "protocol/messages/unit_training_complete.h"
#include "records/data_helper.h"
#include "records/equipment_entry.h"
#include "records/game_resource.h"
#include "records/item_entry.h"
#include "records/server_config.h"
#include "records/server_room_config.h"
#include "records/stored_item_data.h"
#include "records/unit_bubble.h"
#include "records/unit_data.h"
#include "records/unit_equipment_slot.h"
#include "records/unit_stat_value.h"
#include "sandbox/store.h"

namespace Vorn {
namespace {

constexpr auto OK = static_cast<std::int64_t>(RpcResponse::OK);
constexpr std::int64_t Aldric = 1, Brina = 2, TrainingRoomId = 4, LivingRoomId = 5;

class DwellerServerTest : public PlayedSandbox {
protected:
    /// Sends the question and returns where its answer lands, to be awaited by pumping.
    template <typename Message>
    std::shared_ptr<std::shared_ptr<typename Message::response>> Ask(std::int64_t unitId) {
        auto answer = std::make_shared<std::shared_ptr<typename Message::response>>();
        typename Message::request request;
        request.set_unitId(unitId);
        player->client->Sender.Send(request, [answer](std::shared_ptr<Wire::Record> record) {
            *answer = std::static_pointer_cast<typename Message::response>(record);
        });
        return answer;
    }
    void Beat() { player->Call<heartbeat>({}); }

    /// The bubbles the server offers from now on. This thread works production out as a client does, from the stat
    /// tables it fills from the rules; the test empties them again at its end.
    void ListenForBubbles() {
        const auto config = player->Call<GetServerConfig>({})->serverConfig();
        DataHelper::LoadSettings({}, {}, config->unitConfig());
        player->client->Receiver.AddHandler(UnitBubbleUp::Tag, [this](std::shared_ptr<Wire::Record> push) {
            bubbles.push_back(std::static_pointer_cast<UnitBubbleUp::request>(push));
            return nullptr;
        });
    }
    std::vector<std::shared_ptr<UnitBubbleUp::request>> bubbles;

    /// Puts the two in the living room, has them fall in love now, and tells of the pregnancy when the love ends.
    void MakePregnant(std::int64_t man, std::int64_t woman) {
        ASSERT_EQ(Enter(man, LivingRoomId), OK);
        ASSERT_EQ(Enter(woman, LivingRoomId), OK);
        UnitInLove::request love;
        love.set_gameTime(now);
        love.set_manId(man);
        love.set_womanId(woman);
        ASSERT_EQ(player->Call<UnitInLove>(love)->result(), OK);
        // The love lasts a minute; the pregnancy is counted from its end.
        now += 60;
        UnitPregnant::request pregnant;
        pregnant.set_unitId(woman);
        player->client->Sender.Send(pregnant, {});
    }
};

TEST_F(DwellerServerTest, TrainingFollowsMovesAndUpgradesAsTheClientInfersIt) {
    const auto config = player->Call<GetServerConfig>({})->serverConfig();
    ASSERT_TRUE(config->unitConfig());
    const auto before = Load();
    const auto& room = *RoomRules::FindRoom(before->roomData(), TrainingRoomId);
    const RecordCastleRules rules(config->roomConfig(), config->commonConfig());
    const auto* training = rules.GetRoomConfig(room.RoomType())->trainingRoom().get();
    ASSERT_TRUE(training);
    auto expected = DwellerRules::PlanTraining(*config->unitConfig(), *training, room, *Unit(*before, Aldric), now);
    ASSERT_TRUE(expected);

    ASSERT_EQ(Enter(Aldric, TrainingRoomId), OK);
    auto trainee = Unit(*Load(), Aldric);
    EXPECT_EQ(trainee->workRoomId(), TrainingRoomId);
    EXPECT_EQ(trainee->TrainingStat(), UnitStat::Strength);
    EXPECT_EQ(trainee->trainingStartTime(), expected->start);
    EXPECT_EQ(trainee->trainingEndTime(), expected->end);
    EXPECT_GT(expected->end, expected->start);

    // An upgrade of the room stops the training; its cancel starts it again.
    RoomUpgrade::request upgrade;
    upgrade.set_gameTime(now);
    upgrade.set_roomId(TrainingRoomId);
    upgrade.set_level(2);
    ASSERT_EQ(player->Call<RoomUpgrade>(upgrade)->result(), OK);
    EXPECT_EQ(Unit(*Load(), Aldric)->TrainingStat(), UnitStat::UnknownUnitStat);
    now += 3;
    RoomCancel::request cancel;
    cancel.set_gameTime(now);
    cancel.set_roomId(TrainingRoomId);
    ASSERT_EQ(player->Call<RoomCancel>(cancel)->result(), OK);
    trainee = Unit(*Load(), Aldric);
    EXPECT_EQ(trainee->TrainingStat(), UnitStat::Strength);
    EXPECT_GT(trainee->trainingEndTime(), now);

    // A point is claimed when its time is up, not before, and the next one starts at once.
    UnitTrainingComplete::request claim;
    claim.set_gameTime(now);
    claim.set_unitId(Aldric);
    claim.set_statType(static_cast<std::int64_t>(UnitStat::Strength));
    claim.set_statValue(4);
    EXPECT_NE(player->Call<UnitTrainingComplete>(claim)->result(), OK);
    now = trainee->trainingEndTime();
    claim.set_statValue(5);
    EXPECT_NE(player->Call<UnitTrainingComplete>(claim)->result(), OK);
    claim.set_statValue(4);
    ASSERT_EQ(player->Call<UnitTrainingComplete>(claim)->result(), OK);
    trainee = Unit(*Load(), Aldric);
    EXPECT_EQ(DwellerValues::GetBaseStatValue(*trainee, UnitStat::Strength), 4);
    EXPECT_EQ(trainee->TrainingStat(), UnitStat::Strength);
    EXPECT_EQ(trainee->trainingStartTime(), now);

    // Leaving ends it; a dweller cannot leave a room it is not in.
    UnitLeaveRoom::request leave;
    leave.set_unitId(Aldric);
    leave.set_roomId(LivingRoomId);
    EXPECT_NE(player->Call<UnitLeaveRoom>(leave)->result(), OK);
    leave.set_roomId(TrainingRoomId);
    ASSERT_EQ(player->Call<UnitLeaveRoom>(leave)->result(), OK);
    trainee = Unit(*Load(), Aldric);
    EXPECT_EQ(trainee->workRoomId(), 0);
    EXPECT_EQ(trainee->TrainingStat(), UnitStat::UnknownUnitStat);
}

TEST_F(DwellerServerTest, AnUpgradeBoughtOutrightStartsTheTrainingTheRoomsOldLevelHeldBack) {
    ASSERT_EQ(Enter(Aldric, TrainingRoomId), OK);
    // Points claimed one after another until the room's first level has nothing more to teach him.
    int claimed = 0;
    for (auto trainee = Unit(*Load(), Aldric); trainee->TrainingStat() == UnitStat::Strength && claimed < 50;
         trainee = Unit(*Load(), Aldric), ++claimed) {
        now = trainee->trainingEndTime();
        UnitTrainingComplete::request claim;
        claim.set_gameTime(now);
        claim.set_unitId(Aldric);
        claim.set_statType(static_cast<std::int64_t>(UnitStat::Strength));
        claim.set_statValue(DwellerValues::GetBaseStatValue(*trainee, UnitStat::Strength) + 1);
        ASSERT_EQ(player->Call<UnitTrainingComplete>(claim)->result(), OK) << "point " << claimed + 1;
    }
    ASSERT_GT(claimed, 0);
    ASSERT_LT(claimed, 50) << "the first level never held him back";

    now += 10;
    RoomUpgradeDirectly::request upgrade;
    upgrade.set_roomId(TrainingRoomId);
    upgrade.set_level(2);
    player->client->Sender.Send(upgrade, {});
    // The game's room trains everyone it can as the new level comes; so must the server, or the game's next claim
    // is refused and the point it counted is lost.
    const auto after = Load();
    ASSERT_EQ(RoomRules::FindRoom(after->roomData(), TrainingRoomId)->Level(), 2);
    const auto trainee = Unit(*after, Aldric);
    EXPECT_EQ(trainee->TrainingStat(), UnitStat::Strength);
    EXPECT_EQ(trainee->trainingStartTime(), now);
    EXPECT_GT(trainee->trainingEndTime(), now);
}

// The game counts whole seconds from its own load and may be a second or two ahead: a point claimed by its clock is
// granted, one claimed long before its time is not.
TEST_F(DwellerServerTest, ATrainingPointIsGrantedAFewSecondsAheadOfTheServersClock) {
    ASSERT_EQ(Enter(Aldric, TrainingRoomId), OK);
    const std::int64_t end = Unit(*Load(), Aldric)->trainingEndTime();
    UnitTrainingComplete::request claim;
    claim.set_unitId(Aldric);
    claim.set_statType(static_cast<std::int64_t>(UnitStat::Strength));
    claim.set_statValue(4);
    now = end - 60;
    EXPECT_NE(player->Call<UnitTrainingComplete>(claim)->result(), OK);
    now = end - 2;
    ASSERT_EQ(player->Call<UnitTrainingComplete>(claim)->result(), OK);
    EXPECT_EQ(DwellerValues::GetBaseStatValue(*Unit(*Load(), Aldric), UnitStat::Strength), 4);
}

// A game back from sleep catches up on the seconds it missed in one go and names their moments: a love begun at one
// of them is timed from it, so both sides see it end together; a moment from before the session is not the game's.
TEST_F(DwellerServerTest, ALoveIsTimedFromAnyMomentOfTheSessionAndNoEarlier) {
    ASSERT_EQ(Enter(Aldric, LivingRoomId), OK);
    ASSERT_EQ(Enter(Brina, LivingRoomId), OK);
    const std::int64_t sessionStart = now;
    now += 2 * 3600;
    const auto loveEnd = [&](std::int64_t moment) {
        UnitInLove::request love;
        love.set_gameTime(moment);
        love.set_manId(Aldric);
        love.set_womanId(Brina);
        EXPECT_EQ(player->Call<UnitInLove>(love)->result(), OK);
        return Unit(*Load(), Brina)->inLoveEndTime() - moment;
    };
    const std::int64_t length = loveEnd(now);
    struct Case {
        std::int64_t moment;
        std::int64_t timedFrom;
    };
    for (const Case& each : {Case{now - 3600, now - 3600}, Case{sessionStart, sessionStart},
                             Case{sessionStart - 3600, now}, Case{now + 3600, now}}) {
        SCOPED_TRACE(each.moment - now);
        EXPECT_EQ(loveEnd(each.moment) + each.moment, each.timedFrom + length);
    }

    // Named an hour back, the love is over by now and the pregnancy is taken.
    loveEnd(now - 3600);
    UnitPregnant::request pregnant;
    pregnant.set_unitId(Brina);
    player->client->Sender.Send(pregnant, {});
    Beat();
    EXPECT_TRUE(Unit(*Load(), Brina)->IsPregnant());
}

TEST_F(DwellerServerTest, BirthAndGrowingUpAreAnsweredWhenDueAndTheChildIsKept) {
    // The love lasts a minute; the pregnancy three more, counted from the love's end.
    ASSERT_NO_FATAL_FAILURE(MakePregnant(Aldric, Brina));
    const auto birth = Ask<QueryUnitReadyToGiveBirth>(Brina);
    Beat();
    PumpFor(std::chrono::milliseconds(1200));
    EXPECT_FALSE(*birth) << "answered before the child was due";
    const auto mother = Unit(*Load(), Brina);
    EXPECT_TRUE(mother->IsPregnant());
    ASSERT_TRUE(mother->husband());
    EXPECT_EQ(mother->husband()->id(), Aldric);
    EXPECT_EQ(mother->husband()->name(), "Aldric");

    now += 180;
    ASSERT_TRUE(PumpUntil([&] { return *birth != nullptr; }));
    EXPECT_EQ((*birth)->motherId(), Brina);
    const auto child = (*birth)->child();
    ASSERT_TRUE(child);
    EXPECT_TRUE(child->isChild());
    EXPECT_EQ(child->slots().size(), 5u);
    EXPECT_GE(child->name().size(), 2u) << "a newborn comes with a name of its own";

    // The same child across a restart, and it is the one born.
    Restart();
    const auto again = Ask<QueryUnitReadyToGiveBirth>(Brina);
    ASSERT_TRUE(PumpUntil([&] { return *again != nullptr; }));
    ASSERT_TRUE((*again)->child());
    EXPECT_EQ((*again)->child()->id(), child->id());
    EXPECT_EQ((*again)->child()->name(), child->name());

    // She trains two points meanwhile; the child born is still the one announced, stats and all.
    ASSERT_EQ(Enter(Brina, TrainingRoomId), OK);
    for (int point = 0; point < 2; ++point) {
        const auto trainee = Unit(*Load(), Brina);
        ASSERT_EQ(trainee->TrainingStat(), UnitStat::Strength);
        now = std::max<std::int64_t>(now, trainee->trainingEndTime());
        UnitTrainingComplete::request claim;
        claim.set_gameTime(now);
        claim.set_unitId(Brina);
        claim.set_statType(static_cast<std::int64_t>(UnitStat::Strength));
        claim.set_statValue(DwellerValues::GetBaseStatValue(*trainee, UnitStat::Strength) + 1);
        ASSERT_EQ(player->Call<UnitTrainingComplete>(claim)->result(), OK);
    }
    const auto stats = [](const UnitData& unit) {
        std::vector<std::pair<std::int64_t, std::int64_t>> values;
        for (const auto& value : unit.baseStat()) values.emplace_back(value->type(), value->value());
        return values;
    };
    const std::size_t dwellersBefore = Load()->unitData().size();
    UnitGiveBirth::request give;
    give.set_gameTime(now);
    give.set_unitId(Brina);
    const auto born = player->Call<UnitGiveBirth>(give);
    ASSERT_EQ(born->result(), OK);
    ASSERT_TRUE(born->child());
    EXPECT_EQ(born->child()->id(), child->id());
    EXPECT_EQ(stats(*born->child()), stats(*child));
    const auto after = Load();
    EXPECT_EQ(after->unitData().size(), dwellersBefore + 1);
    EXPECT_FALSE(Unit(*after, Brina)->IsPregnant());
    EXPECT_EQ(Unit(*after, Brina)->tiredOfLoveEndTime(), now + 300);
    ASSERT_TRUE(Unit(*after, child->id()));
    EXPECT_EQ(stats(*Unit(*after, child->id())), stats(*child));
    EXPECT_NE(player->Call<UnitGiveBirth>(give)->result(), OK);

    // Growing up takes ten minutes; the question waits for them.
    const auto grown = Ask<QueryUnitReadyToGrowUp>(child->id());
    Beat();
    EXPECT_FALSE(*grown);
    now += 600;
    ASSERT_TRUE(PumpUntil([&] { return *grown != nullptr; }));
    EXPECT_EQ((*grown)->unitId(), child->id());
    EXPECT_TRUE((*grown)->ready());
}

TEST_F(DwellerServerTest, BanishingReturnsWhatWasWornInSlotOrder) {
    // What Aldric wears is put on him in the stored account while the server is down.
    const auto path = (folder / "accounts.sqlite").string();
    Stop();
    {
        Sandbox::Store store(path);
        GameData data;
        data.DecodeAt(*store.LoadGameData("u1"));
        const auto aldric = Unit(data, Aldric);
        for (const auto& [slot, equipmentId] : {std::pair{0, 301}, std::pair{2, 105}, std::pair{1, 207}}) {
            auto worn = std::make_shared<EquipmentEntry>();
            worn->set_equipmentId(equipmentId);
            aldric->mutable_slots()[slot]->set_equipment(worn);
        }
        store.SaveGameData("u1", data.EncodeToBytes());
    }
    Start("u1");

    BanishUnit::request banish;
    banish.set_unitId(Aldric);
    ASSERT_EQ(player->Call<BanishUnit>(banish)->result(), OK);
    const auto after = Load();
    EXPECT_FALSE(Unit(*after, Aldric));
    std::vector<std::int64_t> returned;
    for (const auto& stored : after->storedItems()) {
        ASSERT_TRUE(stored->item() && stored->item()->equipmentItem());
        EXPECT_EQ(stored->item()->type(), static_cast<std::int64_t>(ItemType::EquipmentItem));
        EXPECT_EQ(stored->count(), 1);
        returned.push_back(stored->item()->equipmentItem()->equipmentId());
    }
    EXPECT_EQ(returned, (std::vector<std::int64_t>{301, 207, 105}));
    std::set<std::int64_t> ids;
    for (const auto& stored : after->storedItems()) ids.insert(stored->id());
    EXPECT_EQ(ids.size(), after->storedItems().size());
    EXPECT_NE(player->Call<BanishUnit>(banish)->result(), OK);
}

TEST_F(DwellerServerTest, AnHourOfWorkOffersABubbleThatTheStockTakesOnce) {
    // This thread works the production out as a client does, from the stat tables it fills from the rules.
    ListenForBubbles();
    constexpr std::int64_t GoldMine = 3;
    ASSERT_EQ(Enter(Aldric, GoldMine), OK);
    Beat();
    now += 3599;
    Beat();
    PumpFor(std::chrono::milliseconds(100));
    EXPECT_TRUE(bubbles.empty());

    now += 1;
    Beat();
    ASSERT_TRUE(PumpUntil([&] { return !bubbles.empty(); }));
    ASSERT_EQ(bubbles.size(), 1u);
    EXPECT_EQ(bubbles[0]->unitId(), Aldric);
    const auto& offered = bubbles[0]->bubble()->resource();
    ASSERT_TRUE(offered);
    EXPECT_EQ(offered->type(), static_cast<std::int64_t>(ResourceType::Gold));
    EXPECT_EQ(offered->amount(), DwellerValues::GetProductionValue(*Unit(*Load(), Aldric), ResourceType::Gold));
    EXPECT_GT(offered->amount(), 0);

    const auto gold = [&] {
        const auto data = Load();
        for (const auto& resource : data->resource()) {
            if (resource->type() == static_cast<std::int64_t>(ResourceType::Gold)) return resource->amount();
        }
        return std::int64_t{0};
    };
    const std::int64_t before = gold();
    UnitBubbleClicked::request take;
    take.set_unitId(Aldric);
    ASSERT_EQ(player->Call<UnitBubbleClicked>(take)->result(), OK);
    EXPECT_EQ(gold(), before + offered->amount());
    EXPECT_NE(player->Call<UnitBubbleClicked>(take)->result(), OK);
    EXPECT_EQ(gold(), before + offered->amount());
    EXPECT_EQ(bubbles.size(), 1u);
    DataHelper::LoadSettings({}, {}, nullptr);
}

TEST_F(DwellerServerTest, AQuestionHeldUntilABirthStillTellsOfTheBubbleItsStepsOffered) {
    ListenForBubbles();
    constexpr std::int64_t GoldMine = 3, Cedric = 3;
    ASSERT_EQ(Enter(Aldric, GoldMine), OK);
    Beat();
    const std::int64_t workFrom = now;

    // Late in Aldric's hour of work, Brina is with child by Cedric, and the game asks when the child is due.
    now += 3500;
    ASSERT_NO_FATAL_FAILURE(MakePregnant(Cedric, Brina));
    const auto birth = Ask<QueryUnitReadyToGiveBirth>(Brina);
    Beat();

    // The hour ends with no call of the game's: only the held question, asked again each second, finds the bubble,
    // and it is stored at once, so no later call would offer it again.
    now = workFrom + 3600;
    EXPECT_TRUE(PumpUntil([&] { return !bubbles.empty(); })) << "the bubble was stored and never told";
    EXPECT_FALSE(*birth);
    DataHelper::LoadSettings({}, {}, nullptr);
}

TEST_F(DwellerServerTest, NewcomersWaitOutsideFromTheFirstLoadAndComeOnlyOnce) {
    // The game hears of dwellers only as it loads, so a newcomer that came later would be one it never shows.
    const auto first = Load();
    const std::int64_t arrived = now;
    for (const std::int64_t id : {101, 102}) {
        const auto newcomer = Unit(*first, id);
        ASSERT_TRUE(newcomer) << id;
        EXPECT_TRUE(newcomer->outside()) << id;
        EXPECT_EQ(newcomer->workRoomId(), 0) << id;
        EXPECT_EQ(newcomer->outsideStartTime(), arrived) << id;
        EXPECT_EQ(newcomer->slots().size(), 5u) << id;
        EXPECT_GE(newcomer->name().size(), 2u) << id;
    }

    // Its room reaching the level changes nothing on the server: the game lets it in from there.
    now += 100;
    ASSERT_TRUE(UpgradeRoom(LivingRoomId, 2, 30));
    EXPECT_EQ(Unit(*Load(), 101)->outsideStartTime(), arrived);
    EXPECT_EQ(Load()->unitData().size(), first->unitData().size());

    // Banished, it does not come back.
    BanishUnit::request banish;
    banish.set_unitId(101);
    ASSERT_EQ(player->Call<BanishUnit>(banish)->result(), OK);
    EXPECT_FALSE(Unit(*Load(), 101));
    EXPECT_TRUE(Unit(*Load(), 102));
}

}  // namespace
}  // namespace Vorn
