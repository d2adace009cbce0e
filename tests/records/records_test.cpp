/*
 * Checks the records that travel between peers and are stored: their field tags, what survives
 * encoding and decoding, and the convenience accessors laid over the raw fields. Most tests encode
 * a record and read the bytes back, sometimes as another type, to show that tags alone tie a value
 * to its field. A field has a presence flag beside its value, and the flag decides what counts as
 * set. Decoding into a record already in use resets the flags but not the old values, so accessors
 * that must not see leftovers ask the flag first.
 */
#include <memory>

#include <gtest/gtest.h>

#include "records/buy_resource_info.h"
#include "records/common_config.h"
#include "records/daily_login_reward.h"
#include "records/equipment_ability_parameter.h"
#include "records/equipment_craft_progress_data.h"
#include "records/equipment_entry.h"
#include "records/game_data.h"
#include "records/game_resource.h"
#include "records/package.h"
#include "records/player.h"
#include "records/poison_ability.h"
#include "records/premium_data.h"
#include "records/room_data.h"
#include "records/room_pos_index.h"
#include "records/room_production_holding.h"
#include "records/server_equipment_config.h"
#include "records/server_room_config.h"
#include "records/stun_ability.h"
#include "records/unit_data.h"
#include "records/unit_equipment_slot.h"
#include "records/unit_stat_value.h"
#include "wire/field_visitor.h"

namespace Vorn {
namespace {

// The name and tag of every field of a record, in schema order.
class FieldTags : public Wire::FieldVisitor {
public:
    std::vector<std::pair<std::string, int>> tags;

    // These overloads only note the field and never read its value. A nested record counts as one
    // field and is not entered, so the list stays that of a single level.
    void Visit(const Wire::FieldInfo& info, Wire::ValueAccess<std::int64_t>) override { Add(info); }
    void Visit(const Wire::FieldInfo& info, Wire::ValueAccess<bool>) override { Add(info); }
    void Visit(const Wire::FieldInfo& info, Wire::ValueAccess<double>) override { Add(info); }
    void Visit(const Wire::FieldInfo& info, Wire::ValueAccess<std::string>) override { Add(info); }
    void Visit(const Wire::FieldInfo& info, Wire::ValueAccess<Wire::Bytes>) override { Add(info); }
    void Visit(const Wire::FieldInfo& info, Wire::ValueAccess<std::vector<std::int64_t>>) override { Add(info); }
    void Visit(const Wire::FieldInfo& info, Wire::ValueAccess<std::vector<std::string>>) override { Add(info); }
    void Visit(const Wire::FieldInfo& info, Wire::RecordAccess) override { Add(info); }

private:
    // The name is copied into a string of its own, so the list does not depend on how long the
    // field description lives.
    void Add(const Wire::FieldInfo& info) { tags.emplace_back(std::string(info.name), info.tag); }
};

// The result is a new record built from the bytes alone, so anything found in it must have
// travelled.
template <typename T>
std::shared_ptr<T> RoundTrip(const T& record) {
    return std::make_shared<T>(record.EncodeToBytes());
}

TEST(Records, HeaderCapacityCountsTheRunsOfUnusedTags) {
    struct Case {
        const char* record;
        std::int32_t capacity;
        std::int32_t expected;
    };
    // The expected number is the count of fields plus one for each run of unused tags.
    // PoisonAbility has damage and duration at tags 2 and 3, and the unused 0 and 1 before them
    // form one run: 2 + 1 = 3. A new field changes the number, and so does a new gap.
    for (Case c : {
             Case{"package", package::max_field_count, 2},
             {"RoomData", RoomData::max_field_count, 9},
             {"GameData", GameData::max_field_count, 29},
             {"UnitData", UnitData::max_field_count, 29},
             {"EquipmentEntry", EquipmentEntry::max_field_count, 11},
             {"DailyLoginReward", DailyLoginReward::max_field_count, 4},
             {"CommonConfig", CommonConfig::max_field_count, 25},
             {"ServerEquipmentConfig::Equipment", ServerEquipmentConfig::Equipment::max_field_count, 19},
             {"ServerRoomConfig::ResourceRoom", ServerRoomConfig::ResourceRoom::max_field_count, 3},
             {"ServerRoomConfig::ThroneRoom", ServerRoomConfig::ThroneRoom::max_field_count, 2},
             {"StunAbility", StunAbility::max_field_count, 2},
             {"PoisonAbility", PoisonAbility::max_field_count, 3},
         }) {
        EXPECT_EQ(c.capacity, c.expected) << c.record;
    }
}

TEST(Records, AbilityTagsKeepTheirOrderWhichIsNotThatOfTheKinds) {
    // Stored items and every peer have stun before poison and the armour decrease before the increase.
    EquipmentAbilityParameter parameter;
    FieldTags fields;
    parameter.VisitFields(fields);
    // The whole list is compared, so a field that is inserted, moved or renamed fails here even if
    // the others keep their tags.
    EXPECT_EQ(fields.tags, (std::vector<std::pair<std::string, int>>{{"type", 0},
                                                                     {"restoreHealth", 1},
                                                                     {"healing", 2},
                                                                     {"revive", 3},
                                                                     {"splashDamage", 4},
                                                                     {"stun", 5},
                                                                     {"poison", 6},
                                                                     {"decreaseArmor", 7},
                                                                     {"increaseArmor", 8}}));
}

// A castle with a little of everything, nested: a room with its cell and production, a pregnant woman with her
// husband, equipment with an ability, stock, and fields set to zero, false and empty.
std::shared_ptr<GameData> SomeCastle() {
    auto cell = std::make_shared<RoomPosIndex>();
    cell->set_x(3);
    cell->set_y(1);
    // Zero is set on purpose: it must arrive as a value that is present, which HasZ checks later.
    cell->set_z(0);
    auto production = std::make_shared<RoomProductionHolding>();
    production->set_resourceType(static_cast<std::int64_t>(ResourceType::Gold));
    // More decimals than the format carries, so the value that comes back differs from this one in
    // a known way.
    production->set_amount(12.3456);
    auto room = std::make_shared<RoomData>();
    room->set_id(42);
    room->set_type(static_cast<std::int64_t>(RoomType::GoldProduction));
    room->set_level(3);
    room->set_gridIndex(cell);
    room->set_productionHolding(production);

    auto stun = std::make_shared<StunAbility>();
    stun->set_duration(1.5);
    auto ability = std::make_shared<EquipmentAbilityParameter>();
    ability->set_type(static_cast<std::int64_t>(AbilityType::Stun));
    ability->set_stun(stun);
    auto sword = std::make_shared<EquipmentEntry>();
    sword->set_equipmentId(1001);
    sword->set_craftLevel(2);
    sword->set_abilityParameters({ability});
    auto slot = std::make_shared<UnitEquipmentSlot>();
    slot->set_type(static_cast<std::int64_t>(EquipmentType::WeaponEquipment));
    slot->set_equipment(sword);

    auto husband = std::make_shared<UnitData>();
    husband->set_id(8);
    husband->set_type(static_cast<std::int64_t>(UnitType::male));
    auto strength = std::make_shared<UnitStatValue>();
    strength->set_type(static_cast<std::int64_t>(UnitStat::Strength));
    strength->set_value(17);
    auto wife = std::make_shared<UnitData>();
    wife->set_id(9);
    wife->set_name("Ada");
    wife->set_type(static_cast<std::int64_t>(UnitType::female));
    wife->set_pregnant(1);
    // The same husband also goes into the unit list below. He is therefore written twice, once
    // inside his wife and once as an entry of his own, and the receiver gets two separate records.
    wife->set_husband(husband);
    wife->set_baseStat({strength});
    wife->set_skin({"body_a", "hair_b"});
    wife->set_slots({slot});
    wife->set_scaleBody(1.25);
    wife->set_outside(false);

    auto gold = std::make_shared<GameResource>();
    gold->set_type(static_cast<std::int64_t>(ResourceType::Gold));
    // Too large for 32 bits, to show that the field itself carries 64.
    gold->set_amount(5000000000);
    auto player = std::make_shared<Player>();
    player->set_id("u-1");
    player->set_name("Mira");
    auto premium = std::make_shared<PremiumData>();
    premium->set_endTime(1700000000);

    auto castle = std::make_shared<GameData>();
    castle->set_roomData({room});
    castle->set_unitData({wife, husband});
    castle->set_resource({gold});
    castle->set_time(1699999000);
    castle->set_globalRoomId(43);
    castle->set_completedMission(0);
    castle->set_player(player);
    // The bytes begin with a zero and contain 0xff, so they survive only if the length is sent
    // along and no byte is taken for an end or a sign.
    castle->set_clanId({0x00, 0xff, 0x10});
    // An empty list that was set differs from one never set: the first must be reported as
    // present.
    castle->set_tutorialProgressData({});
    castle->set_newAccount(false);
    castle->set_premium(premium);
    castle->set_initVersion("1.2.3");
    return castle;
}

TEST(Records, AGameStateComesBackAsItWasSent) {
    auto sent = SomeCastle();
    auto received = RoundTrip(*sent);
    // Encoding again covers the fields that are not checked one by one below. The rounding of
    // decimals does no harm, because the rounded value encodes to the same bytes a second time.
    EXPECT_EQ(received->EncodeToBytes(), sent->EncodeToBytes());

    ASSERT_EQ(received->roomData().size(), 1u);
    const auto& room = *received->roomData()[0];
    EXPECT_EQ(room.RoomType(), RoomType::GoldProduction);
    EXPECT_EQ(room.gridIndex()->x(), 3);
    EXPECT_TRUE(room.gridIndex()->HasZ());
    // Three decimals travel: 12.3456 x 1000 = 12345.6 is sent as 12346 and read as 12.346.
    EXPECT_DOUBLE_EQ(room.productionHolding()->amount(), 12.346);
    EXPECT_FALSE(room.HasLink());
    // Link() may be read without asking first: an absent link gives 0.
    EXPECT_EQ(room.Link(), 0);

    ASSERT_EQ(received->unitData().size(), 2u);
    const auto& wife = *received->unitData()[0];
    EXPECT_EQ(wife.name(), "Ada");
    EXPECT_EQ(wife.husband()->id(), 8);
    EXPECT_EQ(wife.skin(), (std::vector<std::string>{"body_a", "hair_b"}));
    EXPECT_EQ(wife.baseStat()[0]->value(), 17);
    EXPECT_DOUBLE_EQ(wife.scaleBody(), 1.25);
    EXPECT_TRUE(wife.HasOutside());
    const auto& stun = *wife.slots()[0]->equipment()->abilityParameters()[0];
    EXPECT_EQ(stun.type(), 6);
    EXPECT_TRUE(stun.HasStun());
    // Only the part that was set is present; the ability's type does not bring the other parts
    // into being.
    EXPECT_FALSE(stun.HasPoison());
    EXPECT_DOUBLE_EQ(stun.stun()->duration(), 1.5);
    EXPECT_TRUE(wife.IsPregnant());
    EXPECT_EQ(wife.BaseStatParameters.size(), 5u);

    EXPECT_EQ(received->resource()[0]->amount(), 5000000000);
    // Amount() keeps only the low 32 bits: 5000000000 - 4294967296 = 705032704. Code that needs
    // the full sum must read amount().
    EXPECT_EQ(received->resource()[0]->Amount(), 705032704);
    EXPECT_EQ(received->clanId(), (std::vector<std::uint8_t>{0x00, 0xff, 0x10}));
    EXPECT_TRUE(received->HasCompletedMission());
    // Mission 0 counts as completed because it was set, so level 1 is open. With the field absent
    // the answer would be 0.
    EXPECT_EQ(received->EnabledMissionLevel(), 1);
    EXPECT_TRUE(received->HasTutorialProgressData());
    EXPECT_TRUE(received->tutorialProgressData().empty());
    EXPECT_FALSE(received->HasEquipmentCardData());
    EXPECT_TRUE(received->HasNewAccount());
    // Present and false, which a reader can tell apart from a flag that was never sent.
    EXPECT_FALSE(received->newAccount());
    EXPECT_FALSE(received->HasBuilders());
    EXPECT_EQ(received->premium()->endTime(), 1700000000);
    EXPECT_EQ(received->initVersion(), "1.2.3");
}

TEST(Records, DecimalsTravelAtTheirFactorAndNegativeOnesMirrorPositiveOnes) {
    auto holding = std::make_shared<RoomProductionHolding>();
    holding->set_amount(0.0004);
    // 0.0004 x 1000 = 0.4 rounds to 0. The value is lost but the field is still sent, so its
    // presence survives.
    EXPECT_DOUBLE_EQ(RoundTrip(*holding)->amount(), 0.0);
    EXPECT_TRUE(RoundTrip(*holding)->HasAmount());

    auto unit = std::make_shared<UnitData>();
    unit->set_scaleBody(1.005);
    // This field keeps two decimals. The double closest to 1.005 lies slightly below it, so times
    // 100 it stays under 100.5, rounds to 100 and comes back as 1.0.
    EXPECT_DOUBLE_EQ(RoundTrip(*unit)->scaleBody(), 1.0);

    // Peers round half away from zero on both sides and read -100 as -1, the free-space option, which the client
    // must write as they do.
    auto freeSpace = std::make_shared<BuyResourceInfo>();
    freeSpace->set_percent(-1.0);
    freeSpace->set_discount(0.8);
    auto sent = RoundTrip(*freeSpace);
    EXPECT_DOUBLE_EQ(sent->percent(), -1.0);
    EXPECT_DOUBLE_EQ(sent->discount(), 0.8);
}

TEST(Records, TagsInTheGapsAreSkipped) {
    // A room's link, upgrading flag, start and total time sit under tags 3, 5, 6 and 7; read as a game state they are
    // its time, two unused tags and the room id counter.
    RoomData room;
    room.set_link(77);
    room.set_upgrading(1);
    room.set_upgradeStartTime(12345);
    room.set_upgradeTotalTime(600);
    // The bytes hold tags and values but no record type, so a room can be read as a game state.
    // Each value then lands in whichever field has its tag.
    GameData castle(room.EncodeToBytes());
    EXPECT_EQ(castle.time(), 77);
    EXPECT_EQ(castle.globalRoomId(), 600);
    // Values under tags that the reader does not use must be dropped, not shifted into a
    // neighbouring field.
    EXPECT_FALSE(castle.HasBuilders());
    EXPECT_FALSE(castle.HasStoredItems());

    // A dweller's fields under 1, 6 to 9 and 12 fall into the gaps of an equipment item.
    UnitData unit;
    unit.set_id(5);
    unit.set_name("x");
    unit.set_skin({"s"});
    unit.set_trainingStartTime(2);
    unit.set_trainingEndTime(3);
    unit.set_trainingStat(4);
    EquipmentEntry item(unit.EncodeToBytes());
    // The id and the two training times share tags with fields of the item and arrive as 5, 2 and
    // 3. To reach the later ones, the reader has to step over the unknown fields by their exact
    // size, or everything after them would be misread.
    EXPECT_EQ(item.equipmentId(), 5);
    EXPECT_EQ(item.craftLevel(), 2);
    EXPECT_EQ(item.enhanceLevel(), 3);
    EXPECT_FALSE(item.HasRestricts());
    EXPECT_FALSE(item.HasResources());

    // A craft's fields under 0 and 1 fall before the fields of a poison.
    EquipmentCraftProgressData craft;
    craft.set_equipmentId(1);
    craft.set_crafting(true);
    craft.set_craftStartTime(3);
    craft.set_craftTotalTime(250);
    PoisonAbility poison(craft.EncodeToBytes());
    EXPECT_EQ(poison.damage(), 3);
    // Both records send a plain integer under this tag: the craft writes 250 as it is, and the
    // poison reads it as a decimal with factor 100, which gives 2.5.
    EXPECT_DOUBLE_EQ(poison.duration(), 2.5);
}

TEST(Records, DiamondPricesAreKeyedByResource) {
    auto gold = std::make_shared<GameResource>();
    gold->set_type(static_cast<std::int64_t>(ResourceType::Gold));
    gold->set_amount(100);
    auto iron = std::make_shared<GameResource>();
    iron->set_type(static_cast<std::int64_t>(ResourceType::Iron));
    iron->set_amount(20);
    CommonConfig::DiamondResourceExchange prices;
    Wire::RecordMap<GameResource> table;
    // Iron goes in before gold although its number is higher; the lookups go by key and do not
    // depend on the order of insertion.
    table.Set(iron->type(), iron);
    table.Set(gold->type(), gold);
    prices.set_resource(table);
    auto received = RoundTrip(prices);
    EXPECT_EQ(received->resource().Find(1)->amount(), 100);
    EXPECT_EQ(received->resource().Find(5)->amount(), 20);
    // A key that is not in the table answers null, so callers have to check before they read the
    // amount.
    EXPECT_EQ(received->resource().Find(2), nullptr);
}

TEST(Records, ClientStateSurvivesADecodeIntoTheSameRecord) {
    auto room = std::make_shared<RoomData>();
    EXPECT_FALSE(room->IsWaitingForResourceCollectedResponse);
    room->IsWaitingForResourceCollectedResponse = true;
    room->set_level(4);
    RoomData other;
    other.set_id(3);
    room->DecodeAt(other.EncodeToBytes());
    // This flag is a plain member and not a field of the format, so decoding leaves it alone.
    EXPECT_TRUE(room->IsWaitingForResourceCollectedResponse);
    EXPECT_FALSE(room->HasLevel());
    // The decode cleared the presence flag but not the number, so level() still gives the old 4.
    // Code that reuses a record must ask HasLevel() before it relies on the value.
    EXPECT_EQ(room->level(), 4);

    UnitData unit;
    unit.workRoomSlot = 2;
    unit.TrainingReady = true;
    // A new UnitData has no fields set, so this decode brings nothing and would expose any client
    // state that is reset along the way.
    unit.DecodeAt(UnitData().EncodeToBytes());
    EXPECT_EQ(unit.workRoomSlot, 2);
    EXPECT_TRUE(unit.TrainingReady);
}

TEST(Records, ConveniencePropertiesReadDefaultsOfTheirOwn) {
    UnitData unit;
    // With the field absent, Stars() answers 1 while the raw accessor answers 0. Once 0 is set
    // explicitly, both answer 0, so the default stands in for a missing field and not for a zero.
    EXPECT_EQ(unit.Stars(), 1);
    EXPECT_EQ(unit.stars(), 0);
    unit.set_stars(0);
    EXPECT_EQ(unit.Stars(), 0);
    // Grown up is the opposite of isChild, and an absent flag means grown up.
    EXPECT_TRUE(unit.IsGrownUp());
    unit.set_isChild(true);
    EXPECT_FALSE(unit.IsGrownUp());
    unit.SetIsGrownUp(true);
    // The setter stores isChild as false instead of removing it, so the field is present from then
    // on.
    EXPECT_TRUE(unit.HasIsChild());
    EXPECT_FALSE(unit.isChild());
    unit.set_type(static_cast<std::int64_t>(UnitType::male));
    unit.set_pregnant(1);
    // The raw field says 1, but the accessor also looks at the type, and a male is never reported
    // as pregnant.
    EXPECT_FALSE(unit.IsPregnant());
    EXPECT_FALSE(unit.IsMonster());
    EXPECT_TRUE(unit.IsBaseStat(UnitStat::Spirit));
    EXPECT_FALSE(unit.IsBaseStat(UnitStat::Health));

    // What a decode into the same record did not bring reads as absent, whatever it held before.
    UnitData mother;
    mother.set_type(static_cast<std::int64_t>(UnitType::female));
    mother.SetIsPregnant(true);
    mother.SetIsInLove(true);
    mother.set_tiredOfLoveEndTime(100);
    mother.SetTrainingStat(UnitStat::Agility);
    mother.set_isChild(true);
    EXPECT_TRUE(mother.IsPregnant());
    EXPECT_TRUE(mother.IsTiredOfLove(99));
    // The end time itself no longer counts: at 99 the state holds, at 100 it is over.
    EXPECT_FALSE(mother.IsTiredOfLove(100));
    UnitData onlyType;
    onlyType.set_type(static_cast<std::int64_t>(UnitType::female));
    mother.DecodeAt(onlyType.EncodeToBytes());
    // The old 1 is still in the raw field after the decode. IsPregnant() answers false because the
    // presence flag is gone, which is the difference between the two ways of reading.
    EXPECT_EQ(mother.pregnant(), 1);
    EXPECT_FALSE(mother.IsPregnant());
    EXPECT_FALSE(mother.IsInLove());
    // Time 0 lies before the old end time of 100, so a leftover value would have made this true.
    EXPECT_FALSE(mother.IsTiredOfLove(0));
    EXPECT_EQ(mother.TrainingStat(), UnitStat::UnknownUnitStat);
    // isChild was true before the decode; being absent now, it counts as not a child.
    EXPECT_TRUE(mother.IsGrownUp());
    onlyType.set_type(static_cast<std::int64_t>(UnitType::wolf));
    EXPECT_TRUE(onlyType.IsMonster());

    RoomData room;
    // Training rooms are the numbers 40 to 44 with both ends included, so the values just outside,
    // 39 and 45, are tried as well.
    for (std::int64_t type : {39, 40, 44, 45}) {
        room.set_type(type);
        EXPECT_EQ(room.IsTrainingRoom(), type >= 40 && type <= 44) << type;
    }
    room.set_type(12);
    EXPECT_TRUE(room.IsBarracks());
    room.set_link(2);
    EXPECT_EQ(room.Link(), 2);

    GameData castle;
    // Nothing completed yet gives 0, unlike a completed mission 0, which opens level 1.
    EXPECT_EQ(castle.EnabledMissionLevel(), 0);
    castle.CompleteMission(3);
    EXPECT_EQ(castle.EnabledMissionLevel(), 4);
    // Completing an earlier mission again must not take progress back: the field keeps the higher
    // of the two, 3.
    castle.CompleteMission(2);
    EXPECT_EQ(castle.completedMission(), 3);
    // The level is worked out from the field on every read, so setting the field directly moves it
    // too: 7 + 1 = 8.
    castle.set_completedMission(7);
    EXPECT_EQ(castle.EnabledMissionLevel(), 8);

    // A clan id that names nothing is no clan, however it arrived.
    EXPECT_FALSE(castle.IsInClan()) << "absent";
    // An empty id is present as a field and still means no clan, so presence alone is not enough
    // here.
    castle.set_clanId({});
    EXPECT_FALSE(castle.IsInClan()) << "empty";
    castle.set_clanId({0x63, 0x31});
    EXPECT_TRUE(castle.IsInClan());
}

}  // namespace
}  // namespace Vorn
