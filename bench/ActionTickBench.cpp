// One scheduler tick of N running actions, each on its own sprite in the
// running scene. Only the tick is timed; per_action (seconds per action
// per tick) is the figure to watch; the target is at most 50 ns at N = 10,000.
#include <benchmark/benchmark.h>

#include "bench/BenchHost.h"
#include "bench/BusyScene.h"
#include "engine/actions/Composites.h"
#include "engine/actions/Tweens.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {

// Long enough that no action ends while it is being measured.
constexpr float kForever = 1e7f;

Action* longMove(int i) { return MoveTo::create(kForever, Vec2(static_cast<float>(i % 640), 960)); }

Action* backAndForth(int) {
    return RepeatForever::create(
        Sequence::create({MoveBy::create(0.5f, Vec2(40, 0)), MoveBy::create(0.5f, Vec2(-40, 0))}));
}

template <Action* (*makeAction)(int)>
void BM_ActionTick(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    HeadlessHost host(benchHostOptions());
    Scene* scene = busyScene(count, makeAction);
    Director* director = Director::getInstance();
    director->runWithScene(scene);
    host.frames(2);  // the scene enters, then every action has had its first step

    Scheduler& scheduler = director->getScheduler();
    const float dt = static_cast<float>(director->getAnimationInterval());
    for (auto _ : state) scheduler.update(dt);

    state.SetItemsProcessed(state.iterations() * count);
    state.counters["per_action"] =
        benchmark::Counter(count, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_ActionTick<longMove>)->Name("ActionTick/MoveTo")->RangeMultiplier(10)->Range(100, 100000);
BENCHMARK(BM_ActionTick<backAndForth>)
    ->Name("ActionTick/RepeatForeverSequence")
    ->RangeMultiplier(10)
    ->Range(100, 100000);

}  // namespace
