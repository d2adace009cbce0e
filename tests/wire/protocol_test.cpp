/*
 * Exercises the protocol table, which links a tag, a message name and the C++ message types, and
 * uses it to decode messages whose type is known only by tag. A lookup by Find answers null for
 * something unknown, while At and DecodeRequest throw. Messages are ordinary records, so they
 * encode, nest and skip unknown fields in the same way.
 */
#include "samples/protocol/protocol.h"

#include <typeindex>

#include <gtest/gtest.h>

#include "samples/castle.h"
#include "samples/protocol/messages/get_castle.h"
#include "samples/protocol/messages/kick.h"
#include "samples/protocol/messages/room_build.h"
#include "samples/room.h"

namespace Vorn::Samples {
namespace {

TEST(ProtocolTable, AnswersByTagNameAndMessageTypeInBothDirections) {
    const Protocol& table = Protocol::Instance();
    EXPECT_EQ(Protocol::RoomBuild::Tag, 100);
    EXPECT_EQ(Protocol::kick::Tag, 1001);
    EXPECT_EQ(Protocol::TagOf<RoomBuild::response>(), 100);
    EXPECT_EQ(table.TagOf(typeid(RoomBuild::request)), 100);
    EXPECT_EQ(table.TagOf(typeid(GetCastle::response)), 1);
    EXPECT_EQ(table.At("kick").tag, 1001);
    EXPECT_EQ(table.At(1).name, "GetCastle");
    EXPECT_EQ(table.Entries().size(), 3u);

    EXPECT_NE(table.ResponseDecoder(100), nullptr);
    // kick goes one way only: its entry exists, but it has no response and hence a null decoder.
    // Callers must check before calling it.
    EXPECT_EQ(table.ResponseDecoder(1001), nullptr);
    EXPECT_FALSE(table.At(1001).hasResponse);

    EXPECT_EQ(table.Find(2), nullptr);
    // Castle is a record but no message, so its type isn't in the table.
    EXPECT_EQ(table.Find(typeid(Castle)), nullptr);
    EXPECT_THROW(table.At(2), std::out_of_range);
    EXPECT_THROW(table.DecodeRequest(2, {}, 0), std::out_of_range);
}

TEST(ProtocolTable, DecodesARequestBehindAHeaderAndAResponseWithItsOwnType) {
    RoomBuild::request request;
    request.set_gameTime(0);
    request.set_roomId(12);
    request.set_room(std::make_shared<Room>());
    request.room()->SetLevel(2);
    EXPECT_EQ(RoomBuild::request::max_field_count, 3);

    // Any record can serve as the header here; this one merely carries the tag.
    kick::request header;
    header.set_code(RoomBuild::Tag);
    Wire::Stream frame;
    // encode returns the number of bytes written. As the stream was empty, that is also the offset
    // at which the body starts.
    const std::size_t bodyAt = header.encode(frame);
    request.encode(frame);

    const auto decoded = Protocol::Instance().DecodeRequest(100, frame.View(), bodyAt);
    // A cast to a reference throws if the table built another type, which fails the test.
    const auto& build = dynamic_cast<const RoomBuild::request&>(*decoded);
    // gameTime was set to 0, and a zero that was set still counts as present.
    EXPECT_TRUE(build.HasGameTime());
    EXPECT_EQ(build.roomId(), 12);
    EXPECT_EQ(build.room()->Level(), 2);

    GetCastle::response response;
    response.set_result(0);
    const auto answer = Protocol::Instance().ResponseDecoder(1)(response.EncodeToBytes(), 0);
    EXPECT_EQ(std::type_index(typeid(*answer)), std::type_index(typeid(GetCastle::response)));
    EXPECT_EQ(answer->TypeName(), "GetCastle.response");
}

TEST(Messages, WithoutFieldsEncodeAsAnEmptyRecordAndIgnoreFieldsTheyLack) {
    EXPECT_EQ(GetCastle::request::max_field_count, 0);
    // The two bytes are the field count, zero, with nothing behind it.
    EXPECT_EQ(GetCastle::request().EncodeToBytes(), (Wire::Bytes{0, 0}));

    RoomBuild::request request;
    request.set_roomId(5);
    const kick::request push(request.EncodeToBytes());
    EXPECT_FALSE(push.HasCode());
    const GetCastle::request empty(request.EncodeToBytes());
    EXPECT_EQ(empty.TypeName(), "GetCastle.request");
}

}  // namespace
}  // namespace Vorn::Samples
