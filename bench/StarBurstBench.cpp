// Building the photo screen's star burst: its particle file read, parsed and
// its embedded picture decoded and uploaded, as every build did when the
// screen before had released the picture; and built from the file kept.
#include <benchmark/benchmark.h>

#include "bench/BenchHost.h"
#include "engine/base/Ref.h"
#include "engine/particles/KeptParticleFiles.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/TextureCache.h"

using namespace engine;

namespace {

constexpr const char* kBurst = "particles/rainbow magicals.plist";

void buildBursts(benchmark::State& state, bool kept) {
    HeadlessHost::Options options = benchHostOptions();
    options.assetPaths = {STORK_ASSET_DIR};
    HeadlessHost host(options);
    if (kept) keepParticleFile(kBurst);
    AutoreleasePool& pool = AutoreleasePool::current();
    for (auto _ : state) {
        if (!kept) {
            state.PauseTiming();
            TextureCache::getInstance()->removeAllTextures();
            state.ResumeTiming();
        }
        ParticleSystem* burst = ParticleSystem::create(kBurst);
        benchmark::DoNotOptimize(burst->getTexture());
        state.PauseTiming();
        pool.drain();
        state.ResumeTiming();
    }
    forgetKeptParticleFiles();
}

void BM_StarBurstRead(benchmark::State& state) { buildBursts(state, false); }
void BM_StarBurstKept(benchmark::State& state) { buildBursts(state, true); }

}  // namespace

BENCHMARK(BM_StarBurstRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StarBurstKept)->Unit(benchmark::kMicrosecond);
