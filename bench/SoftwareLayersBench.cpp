// Layers as large as the screen, stacked as a zoomed screen stacks them, drawn
// with SDL's software renderer onto a window's kind of surface (XRGB): by SDL
// itself, and by the engine's copies straight into the surface, which leave
// out what a later opaque layer covers; a mirrored layer, small pictures
// turned and added as a star burst's particles are, and the photo screen's
// backdrop and photo, the photo from a render target too, the same two ways.
#include <algorithm>
#include <cmath>
#include <vector>

#include <SDL.h>
#include <benchmark/benchmark.h>

#include "engine/platform/sdl/SdlRenderer.h"

using namespace engine;

namespace {

constexpr int kWidth = 640, kHeight = 960;

// Opaque but for a soft edge 24 pixels wide, as the game's layers are.
std::vector<uint8_t> layerPicture(int width = kWidth, int height = kHeight) {
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
            const int edge = std::min(std::min(x, width - 1 - x), std::min(y, height - 1 - y));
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

// Frames of one picture's quads, drawn with blend: by the engine (1) or SDL (0).
void drawFrames(benchmark::State& state, bool byEngine, int width, int height, const std::vector<uint8_t>& picture,
                BlendMode blend, const std::vector<QuadVertex>& quads) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
    {
        SdlRenderer renderer(SDL_CreateSoftwareRenderer(surface), byEngine ? surface : nullptr);
        const TextureId texture = renderer.createTexture(width, height, picture.data());
        for (auto _ : state) {
            renderer.clear({0, 0, 0, 255});
            renderer.drawQuads(texture, blend, quads.data(), static_cast<int>(quads.size() / 4));
            renderer.submit();
            benchmark::DoNotOptimize(surface->pixels);
        }
        renderer.destroyTexture(texture);
    }
    SDL_FreeSurface(surface);
}

// args: zoom (1: the screen, 2: twice it, past every edge), by the engine (1) or SDL (0).
void BM_SoftwareMirroredLayer(benchmark::State& state) {
    const float zoom = static_cast<float>(state.range(0));
    const float w = kWidth * zoom, h = kHeight * zoom, x = (kWidth - w) / 2, y = (kHeight - h) / 2;
    const Color4B white{255, 255, 255, 255};
    drawFrames(state, state.range(1) != 0, kWidth, kHeight, layerPicture(), BlendMode::Alpha,
               {{x, y, 1, 0, white}, {x + w, y, 0, 0, white}, {x + w, y + h, 0, 1, white}, {x, y + h, 1, 1, white}});
}

// A faded layer as large as the screen, 1:1 or scaled 1.5 times inside it (as
// the germs fade their pictures); args: scaled, by the engine (1) or SDL (0).
void BM_SoftwareFadedLayer(benchmark::State& state) {
    const int w = state.range(0) ? kWidth * 2 / 3 : kWidth, h = state.range(0) ? kHeight * 2 / 3 : kHeight;
    const Color4B faded{255, 255, 255, 145};
    drawFrames(state, state.range(1) != 0, w, h, layerPicture(w, h), BlendMode::Alpha,
               {{0, 0, 0, 0, faded}, {kWidth, 0, 1, 0, faded}, {kWidth, kHeight, 1, 1, faded}, {0, kHeight, 0, 1, faded}});
}

// args: particles (64 x 64, each turned and shrunk a little more), by the engine (1) or SDL (0).
void BM_SoftwareTurnedParticles(benchmark::State& state) {
    constexpr int kSide = 64;
    std::vector<uint8_t> star(kSide * kSide * 4);
    for (int i = 0; i < kSide * kSide; ++i) {
        const int dx = i % kSide - kSide / 2, dy = i / kSide - kSide / 2;
        const int fade = 255 - std::min(255, (dx * dx + dy * dy) / 4);
        star[static_cast<size_t>(i) * 4 + 0] = 255;
        star[static_cast<size_t>(i) * 4 + 1] = static_cast<uint8_t>(200 + dx);
        star[static_cast<size_t>(i) * 4 + 2] = static_cast<uint8_t>(120 + dy);
        star[static_cast<size_t>(i) * 4 + 3] = static_cast<uint8_t>(fade);
    }
    std::vector<QuadVertex> quads;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        const float angle = static_cast<float>(i) * 0.37f, size = 20.0f + static_cast<float>(i % 40);
        const float cx = 200.0f + static_cast<float>(i * 7 % 240), cy = 350.0f + static_cast<float>(i * 13 % 260);
        const float c = std::cos(angle) * size / 2, s = std::sin(angle) * size / 2;
        const Color4B tint{255, 230, 180, static_cast<uint8_t>(120 + i % 120)};
        quads.push_back({cx - c + s, cy - s - c, 0, 0, tint});
        quads.push_back({cx + c + s, cy + s - c, 1, 0, tint});
        quads.push_back({cx + c - s, cy + s + c, 1, 1, tint});
        quads.push_back({cx - c - s, cy - s + c, 0, 1, tint});
    }
    drawFrames(state, state.range(1) != 0, kSide, kSide, star, BlendMode::Additive, quads);
}

// A dressed pair as the photo holds it: clear but for an oval in the middle,
// opaque inside a soft edge.
std::vector<uint8_t> photoPicture() {
    std::vector<uint8_t> rgba(static_cast<size_t>(kWidth) * kHeight * 4);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            uint8_t* p = &rgba[(static_cast<size_t>(y) * kWidth + x) * 4];
            const float dx = static_cast<float>(x - kWidth / 2) / (kWidth * 0.3f);
            const float dy = static_cast<float>(y - kHeight / 2) / (kHeight * 0.4f);
            const float inside = (1.0f - (dx * dx + dy * dy)) * 12.0f;
            p[0] = static_cast<uint8_t>(x);
            p[1] = static_cast<uint8_t>(y);
            p[2] = static_cast<uint8_t>(x + y);
            p[3] = static_cast<uint8_t>(std::clamp(inside, 0.0f, 1.0f) * 255.0f);
        }
    return rgba;
}

// The photo screen's two layers: an opaque backdrop, then the photo from the
// render target it was drawn into (once, before the frames); the photo alone
// also from a picture of the same pixels. args: from the target (1) or a
// picture (0), by the engine (1) or SDL (0).
void BM_SoftwarePhotoLayers(benchmark::State& state) {
    const bool fromTarget = state.range(0) != 0, byEngine = state.range(1) != 0;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
    {
        SdlRenderer renderer(SDL_CreateSoftwareRenderer(surface), byEngine ? surface : nullptr);
        const TextureId backdrop = renderer.createTexture(kWidth, kHeight, layerPicture().data());
        const TextureId picture = renderer.createTexture(kWidth, kHeight, photoPicture().data());
        const Color4B white{255, 255, 255, 255};
        const QuadVertex whole[4] = {
            {0, 0, 0, 0, white}, {kWidth, 0, 1, 0, white}, {kWidth, kHeight, 1, 1, white}, {0, kHeight, 0, 1, white}};
        TextureId photo = picture;
        if (fromTarget) {
            photo = renderer.createTargetTexture(kWidth, kHeight);
            renderer.setTarget(photo);
            renderer.drawQuads(picture, BlendMode::Alpha, whole, 1);
            renderer.setTarget(0);
        }
        for (auto _ : state) {
            renderer.drawQuads(backdrop, BlendMode::Alpha, whole, 1);
            renderer.drawQuads(photo, BlendMode::Alpha, whole, 1);
            renderer.submit();
            benchmark::DoNotOptimize(surface->pixels);
        }
        if (photo != picture) renderer.destroyTexture(photo);
        renderer.destroyTexture(picture);
        renderer.destroyTexture(backdrop);
    }
    SDL_FreeSurface(surface);
}

}  // namespace

BENCHMARK(BM_SoftwarePhotoLayers)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"target", "engine"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoftwareMirroredLayer)
    ->ArgsProduct({{1, 2}, {0, 1}})
    ->ArgNames({"zoom", "engine"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoftwareFadedLayer)->ArgsProduct({{0, 1}, {0, 1}})->ArgNames({"scaled", "engine"})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoftwareTurnedParticles)
    ->ArgsProduct({{140}, {0, 1}})
    ->ArgNames({"particles", "engine"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoftwareLayers)
    ->ArgsProduct({{1, 5}, {1, 2}, {0, 1}})
    ->ArgNames({"layers", "zoom", "engine"})
    ->Unit(benchmark::kMillisecond);
