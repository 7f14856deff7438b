// Drawing N sprites through the engine against the very same quads sent
// straight to SDL_RenderGeometry on the same software renderer, frame by frame
// in turn. "ratio" is engine time over raw time; the target is at most 1.15.
// On screen, SDL's software rasteriser sets the pace. Off screen (the same
// scene moved right of the window) it has nothing to fill, which leaves the
// CPU work of building and submitting the quads, the part a GPU renderer
// would not take off the CPU. There the engine drops quads that miss the
// target before SDL sees them, while the raw side still hands SDL every quad
// to clip: off screen the ratio is what that culling saves, not like for like.
#include <algorithm>
#include <chrono>

#include <benchmark/benchmark.h>

#include "bench/BenchHost.h"
#include "bench/QuadRecorder.h"
#include "bench/ScatteredSprites.h"
#include "engine/platform/headless/HeadlessView.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

// The engine's batches of one frame, turned into SDL vertices once and then
// drawn with nothing but SDL calls: clear, one SDL_RenderGeometry a batch, present.
class RawQuads {
public:
    RawQuads(SDL_Renderer* sdl, const Image& picture, const std::vector<QuadRecorder::Batch>& batches) : sdl_(sdl) {
        texture_ = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, picture.width,
                                     picture.height);
        SDL_UpdateTexture(texture_, nullptr, picture.rgba.data(), picture.width * 4);
        size_t mostQuads = 0;
        for (const QuadRecorder::Batch& batch : batches) {
            std::vector<SDL_Vertex>& out = batches_.emplace_back();
            for (const QuadVertex& v : batch.vertices)
                out.push_back(SDL_Vertex{{v.x, v.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.u, v.v}});
            mostQuads = std::max(mostQuads, batch.vertices.size() / 4);
        }
        for (size_t q = 0; q < mostQuads; ++q) {
            const int b = static_cast<int>(q * 4);
            indices_.insert(indices_.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
        }
    }
    ~RawQuads() { SDL_DestroyTexture(texture_); }
    RawQuads(const RawQuads&) = delete;
    RawQuads& operator=(const RawQuads&) = delete;

    void drawFrame() {
        SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
        SDL_RenderClear(sdl_);
        for (const std::vector<SDL_Vertex>& vertices : batches_) {
            SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
            const int count = static_cast<int>(vertices.size());
            SDL_RenderGeometry(sdl_, texture_, vertices.data(), count, indices_.data(), count / 4 * 6);
        }
        SDL_RenderPresent(sdl_);
    }
    int drawCalls() const { return static_cast<int>(batches_.size()); }

private:
    SDL_Renderer* sdl_;
    SDL_Texture* texture_ = nullptr;
    std::vector<std::vector<SDL_Vertex>> batches_;
    std::vector<int> indices_;
};

void BM_SpriteDraw(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const bool onScreen = state.range(1) != 0;
    HeadlessHost host(benchHostOptions());
    Director* director = Director::getInstance();
    const Image picture = discPicture();
    Texture* texture = TextureCache::getInstance()->addImage(picture, "bench-disc");
    Scene* scene = scatteredSprites(texture, count, director->getWinSize(), onScreen);
    director->runWithScene(scene);
    host.frame();

    // Every quad of the scene, culled or not.
    SceneRecorder recorder(director->getWinSize(), host.view().getFrameSize(), kOffScreenWiden);
    const std::vector<QuadRecorder::Batch> batches = recorder.frame(*scene);
    for (const QuadRecorder::Batch& batch : batches)
        if (batch.texture != texture->id() || batch.blend != BlendMode::Alpha) {
            state.SkipWithError("the scene drew something other than the one picture");
            return;
        }
    auto* renderer = static_cast<SdlRenderer*>(host.view().renderer());
    RawQuads raw(renderer->sdl(), picture, batches);

    // The comparison means something only if both ways make the same picture.
    director->drawScene();
    const std::optional<Image> engineFrame = renderer->readPixels();
    raw.drawFrame();
    const std::optional<Image> rawFrame = renderer->readPixels();
    if (!engineFrame || !rawFrame || engineFrame->rgba != rawFrame->rgba) {
        state.SkipWithError("the raw quads do not draw the engine's picture");
        return;
    }

    using Clock = std::chrono::steady_clock;
    Clock::duration engineTime{}, rawTime{};
    for (auto _ : state) {
        const auto start = Clock::now();
        director->drawScene();
        const auto middle = Clock::now();
        raw.drawFrame();
        const auto end = Clock::now();
        engineTime += middle - start;
        rawTime += end - middle;
    }
    const double engineMs = std::chrono::duration<double, std::milli>(engineTime).count();
    const double rawMs = std::chrono::duration<double, std::milli>(rawTime).count();
    state.counters["engine_ms"] = benchmark::Counter(engineMs, benchmark::Counter::kAvgIterations);
    state.counters["raw_ms"] = benchmark::Counter(rawMs, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = rawMs > 0 ? engineMs / rawMs : 0;
    state.counters["engine_calls"] = renderer->drawCallsLastFrame();
    state.counters["raw_calls"] = raw.drawCalls();
}

BENCHMARK(BM_SpriteDraw)
    ->Name("SpriteDraw/EngineVsRaw")
    ->ArgsProduct({{100, 1000, 10000}, {1, 0}})
    ->ArgNames({"sprites", "on_screen"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
