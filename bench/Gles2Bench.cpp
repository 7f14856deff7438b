// The same busy frames on GLES 2 (Mesa's llvmpipe, no display) and on SDL's
// software renderer: N blended 48 x 48 quads over a 640 x 960 screen, the
// texture changing every R quads. "drawCalls" is per frame: the batches that
// reached the renderer. GLES frames end in glFinish, so the rasteriser's
// work is counted, as the software renderer's is.
#include <memory>
#include <string>
#include <vector>

#include <GLES2/gl2.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include "engine/platform/gles2/Gles2Renderer.h"
#include "engine/platform/gles2/SurfacelessContext.h"
#include "engine/platform/sdl/SdlRenderer.h"
#include "engine/render/DrawContext.h"

using namespace engine;

namespace {

constexpr int kWidth = 640, kHeight = 960, kQuad = 48;

std::vector<uint8_t> softDisc(uint8_t red) {
    std::vector<uint8_t> rgba(kQuad * kQuad * 4);
    for (int y = 0; y < kQuad; ++y)
        for (int x = 0; x < kQuad; ++x) {
            const int dx = 2 * x - kQuad + 1, dy = 2 * y - kQuad + 1;
            const int d2 = dx * dx + dy * dy, r2 = kQuad * kQuad;
            uint8_t* p = &rgba[(y * kQuad + x) * 4];
            p[0] = red, p[1] = static_cast<uint8_t>(4 * y), p[2] = static_cast<uint8_t>(4 * x);
            p[3] = d2 >= r2 ? 0 : static_cast<uint8_t>(255 - 255 * d2 / r2);
        }
    return rgba;
}

void busyFrame(benchmark::State& state, Renderer& renderer, const std::function<void()>& finish) {
    const int quads = static_cast<int>(state.range(0)), run = static_cast<int>(state.range(1));
    const std::vector<uint8_t> a = softDisc(250), b = softDisc(60);
    const TextureId textures[2] = {renderer.createTexture(kQuad, kQuad, a.data()),
                                   renderer.createTexture(kQuad, kQuad, b.data())};
    DrawContext context(&renderer);
    const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (auto _ : state) {
        context.beginFrame(Size(kWidth, kHeight), {30, 60, 90, 255});
        for (int i = 0; i < quads; ++i) {
            const float x = static_cast<float>((i * 97) % (kWidth - kQuad));
            const float y = static_cast<float>((i * 61) % (kHeight - kQuad));
            const Vec2 corners[4] = {{x, y + kQuad}, {x + kQuad, y + kQuad}, {x + kQuad, y}, {x, y}};
            context.addQuad(textures[(i / run) % 2], BlendMode::Alpha, corners, uv,
                            {255, 255, 255, static_cast<uint8_t>(160 + i % 96)});
        }
        context.endFrame();
        finish();
    }
    state.counters["drawCalls"] = renderer.drawCallsLastFrame();
    for (TextureId id : textures) renderer.destroyTexture(id);
}

void BM_BusyFrameGles2(benchmark::State& state) {
    std::string why;
    std::unique_ptr<SurfacelessContext> gl = SurfacelessContext::create(kWidth, kHeight, why);
    if (!gl) {
        state.SkipWithError(("no surfaceless GLES 2 context: " + why).c_str());
        return;
    }
    Gles2Renderer renderer([](int& w, int& h) { w = kWidth, h = kHeight; });
    state.SetLabel(gl->rendererName());
    busyFrame(state, renderer, [] { glFinish(); });
}

void BM_BusyFrameSdlSoftware(benchmark::State& state) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGBA32);
    {
        SdlRenderer renderer(SDL_CreateSoftwareRenderer(surface));
        busyFrame(state, renderer, [] {});
    }
    SDL_FreeSurface(surface);
}

// {quads, quads a texture run}: one run a frame, then a change every 10 and every quad.
void frameSizes(benchmark::internal::Benchmark* b) {
    for (int quads : {200, 1000})
        for (int run : {quads, 10, 1}) b->Args({quads, run});
    b->ArgNames({"quads", "run"})->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_BusyFrameGles2)->Apply(frameSizes);
BENCHMARK(BM_BusyFrameSdlSoftware)->Apply(frameSizes);
