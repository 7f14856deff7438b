// A Renderer that keeps the batches a frame hands it and draws nothing, so a
// benchmark can replay exactly the engine's quads straight through SDL, and
// a scene drawn into one.
#pragma once

#include <vector>

#include "engine/render/DrawContext.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Node.h"

class QuadRecorder : public engine::Renderer {
public:
    struct Batch {
        engine::TextureId texture;
        engine::BlendMode blend;
        std::vector<engine::QuadVertex> vertices;
    };

    QuadRecorder(int width, int height) : width_(width), height_(height) {}
    const std::vector<Batch>& batches() const { return batches_; }

    engine::TextureId createTexture(int, int, const uint8_t*) override { return 0; }
    engine::TextureId createUnfilledTexture(int, int) override { return 0; }
    bool fillRows(engine::TextureId, int, int, const uint8_t*) override { return false; }
    engine::TextureId createTargetTexture(int, int) override { return 0; }
    void destroyTexture(engine::TextureId) override {}
    void setTarget(engine::TextureId) override {}
    void targetSize(int& width, int& height) const override {
        width = width_;
        height = height_;
    }
    void clear(engine::Color4B) override { batches_.clear(); }
    void setClip(const std::optional<engine::PixelRect>&) override {}
    void drawQuads(engine::TextureId texture, engine::BlendMode blend, const engine::QuadVertex* vertices,
                   int quadCount) override {
        batches_.push_back(Batch{texture, blend, {vertices, vertices + quadCount * 4}});
    }
    std::optional<engine::Image> readRows(int, int) override { return std::nullopt; }
    void present() override {}
    int drawCallsLastFrame() const override { return static_cast<int>(batches_.size()); }

private:
    int width_, height_;
    std::vector<Batch> batches_;
};

// Frames of a scene as the renderer is handed them, on a target `widen` times
// the screen's width at the screen's scale: wide enough, a scene placed beside
// the screen is recorded whole rather than culled.
class SceneRecorder {
public:
    SceneRecorder(engine::Size design, engine::Size pixels, float widen = 1)
        : recorder_(static_cast<int>(pixels.width * widen), static_cast<int>(pixels.height)),
          design_(design.width * widen, design.height) {}

    const std::vector<QuadRecorder::Batch>& frame(engine::Node& scene) {
        context_.beginFrame(design_, engine::Color4B{0, 0, 0, 255});
        scene.visit(context_, engine::AffineTransform::identity());
        context_.endFrame();
        return recorder_.batches();
    }

private:
    QuadRecorder recorder_;
    engine::DrawContext context_{&recorder_};
    engine::Size design_;
};
