// What uploading one picture costs, on GLES 2 (Mesa's llvmpipe, no display)
// and on SDL's software renderer, at the sizes of the game's pictures: made
// whole, made unfilled (the storage alone), and one strip of rows of the size
// the texture cache uploads a step. GLES work ends in glFinish.
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <GLES2/gl2.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "engine/platform/gles2/Gles2Renderer.h"
#include "engine/platform/gles2/SurfacelessContext.h"
#include "engine/platform/sdl/SdlRenderer.h"

using namespace engine;

namespace {

constexpr int kStripBytes = 64 * 1024;

enum Step { kWhole,
            kUnfilled,
            kStrip };

void upload(benchmark::State& state, Renderer& renderer, const std::function<void()>& finish) {
    const int width = static_cast<int>(state.range(0)), height = width * 3 / 2;
    const auto step = static_cast<Step>(state.range(1));
    const std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4, 200);
    const int stripRows = std::max(1, kStripBytes / (width * 4));
    const TextureId filled = step == kStrip ? renderer.createUnfilledTexture(width, height) : 0;
    int row = 0;
    for (auto _ : state) {
        if (step == kStrip) {
            renderer.fillRows(filled, row, stripRows, &rgba[static_cast<size_t>(row) * width * 4]);
            row = row + 2 * stripRows > height ? 0 : row + stripRows;
        } else {
            const TextureId id = step == kWhole ? renderer.createTexture(width, height, rgba.data())
                                                : renderer.createUnfilledTexture(width, height);
            finish();
            renderer.destroyTexture(id);
        }
        finish();
    }
    if (filled) renderer.destroyTexture(filled);
}

void BM_TextureUploadGles2(benchmark::State& state) {
    std::string why;
    std::unique_ptr<SurfacelessContext> gl = SurfacelessContext::create(64, 64, why);
    if (!gl) {
        state.SkipWithError(("no surfaceless GLES 2 context: " + why).c_str());
        return;
    }
    Gles2Renderer renderer([](int& w, int& h) { w = h = 64; });
    state.SetLabel(gl->rendererName());
    upload(state, renderer, [] { glFinish(); });
}

void BM_TextureUploadSdlSoftware(benchmark::State& state) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    {
        SdlRenderer renderer(SDL_CreateSoftwareRenderer(surface));
        upload(state, renderer, [] {});
    }
    SDL_FreeSurface(surface);
}

// {width (the height is 1.5 times it), step}: the game's screen and its largest pictures.
void pictureSizes(benchmark::internal::Benchmark* b) {
    for (int width : {640, 1280})
        for (Step step : {kWhole, kUnfilled, kStrip}) b->Args({width, step});
    b->ArgNames({"width", "step"})->Unit(benchmark::kMicrosecond);
}

}  // namespace

BENCHMARK(BM_TextureUploadGles2)->Apply(pictureSizes);
BENCHMARK(BM_TextureUploadSdlSoftware)->Apply(pictureSizes);
