// Building the check-up screen, the largest of the game, with its pictures
// already cached: the goal is less than one frame (16.7 ms). Tearing the
// screen down again is left out of the timing.
#include <benchmark/benchmark.h>

#include "bench/BenchHost.h"
#include "engine/base/Ref.h"
#include "screens/checkup/CheckUpScene.h"
#include "screens/front/Selection.h"

namespace {

void BM_BuildCheckUpScene(benchmark::State& state) {
    engine::HeadlessHost::Options options = benchHostOptions();
    options.assetPaths = {STORK_ASSET_DIR};
    engine::HeadlessHost host(options);
    Selection::charSelected = 2;
    engine::AutoreleasePool& pool = engine::AutoreleasePool::current();
    CheckUpScene::create()->cleanup();  // fills the caches
    pool.drain();
    for (auto _ : state) {
        CheckUpScene* screen = CheckUpScene::create();
        state.PauseTiming();
        screen->cleanup();  // its build-time actions hold it otherwise
        pool.drain();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_BuildCheckUpScene)->Unit(benchmark::kMicrosecond);

}  // namespace
