// Layers as large as the screen, stacked as a zoomed screen stacks them, drawn
// with SDL's software renderer onto a window's kind of surface (XRGB): by SDL
// itself, and by the engine's copies straight into the surface, which leave
// out what a later opaque layer covers.
#include <algorithm>
#include <vector>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "engine/platform/sdl/SdlRenderer.h"

using namespace engine;

namespace {

constexpr int kWidth = 640, kHeight = 960;

// Opaque but for a soft edge 24 pixels wide, as the game's layers are.
std::vector<uint8_t> layerPicture() {
    std::vector<uint8_t> rgba(static_cast<size_t>(kWidth) * kHeight * 4);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            uint8_t* p = &rgba[(static_cast<size_t>(y) * kWidth + x) * 4];
            const int edge = std::min(std::min(x, kWidth - 1 - x), std::min(y, kHeight - 1 - y));
            p[0] = static_cast<uint8_t>(x);
            p[1] = static_cast<uint8_t>(y);
            p[2] = static_cast<uint8_t>(x + y);
            p[3] = static_cast<uint8_t>(edge >= 24 ? 255 : edge * 10);
        }
    return rgba;
}

// args: layers, zoom (1: the screen, 2: twice it, past every edge), by the engine (1) or SDL (0).
void BM_SoftwareLayers(benchmark::State& state) {
    const int layers = static_cast<int>(state.range(0));
    const float zoom = static_cast<float>(state.range(1));
    const bool byEngine = state.range(2) != 0;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
    {
        SdlRenderer renderer(SDL_CreateSoftwareRenderer(surface), byEngine ? surface : nullptr);
        const std::vector<uint8_t> pixels = layerPicture();
        std::vector<TextureId> textures;
        for (int i = 0; i < layers; ++i) textures.push_back(renderer.createTexture(kWidth, kHeight, pixels.data()));
        const float w = kWidth * zoom, h = kHeight * zoom;
        for (auto _ : state) {
            renderer.clear({0, 0, 0, 255});
            for (int i = 0; i < layers; ++i) {
                // Each a little apart, as a screen's layers lie.
                const float x = (kWidth - w) / 2 + static_cast<float>(i * 7), y = (kHeight - h) / 2 + static_cast<float>(i * 5);
                const Color4B white{255, 255, 255, 255};
                const QuadVertex quad[4] = {
                    {x, y, 0, 0, white}, {x + w, y, 1, 0, white}, {x + w, y + h, 1, 1, white}, {x, y + h, 0, 1, white}};
                renderer.drawQuads(textures[static_cast<size_t>(i)], BlendMode::Alpha, quad, 1);
            }
            renderer.submit();
            benchmark::DoNotOptimize(surface->pixels);
        }
        for (TextureId texture : textures) renderer.destroyTexture(texture);
    }
    SDL_FreeSurface(surface);
}

}  // namespace

BENCHMARK(BM_SoftwareLayers)
    ->ArgsProduct({{1, 5}, {1, 2}, {0, 1}})
    ->ArgNames({"layers", "zoom", "engine"})
    ->Unit(benchmark::kMillisecond);
