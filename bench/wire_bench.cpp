// Encoding and packing a game state, and unpacking and decoding it, as the connection does with every frame: a sample
// schema's castle, and the game's own GameData of the largest castle with 120 dwellers. Rates are in bytes of unpacked
// data a second.
#include <filesystem>
#include <fstream>
#include <memory>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "records/game_data.h"
#include "samples/castle.h"
#include "samples/dweller.h"
#include "samples/resource.h"
#include "samples/room.h"
#include "support/game/largest_castle_account.h"
#include "wire/json.h"
#include "wire/packing.h"

namespace Vorn::Samples {
namespace {

std::shared_ptr<Resource> MakeResource(std::int64_t type, std::int64_t amount) {
    auto resource = std::make_shared<Resource>();
    resource->set_type(type);
    resource->set_amount(amount);
    return resource;
}

/// A castle the size of a late player's state: about 45 KB once packed.
std::shared_ptr<Castle> GameState() {
    auto castle = std::make_shared<Castle>();
    castle->set_time(1'766'000'000);
    castle->set_trophies_win(1234);
    // Eight raw bytes including a zero, so the field cannot be treated as zero-terminated text.
    castle->set_owner({0x5a, 0x01, 0x9c, 0x44, 0x10, 0x00, 0x7f, 0xee});
    for (int i = 0; i < 150; ++i) {
        auto room = std::make_shared<Room>();
        room->set_id(i + 1);
        room->set_type(i % 17);
        room->set_level(1 + i % 12);
        room->set_production(12.5 + i * 37.125);
        // Lays the rooms out nine to a row: index 149 lands in column 5 of row 16.
        room->set_cell({i % 9, i / 9, 0});
        castle->mutable_rooms().push_back(room);
    }
    std::vector<std::shared_ptr<Dweller>> dwellers;
    for (int i = 0; i < 420; ++i) {
        auto dweller = std::make_shared<Dweller>();
        dweller->set_id(100'000 + i);
        dweller->set_name("Dweller number " + std::to_string(i));
        dweller->set_level(1 + i % 50);
        dweller->set_stats({12 + i % 7, 30 + i % 11, 4, 80'000 + i, 9, -1});
        // Twelve hair names, five face names and one outfit recur across the 420 dwellers, while
        // the names set above are unique, so packing meets both repeated and distinct strings.
        dweller->set_skins({"hair_" + std::to_string(i % 12), "face_" + std::to_string(i % 5), "outfit_basic"});
        dweller->set_happiness(0.01 * (i % 100));
        dweller->set_outside(i % 13 == 0);
        // Every fourth dweller gets a bubble, 105 in all; the others leave the field unset, so
        // both cases are encoded. Dweller 8, for example, has kind 2 and a reward of type 3 and
        // amount 80.
        if (i % 4 == 0) {
            auto bubble = std::make_shared<Dweller::Bubble>();
            bubble->set_kind(i % 3);
            bubble->set_reward(MakeResource(i % 5, 10 * i));
            dweller->set_bubble(bubble);
        }
        dwellers.push_back(dweller);
    }
    // Pairs up the first 140 dwellers: the even index is the husband, and the odd one after it
    // receives the spouse. The spouse is a fresh object with only id and name, not the pointer
    // from the list, so encoding does not write a whole dweller again inside another. The last
    // pair is 138 and 139.
    for (int i = 0; i + 1 < 140; i += 2) {
        auto husband = std::make_shared<Dweller>();
        husband->set_id(dwellers[i]->id());
        husband->set_name(dwellers[i]->name());
        dwellers[i + 1]->set_spouse(husband);
    }
    castle->set_dwellers(dwellers);
    for (int type = 0; type < 12; ++type) {
        castle->mutable_stock().push_back(MakeResource(type, 1'000'000 + type * 77'777));
        // Prices are keyed by the same twelve types that the stock lists, so type 11 has a stock
        // of 1,855,547 and a price of 111.
        castle->mutable_prices().Set(type, MakeResource(type, 100 + type));
    }
    for (int i = 0; i < 40; ++i) {
        castle->mutable_notes().push_back("note " + std::to_string(i) + " about the castle");
    }
    return castle;
}

void EncodeAndPack(benchmark::State& state) {
    const auto castle = GameState();
    Wire::Stream stream;
    Wire::Bytes frame;
    for (auto _ : state) {
        // Clearing at the top of the loop rather than at the end leaves the last iteration's
        // output in both buffers for the size figures below.
        stream.Clear();
        frame.clear();
        castle->encode(stream);
        Wire::Pack(stream.View(), frame);
        benchmark::DoNotOptimize(frame.data());
    }
    // Every iteration encodes the same castle, so the last stream's size multiplied by the
    // iteration count is the total.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.View().size()));
    state.counters["packed_bytes"] = static_cast<double>(frame.size());
}
BENCHMARK(EncodeAndPack);

void UnpackAndDecode(benchmark::State& state) {
    Wire::Stream stream;
    // Encoding and packing happen once, before the loop, so only the way back is timed.
    GameState()->encode(stream);
    Wire::Bytes frame;
    Wire::Pack(stream.View(), frame);
    Wire::Bytes unpacked;
    for (auto _ : state) {
        unpacked.clear();
        Wire::Unpack(frame, unpacked);
        // The castle lives for one iteration, so the time includes freeing its objects as well as
        // decoding them.
        Castle castle(unpacked);
        benchmark::DoNotOptimize(castle.dwellers().data());
    }
    // Uses the unpacked size, as the encoding benchmark does, so the two directions can be
    // compared directly.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * unpacked.size()));
    state.counters["packed_bytes"] = static_cast<double>(frame.size());
}
BENCHMARK(UnpackAndDecode);

// The game's own state

/// The largest castle's account with 120 dwellers, read as the server reads its starting account.
std::unique_ptr<GameData> LargestGameData() {
    const auto content = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "content" / "sandbox";
    // The file must be present beside the executable: parsing a stream that failed to open throws
    // a parse error rather than yielding an empty account.
    const auto account =
        Testing::LargestCastle::Account(nlohmann::json::parse(std::ifstream(content / "new_account.json")), 120);
    auto data = std::make_unique<GameData>();
    // ReadJson is given text, so the account built in memory is serialised again first.
    Wire::ReadJson(*data, account.dump());
    return data;
}

void EncodeAndPackGameData(benchmark::State& state) {
    // Reading the file and converting the JSON happen once here, outside the timed loop.
    const auto data = LargestGameData();
    Wire::Stream stream;
    Wire::Bytes frame;
    for (auto _ : state) {
        stream.Clear();
        frame.clear();
        data->encode(stream);
        Wire::Pack(stream.View(), frame);
        benchmark::DoNotOptimize(frame.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * stream.View().size()));
    // Reported beside the packed size so that the packing ratio can be read from the results.
    state.counters["unpacked_bytes"] = static_cast<double>(stream.View().size());
    state.counters["packed_bytes"] = static_cast<double>(frame.size());
    state.SetLabel("goal: none set; the rate is of unpacked bytes");
}
BENCHMARK(EncodeAndPackGameData);

void UnpackAndDecodeGameData(benchmark::State& state) {
    Wire::Stream stream;
    // The game data is a temporary that is destroyed at the end of this statement; from here on
    // only the encoded stream is used.
    LargestGameData()->encode(stream);
    Wire::Bytes frame;
    Wire::Pack(stream.View(), frame);
    Wire::Bytes unpacked;
    for (auto _ : state) {
        unpacked.clear();
        Wire::Unpack(frame, unpacked);
        GameData data(unpacked);
        // Handing the decoded data to DoNotOptimize keeps the compiler from discarding the
        // decoding as unused work.
        benchmark::DoNotOptimize(data.unitData().data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * unpacked.size()));
    state.counters["unpacked_bytes"] = static_cast<double>(unpacked.size());
    state.counters["packed_bytes"] = static_cast<double>(frame.size());
    state.SetLabel("goal: none set; the rate is of unpacked bytes");
}
BENCHMARK(UnpackAndDecodeGameData);

}  // namespace
}  // namespace Vorn::Samples
