/*
 * Pins down how the record classes behave for the code that uses them: presence of fields, lists
 * changed in place, shared records, maps, hand-written members and the JSON form. Most tests fill
 * a record by setters or ReadJson, send it through its bytes with RoundTrip and look at the copy.
 * What the copy lacks did not travel. Hand-written subclasses add state that stays local, and
 * decoding into an existing object leaves that state alone.
 */
#include <sstream>
#include <type_traits>

#include <gtest/gtest.h>

#include "samples/castle.h"
#include "samples/dweller.h"
#include "samples/item.h"
#include "samples/resource.h"
#include "samples/room.h"
#include "samples/sample.h"
#include "wire/json.h"
#include "wire/wire_error.h"

namespace Vorn::Samples {
namespace {

using Wire::ReadJson;
using Wire::WriteJson;

// Encodes the record and builds a new one from the bytes, so the result shares no object with the
// original.
template <typename T>
std::shared_ptr<T> RoundTrip(const T& record) {
    return std::make_shared<T>(record.EncodeToBytes());
}

TEST(RecordPattern, AbsentZeroAndEmptyAreThreeThings) {
    Sample sample;
    EXPECT_EQ(sample.EncodeToBytes(), (Wire::Bytes{0, 0}));

    sample.set_number(0);
    sample.set_numbers({});
    sample.set_text("");
    const auto back = RoundTrip(sample);
    EXPECT_TRUE(back->HasNumber());
    EXPECT_TRUE(back->HasNumbers());
    EXPECT_TRUE(back->numbers().empty());
    EXPECT_TRUE(back->HasText());
    EXPECT_FALSE(back->HasFlag());
    EXPECT_FALSE(back->HasItem());
    EXPECT_EQ(back->item(), nullptr);

    sample.clear_numbers();
    sample.clear_text();
    sample.set_item(std::make_shared<Item>());
    // Setting a null record makes the field absent again, even after a real one was set. With the
    // list and text cleared as well, only the zero number is left to write.
    sample.set_item(nullptr);
    EXPECT_EQ(WriteJson(*RoundTrip(sample)), R"({"number":0})");
}

TEST(RecordPattern, ChangingAListInPlaceMakesItPresent) {
    Castle castle;
    // The list was never set; reaching it through the mutable accessor is enough to have it
    // written.
    castle.mutable_notes().push_back("first");
    castle.mutable_dwellers().push_back(std::make_shared<Dweller>());
    const auto back = RoundTrip(castle);
    EXPECT_EQ(back->notes(), std::vector<std::string>{"first"});
    ASSERT_EQ(back->dwellers().size(), 1u);
    // A dweller without fields still comes back as an object, not as null, so the list keeps its
    // length and positions.
    EXPECT_NE(back->dwellers()[0], nullptr);
}

TEST(RecordPattern, PresenceGoesByPositionAndOddNamesKeepTheirSpelling) {
    Castle castle;
    castle.set_trophies_win(3);
    castle.set__id(9);
    // The name after Has is the field's own with its first letter in upper case; a leading
    // underscore stays, giving Has_id.
    EXPECT_TRUE(castle.HasTrophies_win());
    EXPECT_TRUE(castle.Has_id());
    EXPECT_FALSE(castle.HasNotes());
    EXPECT_EQ(WriteJson(*RoundTrip(castle)), R"({"trophies_win":3,"_id":9})");

    struct Capacity {
        const char* record;
        int expected;
        int actual;
    };
    const Capacity capacities[] = {
        {"Item", 2, Item::max_field_count},        {"Sample", 11, Sample::max_field_count},
        {"Dweller", 10, Dweller::max_field_count}, {"Room", 6, Room::max_field_count},
        {"Castle", 11, Castle::max_field_count},   {"Dweller.Bubble", 2, Dweller::Bubble::max_field_count},
    };
    for (const Capacity& c : capacities) {
        EXPECT_EQ(c.actual, c.expected) << c.record;
    }
}

TEST(RecordPattern, ReDecodingClearsPresenceButKeepsOldValuesAndAnswersTheBytesItTook) {
    Item first;
    first.set_id(1);
    first.set_name("axe");
    Item second;
    second.set_id(2);
    Wire::Stream stream;
    first.encode(stream);
    const std::size_t secondAt = stream.Size();
    second.encode(stream);

    Item item;
    EXPECT_EQ(item.DecodeAt(stream.View()), secondAt);
    EXPECT_EQ(item.name(), "axe");
    // Two records lie back to back, and the second starts where the first ended. The returned
    // count is measured from the given offset, not from the start of the stream.
    EXPECT_EQ(item.DecodeAt(stream.View(), secondAt), stream.Size() - secondAt);
    EXPECT_EQ(item.id(), 2);
    EXPECT_FALSE(item.HasName());
    // Decoding resets which fields are present but not their stored values, so the name of the
    // first record can still be read. Code that reuses a record must ask HasName before trusting
    // name().
    EXPECT_EQ(item.name(), "axe");
    EXPECT_THROW(item.DecodeAt(stream.View(), stream.Size() + 1), Wire::DecodeError);
}

TEST(RecordPattern, SharedRecordsStayOneObjectWhereTheyAreHeldAndAreWrittenWhereverTheyAppear) {
    auto dweller = std::make_shared<Dweller>();
    dweller->set_id(7);
    Castle castle;
    castle.set_dwellers({dweller, dweller});
    // The list holds pointers, so a change made after set_dwellers is seen through both entries.
    // Writing puts the dweller down twice, and the copy gets two entries at level 4.
    dweller->set_level(4);
    const auto back = RoundTrip(castle);
    ASSERT_EQ(back->dwellers().size(), 2u);
    EXPECT_EQ(back->dwellers()[1]->level(), 4);
}

TEST(HandWrittenMembers, TheHandWrittenClassIsWhatEveryFieldHoldsAndItsOwnStateNeverTravels) {
    Castle castle;
    ReadJson(castle, R"({"rooms":[{"id":1,"level":3},{"id":2}]})");
    const std::shared_ptr<Room>& room = castle.rooms()[0];
    EXPECT_EQ(room->Level(), 3);
    // The second room carries no level, which the hand-written Level() counts as 1.
    EXPECT_EQ(castle.rooms()[1]->Level(), 1);

    room->waitingForCollection = true;
    room->SetLevel(5);
    const Room back(room->EncodeToBytes());
    EXPECT_EQ(back.Level(), 5);
    EXPECT_FALSE(back.waitingForCollection);

    // Decodes into the room that the castle already holds. Only the wire fields change, so the
    // waiting flag survives.
    room->DecodeAt(castle.rooms()[1]->EncodeToBytes());
    EXPECT_TRUE(room->waitingForCollection);
    EXPECT_EQ(room->id(), 2);
    // The incoming bytes have no level, so presence is cleared and Level() falls back to 1,
    // although 5 was set before.
    EXPECT_EQ(room->Level(), 1);
}

TEST(HandWrittenMembers, ANestedRecordGetsThemTooWhereverItIsHeld) {
    // The nested name must mean the hand-written class, not the generated base, or the members
    // added by hand would be out of reach through the fields.
    static_assert(std::is_same_v<Dweller::Bubble, Dweller_Bubble>);
    static_assert(std::is_base_of_v<Generated::Dweller_Bubble, Dweller_Bubble>);
    Castle castle;
    ReadJson(castle, R"({"dwellers":[{"bubble":{"kind":1,"reward":{"type":2}}}],"lastBubble":{"kind":2}})");
    const std::shared_ptr<Dweller_Bubble>& held = castle.dwellers()[0]->bubble();
    ASSERT_NE(held, nullptr);
    EXPECT_TRUE(held->HasReward());
    EXPECT_FALSE(castle.lastBubble()->HasReward());

    held->shownText = "a gift";
    // The new bytes replace kind 1 with 2, while the text chosen locally stays. The fresh copy
    // below starts without one.
    held->DecodeAt(castle.lastBubble()->EncodeToBytes());
    EXPECT_EQ(held->kind(), 2);
    EXPECT_EQ(held->shownText, "a gift");
    const Dweller_Bubble back(held->EncodeToBytes());
    EXPECT_TRUE(back.shownText.empty());
}

TEST(Maps, AreWrittenAsListsAndReadBackUnderTheirKeysWithTheLaterOfTwoWinning) {
    Castle castle;
    ReadJson(castle, R"({"prices":[{"type":3,"amount":30},{"type":1,"amount":10},{"type":3,"amount":31}]})");
    ASSERT_EQ(castle.prices().size(), 2u);
    // The key is the type. The second entry for 3 replaces the amount 30 with 31 but keeps the
    // first one's place, so 3 is still written ahead of 1.
    EXPECT_EQ(castle.prices().Find(3)->amount(), 31);
    EXPECT_EQ(castle.prices().Find(2), nullptr);

    const auto back = RoundTrip(castle);
    EXPECT_EQ(WriteJson(*back), R"({"prices":[{"type":3,"amount":31},{"type":1,"amount":10}]})");
}

TEST(Json, ReadsAndPrintsEveryKindOfField) {
    // The text is compared character by character, so the keys stand in the order in which
    // WriteJson prints them. The empty notes list is there on purpose: being present, it must
    // survive the trip.
    const std::string json =
        R"({"time":1700000000,"rooms":[{"id":1,"type":4,"level":2,"production":12.346,"cell":[1,-2,0]}],)"
        R"("dwellers":[{"id":5,"name":"Ân","stats":[1,2],"spouse":{"id":6,"outside":true},"skins":["a"],)"
        R"("bubble":{"kind":1,"reward":{"type":2,"amount":50}},"happiness":0.5}],"owner":"00ff10",)"
        R"("trophies_win":-4,"notes":[],"lastBubble":{"kind":2}})";
    Castle castle;
    ReadJson(castle, json);
    EXPECT_EQ(castle.owner(), (Wire::Bytes{0x00, 0xff, 0x10}));
    EXPECT_EQ(WriteJson(*RoundTrip(castle)), json);

    std::ostringstream printed;
    printed << *castle.dwellers()[0]->bubble()->reward();
    EXPECT_EQ(printed.str(), R"(Resource {"type":2,"amount":50})");
}

TEST(Json, NamesTheFieldThatItCannotRead) {
    struct Case {
        const char* json;
        const char* names;
    };
    // The expected part is the key or path that the message must contain, with list positions
    // counted from zero. 18446744073709551615 is 2^64 - 1, too large for a signed 64-bit field.
    // Broken JSON has no field to name, so the message must mention JSON itself.
    const Case cases[] = {
        {R"({"time":"noon"})", "time"},
        {R"({"time":1.5})", "time"},
        {R"({"rooms":[{"id":1},{"levle":2}]})", "levle"},
        {R"({"rooms":[{"id":1},{"cell":[1,"2"]}]})", "rooms[1].cell[1]"},
        {R"({"owner":"0g"})", "owner"},
        {R"({"lastBubble":[]})", "lastBubble"},
        {R"({"time":18446744073709551615})", "time"},
        {R"({"time":)", "JSON"},
    };
    for (const Case& c : cases) {
        Castle castle;
        try {
            ReadJson(castle, c.json);
            ADD_FAILURE() << c.json << " was read";
        } catch (const Wire::DecodeError& error) {
            EXPECT_NE(std::string(error.what()).find(c.names), std::string::npos) << error.what();
        }
    }
}

}  // namespace
}  // namespace Vorn::Samples
