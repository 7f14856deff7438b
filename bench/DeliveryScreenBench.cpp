// Building the delivery's screens, each visit's layout on its own, with their
// pictures and sheets already cached: the goal is less than one frame
// (16.7 ms). Tearing the screen down again is left out of the timing.
#include <benchmark/benchmark.h>

#include "bench/BenchHost.h"
#include "engine/base/Ref.h"
#include "screens/delivery/BabyScene.h"
#include "screens/delivery/GermsLayer.h"
#include "screens/delivery/OperationScene1.h"
#include "screens/delivery/SurgeryScene.h"

namespace {

// The route statics as the visit finds them; building a screen moves them on.
void setVisit(int newbornSeen) {
    BabyScene::screen = newbornSeen;
    SurgeryScene::game = newbornSeen;
    SurgeryScene::operation = 1;
}

template <class ScreenClass, int kNewbornSeen>
void BM_BuildDeliveryScreen(benchmark::State& state) {
    engine::HeadlessHost::Options options = benchHostOptions();
    options.assetPaths = {STORK_ASSET_DIR};
    engine::HeadlessHost host(options);
    engine::AutoreleasePool& pool = engine::AutoreleasePool::current();
    setVisit(kNewbornSeen);
    ScreenClass::create()->cleanup();  // fills the caches
    pool.drain();
    for (auto _ : state) {
        state.PauseTiming();
        setVisit(kNewbornSeen);
        state.ResumeTiming();
        ScreenClass* screen = ScreenClass::create();
        state.PauseTiming();
        screen->cleanup();  // its build-time actions hold it otherwise
        pool.drain();
        state.ResumeTiming();
    }
}

BENCHMARK_TEMPLATE(BM_BuildDeliveryScreen, SurgeryScene, 0)
    ->Name("BM_BuildDeliveryScreen/SurgeryScene/first")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_BuildDeliveryScreen, SurgeryScene, 1)
    ->Name("BM_BuildDeliveryScreen/SurgeryScene/second")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_BuildDeliveryScreen, OperationScene1, 0)
    ->Name("BM_BuildDeliveryScreen/OperationScene1")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_BuildDeliveryScreen, BabyScene, 0)
    ->Name("BM_BuildDeliveryScreen/BabyScene/first")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_BuildDeliveryScreen, BabyScene, 1)
    ->Name("BM_BuildDeliveryScreen/BabyScene/second")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_TEMPLATE(BM_BuildDeliveryScreen, GermsLayer, 0)
    ->Name("BM_BuildDeliveryScreen/GermsLayer")
    ->Unit(benchmark::kMicrosecond);

}  // namespace
