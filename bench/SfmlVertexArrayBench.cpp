// The engine's off-screen sprite frame against the same quads built the way an
// SFML 2.5 program builds them: one sf::Transformable a sprite, every frame its
// parent's transform times its own applied to the four corners, appended to an
// sf::VertexArray. Neither side fills a pixel. The sides do not do the same
// work: the engine keeps each sprite's quad while nothing moves and drops
// quads that miss the target before SDL sees them, where SFML builds every
// vertex each frame (and an SFML program hands them all to the GPU to clip).
// So two more figures: the engine's quads built and handed over with nothing
// culled ("build", into a renderer that only keeps them, on a target wide
// enough to hold them), and "moving" frames where every sprite turns, so that
// both sides work out every transform and vertex again. Frame by frame in
// turn; "ratio" is the engine's frame over SFML's, "build_ratio" its building.
#include <chrono>
#include <cmath>
#include <vector>

#include <SFML/Graphics/Transformable.hpp>
#include <SFML/Graphics/VertexArray.hpp>
#include <benchmark/benchmark.h>

#include "bench/BenchHost.h"
#include "bench/QuadRecorder.h"
#include "bench/ScatteredSprites.h"
#include "engine/platform/headless/HeadlessView.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

using namespace engine;

namespace {

// The engine's sprites in SFML's terms, in target pixels (y down).
class SfmlSprites {
public:
    SfmlSprites(const Node& layer, Size design, Size pixels) {
        const float sx = pixels.width / design.width, sy = pixels.height / design.height;
        parent_.translate(layer.getPositionX() * sx, pixels.height - layer.getPositionY() * sy);
        for (const Node* child : layer.getChildren()) {
            const auto* sprite = static_cast<const Sprite*>(child);
            sf::Transformable& t = sprites_.emplace_back();
            t.setPosition(sprite->getPositionX() * sx, -sprite->getPositionY() * sy);
            t.setRotation(sprite->getRotation());
            t.setScale(sprite->getScaleX() * sx, sprite->getScaleY() * sy);
            const Vec2 anchor = sprite->getAnchorPoint();
            t.setOrigin(anchor.x * kPicture, (1 - anchor.y) * kPicture);
            const Color3B c = sprite->getColor();
            colors_.emplace_back(c.r, c.g, c.b, sprite->getOpacity());
        }
    }

    void turn(float degrees) {
        for (sf::Transformable& t : sprites_) t.setRotation(t.getRotation() + degrees);
    }

    const sf::VertexArray& buildFrame() {
        constexpr float side = kPicture;
        const sf::Vector2f corners[4] = {{0, 0}, {side, 0}, {side, side}, {0, side}};
        vertices_.clear();
        for (size_t i = 0; i < sprites_.size(); ++i) {
            const sf::Transform toTarget = parent_ * sprites_[i].getTransform();
            for (const sf::Vector2f& corner : corners)
                vertices_.append(sf::Vertex(toTarget.transformPoint(corner), colors_[i], corner));
        }
        return vertices_;
    }

private:
    sf::Transform parent_;
    std::vector<sf::Transformable> sprites_;
    std::vector<sf::Color> colors_;
    sf::VertexArray vertices_{sf::Quads};
};

// The comparison means something only if both build the same quads.
bool sameQuads(const std::vector<QuadRecorder::Batch>& batches, const sf::VertexArray& sfml) {
    size_t n = 0;
    for (const QuadRecorder::Batch& batch : batches)
        for (const QuadVertex& v : batch.vertices) {
            if (n >= sfml.getVertexCount()) return false;
            const sf::Vertex& s = sfml[n++];
            const sf::Color c = s.color;
            if (std::abs(v.x - s.position.x) > 0.01f || std::abs(v.y - s.position.y) > 0.01f ||
                std::abs(v.u * kPicture - s.texCoords.x) > 0.001f || std::abs(v.v * kPicture - s.texCoords.y) > 0.001f ||
                v.color.r != c.r || v.color.g != c.g || v.color.b != c.b || v.color.a != c.a)
                return false;
        }
    return n == sfml.getVertexCount();
}

void BM_EngineVsSfml(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const bool moving = state.range(1) != 0;
    HeadlessHost host(benchHostOptions());
    Director* director = Director::getInstance();
    Texture* texture = TextureCache::getInstance()->addImage(discPicture(), "bench-disc");
    const Size design = director->getWinSize(), pixels = host.view().getFrameSize();
    Scene* scene = scatteredSprites(texture, count, design, false);
    director->runWithScene(scene);
    host.frame();

    SfmlSprites sfml(*scene->getChildren().front(), design, pixels);
    SceneRecorder whole(design, pixels, kOffScreenWiden);
    if (!sameQuads(whole.frame(*scene), sfml.buildFrame())) {
        state.SkipWithError("the SFML quads are not the engine's");
        return;
    }

    // A degree a frame; each side turns its own sprites inside its own time.
    const float turn = moving ? 1.0f : 0.0f;
    using Clock = std::chrono::steady_clock;
    Clock::duration engineTime{}, buildTime{}, sfmlTime{};
    for (auto _ : state) {
        const auto start = Clock::now();
        if (moving) turnSprites(*scene, turn);
        director->drawScene();
        const auto drawn = Clock::now();
        if (moving) turnSprites(*scene, turn);
        benchmark::DoNotOptimize(whole.frame(*scene).size());
        const auto built = Clock::now();
        if (moving) sfml.turn(turn);
        benchmark::DoNotOptimize(sfml.buildFrame().getVertexCount());
        const auto end = Clock::now();
        engineTime += drawn - start;
        buildTime += built - drawn;
        sfmlTime += end - built;
    }
    const auto ms = [](Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); };
    const double engineMs = ms(engineTime), buildMs = ms(buildTime), sfmlMs = ms(sfmlTime);
    state.counters["engine_ms"] = benchmark::Counter(engineMs, benchmark::Counter::kAvgIterations);
    state.counters["engine_build_ms"] = benchmark::Counter(buildMs, benchmark::Counter::kAvgIterations);
    state.counters["sfml_ms"] = benchmark::Counter(sfmlMs, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = sfmlMs > 0 ? engineMs / sfmlMs : 0;
    state.counters["build_ratio"] = sfmlMs > 0 ? buildMs / sfmlMs : 0;
}

BENCHMARK(BM_EngineVsSfml)
    ->Name("SpriteDraw/EngineVsSfmlVertexArray")
    ->ArgsProduct({{100, 1000, 10000}, {0, 1}})
    ->ArgNames({"sprites", "moving"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
