// The build time of one screen: ScreenClass::create() timed, from nothing to
// the laid-out layer, twice over: with every picture and sheet it needs
// already cached, and cold (the texture and sprite-frame caches emptied
// before each build, so every picture is decoded and uploaded again, as when
// a screen is reached after the one before released its pictures). The goal
// is less than one frame (16.7 ms) cached. Tearing the screen down again is
// left out of the timing.
#pragma once

#include <functional>
#include <string>

#include <benchmark/benchmark.h>

#include "bench/BenchHost.h"
#include "engine/base/Ref.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

// Untimed, before every build: the statics the screen reads, which building moves on.
using BeforeEachBuild = std::function<void()>;
// Once, before the first build; false skips the benchmark with why.
using BeforeFirstBuild = std::function<bool(engine::HeadlessHost&, std::string& why)>;

enum class Textures { Cold,
                      Cached };

template <class ScreenClass>
void measureScreenBuild(benchmark::State& state, Textures textures, const BeforeEachBuild& each,
                        const BeforeFirstBuild& once) {
    engine::HeadlessHost::Options options = benchHostOptions();
    options.assetPaths = {STORK_ASSET_DIR};
    engine::HeadlessHost host(options);
    std::string why;
    if (once && !once(host, why)) {
        state.SkipWithError(why.c_str());
        return;
    }
    engine::AutoreleasePool& pool = engine::AutoreleasePool::current();
    if (each) each();
    ScreenClass* first = ScreenClass::create();  // fills the caches
    if (!first) {
        state.SkipWithError("the screen failed to build");
        return;
    }
    first->cleanup();
    pool.drain();
    for (auto _ : state) {
        state.PauseTiming();
        host.clearRecords();  // sounds and log lines of every build would pile up
        if (textures == Textures::Cold) {
            engine::SpriteFrameCache::getInstance()->removeSpriteFrames();
            engine::TextureCache::getInstance()->removeAllTextures();
        }
        if (each) each();
        state.ResumeTiming();
        ScreenClass* screen = ScreenClass::create();
        state.PauseTiming();
        screen->cleanup();  // its build-time actions hold it otherwise
        pool.drain();
        state.ResumeTiming();
    }
}

// Registers BuildScreen/NAME/cold and BuildScreen/NAME/cached.
template <class ScreenClass>
bool addScreenBuild(const std::string& name, BeforeEachBuild each = {}, BeforeFirstBuild once = {}) {
    for (Textures textures : {Textures::Cold, Textures::Cached}) {
        const std::string full = "BuildScreen/" + name + (textures == Textures::Cold ? "/cold" : "/cached");
        benchmark::RegisterBenchmark(full.c_str(), [textures, each, once](benchmark::State& state) {
            measureScreenBuild<ScreenClass>(state, textures, each, once);
        })->Unit(benchmark::kMillisecond);
    }
    return true;
}
