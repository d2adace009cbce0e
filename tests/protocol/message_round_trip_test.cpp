/*
 * Encodes messages to bytes and decodes them again through the protocol table, which picks the
 * message type by tag and direction. The tests compare field values as well as presence, since a
 * field set to 0 or to an empty list must stay distinct from one that was not set. They also cover
 * decoding from an offset, an empty record read as different responses, and input that ends too
 * early.
 */
#include <gtest/gtest.h>

#include "protocol/messages/check_version.h"
#include "protocol/messages/do_battle.h"
#include "protocol/messages/get_game_data.h"
#include "protocol/messages/room_link.h"
#include "protocol/messages/search_pvp.h"
#include "protocol/messages/set_last_pvp_history_checked.h"
#include "protocol/protocol.h"
#include "records/game_resource.h"
#include "records/pvp_battle_info.h"
#include "records/pvp_opponent.h"
#include "records/room_pos_index.h"
#include "records/unit_data.h"
#include "wire/wire_error.h"

namespace Vorn {
namespace {

const Protocol& table = Protocol::Instance();

// Casts a decoded record to the expected type. A mismatch records a non-fatal failure naming the
// type that did arrive and returns null, so a caller must assert on the result before using it.
template <typename Message>
std::shared_ptr<Message> As(const std::shared_ptr<Wire::Record>& record) {
    auto message = std::dynamic_pointer_cast<Message>(record);
    EXPECT_NE(message, nullptr) << "decoded as " << (record ? record->TypeName() : "nothing");
    return message;
}

TEST(MessageRoundTrip, ARequestComesBackThroughItsTagBehindAnotherRecord) {
    RoomLink::request link;
    link.set_gameTime(0);  // present although 0
    link.set_newRoomId(41);
    // A negative number and one beyond 32 bits are in the list, so an unsigned or narrowed read
    // would change the values.
    link.set_oldRoomIds({12, -8, 10'000'000'000});
    auto cell = std::make_shared<RoomPosIndex>();
    cell->set_x(8);
    cell->set_y(2);
    link.set_gridIndex(cell);

    // The body of a frame follows its header, so decoding starts at an offset.
    Wire::Bytes frame = GetGameData::request().EncodeToBytes();
    // Taken before the body is appended; afterwards frame.size() would be the end of the whole
    // buffer, not the start of the link record.
    const auto offset = frame.size();
    const auto body = link.EncodeToBytes();
    frame.insert(frame.end(), body.begin(), body.end());

    const auto decoded = As<RoomLink::request>(table.DecodeRequest(Protocol::RoomLink::Tag, frame, offset));
    ASSERT_NE(decoded, nullptr);
    EXPECT_TRUE(decoded->HasGameTime());
    EXPECT_EQ(decoded->newRoomId(), 41);
    EXPECT_EQ(decoded->oldRoomIds(), (std::vector<std::int64_t>{12, -8, 10'000'000'000}));
    ASSERT_NE(decoded->gridIndex(), nullptr);
    EXPECT_EQ(decoded->gridIndex()->x(), 8);
    EXPECT_EQ(decoded->gridIndex()->y(), 2);
    // Z was not set on the cell, so it must come back absent and not as a present 0.
    EXPECT_FALSE(decoded->gridIndex()->HasZ());
}

TEST(MessageRoundTrip, AResponseComesBackThroughTheDecoderOfItsTag) {
    SearchPVP::response found;
    found.set_result(0);
    auto info = std::make_shared<PVPBattleInfo>();
    auto opponent = std::make_shared<PVPOpponent>();
    opponent->set_id("u-77");
    opponent->set_name("Ærin");
    // The two units have no fields set, so the size check below shows that empty records in a list
    // still count.
    opponent->set_fighters({std::make_shared<UnitData>(), std::make_shared<UnitData>()});
    info->set_opponent(opponent);
    info->set_trophies_win(31);
    found.set_info(info);
    auto cost = std::make_shared<GameResource>();
    cost->set_type(1);
    cost->set_amount(2500);
    found.set_nextCost(cost);

    const auto bytes = found.EncodeToBytes();
    const auto decoded = As<SearchPVP::response>(table.ResponseDecoder(Protocol::SearchPVP::Tag)(bytes, 0));
    ASSERT_NE(decoded, nullptr);
    // The result was set to 0, the same as an unset number would likely read, so presence is what
    // tells the two apart.
    EXPECT_TRUE(decoded->HasResult());
    ASSERT_NE(decoded->info(), nullptr);
    ASSERT_NE(decoded->info()->opponent(), nullptr);
    EXPECT_EQ(decoded->info()->opponent()->id(), "u-77");
    EXPECT_EQ(decoded->info()->opponent()->name(), "Ærin");
    EXPECT_EQ(decoded->info()->opponent()->fighters().size(), 2u);
    EXPECT_EQ(decoded->info()->trophies_win(), 31);
    ASSERT_NE(decoded->nextCost(), nullptr);
    EXPECT_EQ(decoded->nextCost()->amount(), 2500);
}

// Nothing of the client sends it, but a server may: two squads, the random numbers and their bound.
TEST(MessageRoundTrip, TheBattleOfTheServerKeepsItsLayout) {
    DoBattle::request battle;
    battle.set_team0({std::make_shared<UnitData>()});
    battle.set_team1({});
    // The largest number is one below the bound set next, and both need more than 32 bits.
    battle.set_randomNumbers({7, 0, 9'000'000'000'000});
    battle.set_randomMax(9'000'000'000'001);

    // The tag is written as a number here, so a change of the message's tag in the table would
    // make this test fail.
    const auto decoded = As<DoBattle::request>(table.DecodeRequest(600, battle.EncodeToBytes(), 0));
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->team0().size(), 1u);
    EXPECT_TRUE(decoded->HasTeam1());  // an empty list is present, not absent
    EXPECT_TRUE(decoded->team1().empty());
    EXPECT_EQ(decoded->randomNumbers(), (std::vector<std::int64_t>{7, 0, 9'000'000'000'000}));
    EXPECT_EQ(decoded->randomMax(), 9'000'000'000'001);
}

TEST(MessageRoundTrip, AnEmptyResponseIsAnEmptyRecordThatOtherResponsesReadAsAbsentFields) {
    // Records without fields encode to the same bytes whatever their type, so the bytes alone do
    // not tell what they are; the tag given to the decoder decides.
    const auto empty = SetLastPVPHistoryChecked::response().EncodeToBytes();
    EXPECT_EQ(empty, GetGameData::request().EncodeToBytes());
    ASSERT_NE(As<SetLastPVPHistoryChecked::response>(table.ResponseDecoder(607)(empty, 0)), nullptr);

    // The same empty bytes decode without error as a response that does have fields. needUpdate()
    // then reads false, and only HasNeedUpdate() shows that no value was sent.
    const auto version = As<CheckVersion::response>(table.ResponseDecoder(Protocol::CheckVersion::Tag)(empty, 0));
    ASSERT_NE(version, nullptr);
    EXPECT_FALSE(version->needUpdate());
    EXPECT_FALSE(version->HasNeedUpdate());
    EXPECT_FALSE(version->HasLatestVersion());
}

TEST(MessageRoundTrip, CutBytesAreADecodeError) {
    CheckVersion::request version;
    version.set_version("0.7.10423291");
    auto bytes = version.EncodeToBytes();
    // Dropping the last three bytes leaves the record incomplete; decoding must throw and not
    // return a message with a shortened version.
    bytes.resize(bytes.size() - 3);
    EXPECT_THROW(table.DecodeRequest(Protocol::CheckVersion::Tag, bytes, 0), Wire::DecodeError);
}

}  // namespace
}  // namespace Vorn
