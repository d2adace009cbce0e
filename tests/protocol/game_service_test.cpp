/*
 * Sends decoded records of several types through one subject and checks that a typed push stream
 * hands on only those of its own type.
 */
#include <gtest/gtest.h>

#include "engine/reactive/subject.h"
#include "protocol/i_game_service.h"
#include "protocol/messages/heartbeat.h"
#include "protocol/messages/kick.h"

namespace Vorn {
namespace {

TEST(GameService, APushStreamYieldsOnlyRecordsOfItsType) {
    Engine::Subject<std::shared_ptr<Wire::Record>> decoded;
    std::vector<std::int64_t> beats;
    auto subscription = Detail::PushesOf<heartbeat::request>(decoded).Subscribe(
        [&](const std::shared_ptr<heartbeat::request>& push) { beats.push_back(push->beat()); });

    auto beat = std::make_shared<heartbeat::request>();
    beat->set_beat(3);
    decoded.OnNext(beat);
    decoded.OnNext(std::make_shared<heartbeat::response>());  // the same tag, another type
    decoded.OnNext(std::make_shared<kick::request>());
    // A null record has to be dropped by the stream, because the callback above calls push->beat()
    // without a check.
    decoded.OnNext(nullptr);

    EXPECT_EQ(beats, (std::vector<std::int64_t>{3}));
}

}  // namespace
}  // namespace Vorn
