// Tearing down a running scene of N sprites, each with an action running, the
// way the director does at a screen change: the scene leaves, its nodes'
// actions are stopped and everything is released. Only those three steps are
// timed (not the tick of the frame they happen in); per_node is the figure to
// watch, and it should stay flat: at 100,000 nodes at most 1.5 times what it
// is at 1,000.
#include <chrono>

#include <benchmark/benchmark.h>

#include "bench/BenchHost.h"
#include "bench/BusyScene.h"
#include "engine/actions/Tweens.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

Action* longMove(int) { return MoveBy::create(1e6f, Vec2(1, 0)); }

void BM_TearDown(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    HeadlessHost host(benchHostOptions());
    using Clock = std::chrono::steady_clock;
    for (auto _ : state) {
        Scene* scene = busyScene(count, longMove);
        scene->retain();
        scene->onEnter();
        host.frame();  // every action has stepped once; the pool no longer holds the nodes
        const auto start = Clock::now();
        scene->onExit();
        scene->cleanup();
        scene->release();
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    }
    state.counters["per_node"] =
        benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_TearDown)->Name("TearDown")->Arg(1000)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
