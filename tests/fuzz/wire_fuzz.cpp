// Feeds arbitrary bytes to unpacking and to the decoders of the game's records and messages. Whatever a peer sends
// must decode or fail with a DecodeError; and what decodes must encode to bytes that decode to the same bytes again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "protocol/protocol.h"
#include "records/game_data.h"
#include "records/server_config.h"
#include "samples/castle.h"
#include "wire/packing.h"
#include "wire/wire_error.h"

namespace {

using Vorn::Wire::Bytes;

void Require(bool holds) {
    if (!holds) {
        std::abort();
    }
}

/// Decoding what an encoding made gives a record that encodes the same.
void CheckRoundTrip(const Vorn::Wire::Record& record, const std::shared_ptr<Vorn::Wire::Record>& fresh) {
    const Bytes once = record.EncodeToBytes();
    Require(fresh->DecodeAt(once) == once.size());
    Require(fresh->EncodeToBytes() == once);
}

template <typename T>
void Decode(std::span<const std::uint8_t> bytes) {
    try {
        const T record(bytes);
        CheckRoundTrip(record, std::make_shared<T>());
    } catch (const Vorn::Wire::DecodeError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    // The first two bytes choose what to decode; the rest is a packed frame.
    const unsigned choice = data[0] | (data[1] << 8);
    const std::span<const std::uint8_t> packed(data + 2, size - 2);
    Bytes unpacked;
    try {
        Vorn::Wire::Unpack(packed, unpacked);
    } catch (const Vorn::Wire::DecodeError&) {
        return 0;
    }
    Require(unpacked.size() % 8 == 0 && unpacked.size() <= 8 * packed.size());

    switch (choice % 4) {
        case 0: Decode<Vorn::GameData>(unpacked); break;
        case 1: Decode<Vorn::ServerConfig>(unpacked); break;
        case 2: Decode<Vorn::Samples::Castle>(unpacked); break;
        default: {
            const auto entries = Vorn::Protocol::Instance().Entries();
            const auto& entry = entries[(choice / 4) % entries.size()];
            try {
                const auto message = (choice & 0x8000) && entry.hasResponse ? entry.decodeResponse(unpacked, 0)
                                                                            : entry.decodeRequest(unpacked, 0);
                CheckRoundTrip(*message,
                               (choice & 0x8000) && entry.hasResponse ? entry.makeResponse() : entry.makeRequest());
            } catch (const Vorn::Wire::DecodeError&) {
            }
        }
    }
    return 0;
}
