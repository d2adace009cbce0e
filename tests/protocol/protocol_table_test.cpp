/*
 * Checks the one process-wide protocol table from several sides. A name and a tag must lead to the
 * same entry, a message type must lead back to the tag of its protocol, and an unknown key must be
 * refused. Refusal has two forms: Find answers null, while At, ResponseDecoder and DecodeRequest
 * throw std::out_of_range. The tests read the table through a const reference and keep nothing
 * between them, so their order does not matter.
 */
#include <typeindex>

#include <gtest/gtest.h>

#include "protocol/messages/do_battle.h"
#include "protocol/messages/get_game_data.h"
#include "protocol/messages/heartbeat.h"
#include "protocol/messages/kick.h"
#include "protocol/messages/set_last_pvp_history_checked.h"
#include "protocol/messages/unit_bubble_up.h"
#include "protocol/messages/unit_enter_room.h"
#include "protocol/protocol.h"

namespace Vorn {
namespace {

const Protocol& table = Protocol::Instance();

TEST(ProtocolTable, FindsEachProtocolByNameAndByTag) {
    struct Case {
        std::string_view name;
        std::int32_t tag;
        bool hasResponse;
    };
    const Case cases[] = {
        {"GetServerConfig", 0, true},
        {"UnitEnterRoom", 200, true},  // nobody waits for its answer, yet it has one
        {"UnitPregnant", 214, false},
        {"DoBattle", 600, true},
        {"SetLastPVPHistoryChecked", 607, true},  // an empty response, which is not none
        {"heartbeat", 1000, true},
        {"kick", 1001, false},
        {"forceDisconnect", 1004, false},
    };
    for (const auto& [name, tag, hasResponse] : cases) {
        EXPECT_EQ(table.At(name).tag, tag) << name;
        EXPECT_EQ(table.At(tag).name, name) << tag;
        EXPECT_EQ(table.At(tag).hasResponse, hasResponse) << name;
        // For a known tag a null decoder means the protocol has no response, as with 1001; an
        // unknown tag throws instead.
        EXPECT_EQ(table.ResponseDecoder(tag) != nullptr, hasResponse) << name;
    }
}

TEST(ProtocolTable, TiesEveryMessageTypeToItsProtocol) {
    EXPECT_EQ(Protocol::UnitEnterRoom::Tag, 200);
    EXPECT_EQ(Protocol::kick::Tag, 1001);
    EXPECT_EQ(Protocol::TagOf<UnitBubbleUp::request>(), Protocol::UnitBubbleUp::Tag);
    EXPECT_EQ(table.TagOf(typeid(UnitBubbleUp::request)), 210);
    EXPECT_EQ(table.TagOf(typeid(heartbeat::request)), 1000);
    // The request and the response of a protocol share one tag, so both types must be registered
    // under 1000.
    EXPECT_EQ(table.TagOf(typeid(heartbeat::response)), 1000);
    EXPECT_EQ(table.TagOf(typeid(SetLastPVPHistoryChecked::response)), 607);

    const auto& doBattle = table.At(600);
    EXPECT_EQ(doBattle.requestType, std::type_index(typeid(DoBattle::request)));
    EXPECT_EQ(doBattle.responseType, std::type_index(typeid(DoBattle::response)));
    EXPECT_EQ(table.At(1001).requestType, std::type_index(typeid(kick::request)));
}

TEST(ProtocolTable, KnowsNoOtherTags) {
    for (const std::int32_t tag : {2, 31, 99, 108, 217, 613, 1005, -1}) {
        EXPECT_EQ(table.Find(tag), nullptr) << tag;
        EXPECT_THROW(table.At(tag), std::out_of_range) << tag;
        EXPECT_THROW(table.ResponseDecoder(tag), std::out_of_range) << tag;
        // The bytes are a well-formed request of another protocol, so the refusal has to come from
        // the tag.
        EXPECT_THROW(table.DecodeRequest(tag, GetGameData::request().EncodeToBytes(), 0), std::out_of_range) << tag;
    }
    EXPECT_EQ(table.Find("Heartbeat"), nullptr);  // names keep their case
    EXPECT_EQ(table.Find(typeid(int)), nullptr);
}

// A protocol lost where two edits of the schema met would otherwise show only when the server uses it.
TEST(ProtocolTable, HoldsEveryProtocolOfTheServer) {
    const auto entries = table.Entries();
    // Adding a protocol raises this number, and the next one too if it has a response; 118 and 102
    // leave 16 without one.
    EXPECT_EQ(entries.size(), 118u);
    EXPECT_EQ(std::count_if(entries.begin(), entries.end(), [](const auto& entry) { return entry.hasResponse; }), 102);
}

}  // namespace
}  // namespace Vorn
