// Building the feeding and weighing screens with their pictures and sheets
// already cached: the goal is less than one frame (16.7 ms). Tearing the
// screen down again is left out of the timing.
#include <benchmark/benchmark.h>

#include "bench/BenchHost.h"
#include "engine/base/Ref.h"
#include "screens/front/Selection.h"
#include "screens/mother/MommyCare.h"
#include "screens/mother/Weight.h"

namespace {

template <class ScreenClass>
void BM_BuildMotherScreen(benchmark::State& state) {
    engine::HeadlessHost::Options options = benchHostOptions();
    options.assetPaths = {STORK_ASSET_DIR};
    engine::HeadlessHost host(options);
    Selection::charSelected = 2;
    engine::AutoreleasePool& pool = engine::AutoreleasePool::current();
    ScreenClass::create();  // fills the caches
    pool.drain();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ScreenClass::create());
        state.PauseTiming();
        pool.drain();
        state.ResumeTiming();
    }
}

BENCHMARK_TEMPLATE(BM_BuildMotherScreen, MommyCare)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_BuildMotherScreen, Weight)->Unit(benchmark::kMicrosecond);

}  // namespace
