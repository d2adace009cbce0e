// Placing a room updates reachability from that room alone; a full castle must lay out within a frame, and one room
// placed on a full grid must cost far less than a millisecond.
#include <benchmark/benchmark.h>

#include "castle/rules/grid_manager.h"

namespace Vorn {
namespace {

// Every floor of the largest castle: a stair at column 0, then rooms of three cells across the width.
void FillCastle(GridManager& grid) {
    std::int64_t id = 1;
    for (std::int32_t y = 0; y < Constants::MaxGridSizeY; ++y) {
        (void)grid.RegisterAtGrid(RoomSize::Size1, id++, {0, y, 0});
        for (std::int32_t x = 1; x + 3 <= Constants::MaxGridSizeX; x += 3) {
            (void)grid.RegisterAtGrid(RoomSize::Size3, id++, {x, y, 0});
        }
    }
}

void LayOutTheLargestCastle(benchmark::State& state) {
    for (auto _ : state) {
        GridManager grid;
        grid.SetCastleGridSize(Constants::MaxGridSizeX, Constants::MaxGridSizeY);
        FillCastle(grid);
        benchmark::DoNotOptimize(grid.Tile({99, 19, 0}).Reachable);
    }
    state.SetLabel("goal: within one frame, 16 ms");
}
BENCHMARK(LayOutTheLargestCastle)->Unit(benchmark::kMillisecond);

// The top floor's last room, taken away unmeasured and put back: it joins the walk through its neighbour.
void PlaceARoomOnAFullGrid(benchmark::State& state) {
    GridManager grid;
    grid.SetCastleGridSize(Constants::MaxGridSizeX, Constants::MaxGridSizeY);
    FillCastle(grid);
    const GridIndex last{97, Constants::MaxGridSizeY - 1, 0};
    for (auto _ : state) {
        state.PauseTiming();
        grid.DeregisterFromGrid(last, RoomSize::Size3);
        state.ResumeTiming();
        benchmark::DoNotOptimize(grid.RegisterAtGrid(RoomSize::Size3, 1000, last));
    }
    state.SetLabel("goal: under 1 ms");
}
BENCHMARK(PlaceARoomOnAFullGrid)->Unit(benchmark::kMicrosecond)->Iterations(2000);

// What the build menu asks before a room is put down.
void OfferCellsOnAFullGrid(benchmark::State& state) {
    GridManager grid;
    grid.SetCastleGridSize(Constants::MaxGridSizeX, Constants::MaxGridSizeY);
    FillCastle(grid);
    grid.DeregisterFromGrid({97, Constants::MaxGridSizeY - 1, 0}, RoomSize::Size3);
    for (auto _ : state) benchmark::DoNotOptimize(grid.GetPossibleBuildingIndices(RoomSize::Size3));
    state.SetLabel("goal: under 1 ms");
}
BENCHMARK(OfferCellsOnAFullGrid)->Unit(benchmark::kMicrosecond);

void WalkAcrossTheLargestCastle(benchmark::State& state) {
    GridManager grid;
    grid.SetCastleGridSize(Constants::MaxGridSizeX, Constants::MaxGridSizeY);
    FillCastle(grid);
    for (auto _ : state) benchmark::DoNotOptimize(grid.GetIndexPath({98, 0, 0}, {98, 19, 0}));
}
BENCHMARK(WalkAcrossTheLargestCastle)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Vorn
