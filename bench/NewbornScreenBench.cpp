// Building the stitching, treatment and clothing screens with their pictures
// already cached: the goal is less than one frame (16.7 ms). Tearing the
// screen down again is left out of the timing.
#include <benchmark/benchmark.h>

#include "bench/BenchHost.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/base/Ref.h"
#include "screens/newborn/BabyBathScene2.h"
#include "screens/newborn/BabyClothScene.h"
#include "screens/newborn/BabyStichScene.h"

namespace {

template <class ScreenClass>
void BM_BuildNewbornScreen(benchmark::State& state) {
    engine::HeadlessHost::Options options = benchHostOptions();
    options.assetPaths = {STORK_ASSET_DIR};
    engine::HeadlessHost host(options);
    engine::AutoreleasePool& pool = engine::AutoreleasePool::current();
    ScreenClass::create()->cleanup();  // fills the caches
    pool.drain();
    for (auto _ : state) {
        ScreenClass* screen = ScreenClass::create();
        state.PauseTiming();
        screen->cleanup();  // its build-time actions hold it otherwise
        pool.drain();
        host.audio().clear();  // the treatment's sounds, recorded on every build
        state.ResumeTiming();
    }
}

BENCHMARK_TEMPLATE(BM_BuildNewbornScreen, BabyStichScene)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_BuildNewbornScreen, BabyBathScene2)->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_BuildNewbornScreen, BabyClothScene)->Unit(benchmark::kMicrosecond);

}  // namespace
