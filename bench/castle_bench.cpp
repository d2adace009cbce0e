// The grid recomputes reachability on every registration; a full castle must still lay out within a frame.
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
}
BENCHMARK(LayOutTheLargestCastle)->Unit(benchmark::kMillisecond);

void WalkAcrossTheLargestCastle(benchmark::State& state) {
    GridManager grid;
    grid.SetCastleGridSize(Constants::MaxGridSizeX, Constants::MaxGridSizeY);
    FillCastle(grid);
    for (auto _ : state) benchmark::DoNotOptimize(grid.GetIndexPath({98, 0, 0}, {98, 19, 0}));
}
BENCHMARK(WalkAcrossTheLargestCastle)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace Vorn
