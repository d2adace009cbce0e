/*
 * Checks the byte format from both ends: records are encoded, packed, unpacked and decoded, and
 * the results compared with reference bytes kept in a file. Malformed, cut off and too deeply
 * nested input must end in a DecodeError, while records that can't be written must end in an
 * EncodeError with the stream as it was. The last test covers the scaling of decimals to integers.
 * Two small helpers turn the buffer-filling Pack and Unpack into functions that return a fresh
 * buffer.
 */
#include <utility>

#include <gtest/gtest.h>

#include "samples/dweller.h"
#include "samples/item.h"
#include "samples/sample.h"
#include "wire/json.h"
#include "wire/packing.h"
#include "wire/reader.h"
#include "wire/writer.h"
#include "wire_fixture.h"

namespace Vorn::Wire {
namespace {

using Samples::Dweller;
using Samples::Item;
using Samples::Sample;
using Testing::FromHex;
using Testing::ToHex;

Bytes Unpacked(std::span<const std::uint8_t> packed) {
    Bytes bytes;
    Unpack(packed, bytes);
    return bytes;
}

// Pack appends to its target, so the result is the packed form alone only because the buffer
// starts empty.
Bytes Packed(std::span<const std::uint8_t> bytes) {
    Bytes packed;
    Pack(bytes, packed);
    return packed;
}

TEST(Encoding, EveryReferenceRecordEncodesPacksAndReadsBackAsTheOtherImplementationsDo) {
    for (const auto& reference : Testing::ReferenceBytes()["records"]) {
        SCOPED_TRACE(reference["case"].get<std::string>());
        Sample sample;
        ReadJson(sample, reference["value"].dump());

        const Bytes encoded = sample.EncodeToBytes();
        EXPECT_EQ(ToHex(encoded), reference["encoded"]);
        EXPECT_EQ(ToHex(Packed(encoded)), reference["packed"]);

        const Bytes unpacked = Unpacked(FromHex(reference["packed"].get<std::string>()));
        // Unpacking gives whole groups of eight bytes: an encoding of 13 bytes comes back as (13 +
        // 7) / 8 * 8 = 16.
        ASSERT_EQ(unpacked.size(), (encoded.size() + 7) / 8 * 8);
        Sample decoded;
        // DecodeAt answers how many bytes the record itself took, so the zero padding behind it is
        // not counted and does no harm.
        EXPECT_EQ(decoded.DecodeAt(unpacked), encoded.size());
        // Both sides are compared as parsed JSON, so key order and spacing play no part.
        EXPECT_EQ(nlohmann::json::parse(WriteJson(decoded)), reference["value"]);
    }
}

TEST(Packing, EveryReferenceCasePacksAndUnpacks) {
    for (const auto& reference : Testing::ReferenceBytes()["packing"]) {
        SCOPED_TRACE(reference["case"].get<std::string>());
        const Bytes bytes = FromHex(reference["bytes"].get<std::string>());
        EXPECT_EQ(ToHex(Packed(bytes)), reference["packed"]);

        // The reference input may end inside a group of eight, and unpacking can't tell its end
        // from padding. The expected bytes are therefore filled up with zeros first.
        Bytes padded = bytes;
        padded.resize((bytes.size() + 7) / 8 * 8);
        EXPECT_EQ(ToHex(Unpacked(FromHex(reference["packed"].get<std::string>()))), ToHex(padded));
    }
}

TEST(Packing, AppendsToWhatTheBufferHoldsAndRefusesCutOffInput) {
    Bytes frame = {0xab};
    Pack(FromHex("1111111111111111"), frame);
    EXPECT_EQ(ToHex(frame), "abff001111111111111111");

    // Each input promises more than it holds. "0311", for instance, has two bits set in its first
    // byte, so two bytes should follow, but there is one.
    for (const char* cut : {"ff", "ff01111111111111111111", "0311", "ff00111111"}) {
        SCOPED_TRACE(cut);
        Bytes out = {1, 2, 3};
        EXPECT_THROW(Unpack(FromHex(cut), out), DecodeError);
        // A failed Unpack must leave the caller's buffer as it found it, without a half-written
        // tail.
        EXPECT_EQ(out, (Bytes{1, 2, 3}));
    }
}

TEST(Decoding, BytesOfTheWrongShapeGiveADecodeError) {
    struct Case {
        const char* what;
        const char* hex;
    };
    // Counts and lengths are little-endian. In "a block longer than what remains", 09000000
    // announces nine bytes and only four follow.
    const Case cases[] = {
        {"no header", ""},
        {"half a count", "01"},
        {"more slots than bytes", "0300feff"},
        {"a block longer than what remains", "0100000009000000ffffffff"},
        {"a block length cut off", "01000000ff"},
        {"an integer of three bytes", "0100000003000000ffffff"},
        {"a number where a text belongs", "0200 0300 feff"},
        {"a number where a record belongs", "0200 0d00 feff"},
        {"a list of integers five wide", "0200 0f00 0000 06000000 05 0100000000"},
        {"a list of integers with a ragged end", "0200 0f00 0000 06000000 04 0100000000"},
        {"a text list element past its block", "0200 1100 0000 05000000 09000000 61"},
        {"a nested record with a cut header", "0200 0d00 0000 01000000 00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string hex = c.hex;
        // The spaces only group the digits for the reader. FromHex takes characters in pairs, so
        // they must go before it runs.
        std::erase(hex, ' ');
        const Bytes bytes = FromHex(hex);
        EXPECT_THROW(Sample{bytes}, DecodeError);
    }
}

TEST(Decoding, EveryCutOfARecordEitherDecodesOrFailsCleanly) {
    Sample sample;
    ReadJson(sample, R"({"number":-5,"text":"castle","item":{"id":40000,"name":"axe"},"numbers":[1,-2,4294967297],
                         "texts":["a","bc"],"items":[{"id":1},{},{"name":"x"}]})");
    const Bytes whole = sample.EncodeToBytes();
    for (std::size_t size = 0; size < whole.size(); ++size) {
        const std::span<const std::uint8_t> cut(whole.data(), size);
        // Both outcomes are accepted, as a cut may still form a readable record. Any other
        // exception leaves the loop and fails the test.
        try {
            Sample decoded(cut);
        } catch (const DecodeError&) {
        }
    }
}

TEST(Decoding, FieldsOfTagsTheRecordLacksAreSkipped) {
    Sample sample;
    ReadJson(sample, R"({"number":5,"share":1.5,"items":[{"id":1}],"texts":["a"]})");
    // Fields are matched by tag, not by name: the sample's number and the item's id share a tag,
    // so 5 arrives as the id. The share and the two lists have tags that Item doesn't know.
    const Item item(sample.EncodeToBytes());
    EXPECT_EQ(item.id(), 5);
    EXPECT_TRUE(item.HasId());
    EXPECT_FALSE(item.HasName());
}

// Builds a line of dwellers, each the spouse of the one before, and returns the head. Chain(3)
// runs the loop twice and nests three records; a length of 1 or less gives a single dweller.
std::shared_ptr<Dweller> Chain(int length) {
    auto first = std::make_shared<Dweller>();
    auto last = first;
    for (int i = 1; i < length; ++i) {
        last->set_spouse(std::make_shared<Dweller>());
        last = last->spouse();
    }
    return first;
}

TEST(Nesting, RecordsNestUpToTheLimitAndNoDeeperOnEitherSide) {
    const Bytes deepest = Chain(kMaxDepth)->EncodeToBytes();
    EXPECT_NO_THROW(Dweller{deepest});

    Stream stream;
    EXPECT_THROW(Chain(kMaxDepth + 1)->encode(stream), EncodeError);
    // The error comes up from the innermost record, after the outer ones have begun writing, yet
    // nothing of them may remain.
    EXPECT_EQ(stream.Size(), 0u);

    // Bytes from elsewhere may nest deeper than anything here would write: wrap the deepest one once more.
    Stream deeper;
    {
        Writer writer(deeper, 2);
        // A nested record travels as a block of bytes just as a text does, so String can wrap an
        // encoded record without passing the depth check of encode.
        writer.String(5, std::string_view(reinterpret_cast<const char*>(deepest.data()), deepest.size()));
        writer.Close();
    }
    EXPECT_THROW(Dweller{deeper.View()}, DecodeError);
}

TEST(Nesting, ASpouseOfASpouseThatIsTheFirstCannotBeWrittenAndLeavesTheStreamWhole) {
    auto husband = std::make_shared<Dweller>();
    auto wife = std::make_shared<Dweller>();
    husband->set_spouse(wife);
    wife->set_spouse(husband);

    Stream stream;
    // An earlier record in the stream shows that a failed encode takes back its own bytes and no
    // others.
    Item item;
    item.set_id(1);
    item.encode(stream);
    const Bytes before = stream.Data();
    EXPECT_THROW(husband->encode(stream), EncodeError);
    EXPECT_EQ(stream.Data(), before);
    // The two hold each other by shared_ptr, so without breaking the ring neither would be freed.
    wife->set_spouse(nullptr);
}

TEST(Decimals, AreScaledAsEveryPeerScalesThem) {
    struct Case {
        double value;
        std::int64_t factor;
        std::int64_t written;
    };
    // Half a unit rounds away from zero on both sides; the positive rows are as they always were.
    const Case cases[] = {
        {1.2345, 1000, 1235},     {-0.0004, 1000, 0},     {0.125, 100, 13},      {-0.125, 100, -13},
        {1.005, 100, 100},        {-1.005, 100, -100},    {-1.5, 100, -150},     {-2.5, 1, -3},
        {-1.0, 100, -100},        {-0.01, 100, -1},       {-0.004, 100, 0},      {-0.005, 100, -1},
        {1.82, 100, 182},         {-1.82, 100, -182},     {12.346, 1000, 12346}, {1e300, 100, INT64_MAX},
        {-1e300, 100, INT64_MIN}, {std::nan(""), 100, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(ScaleDecimal(c.value, c.factor), c.written);
    }

    // Both ways through a record's decimal field at x100.
    const std::pair<double, double> trips[] = {{0.125, 0.13}, {1.005, 1.0}, {-1.0, -1.0},   {-0.01, -0.01},
                                               {-0.8, -0.8},  {1.82, 1.82}, {-1.82, -1.82}, {-0.125, -0.13}};
    for (const auto& [set, read] : trips) {
        SCOPED_TRACE(set);
        Sample sample;
        sample.set_share(set);
        EXPECT_DOUBLE_EQ(Sample(sample.EncodeToBytes()).share(), read);
    }
}

}  // namespace
}  // namespace Vorn::Wire
