// A Renderer that keeps the batches a frame hands it and draws nothing, so a
// benchmark can replay exactly the engine's quads straight through SDL.
#pragma once

#include <vector>

#include "engine/render/Renderer.h"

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
    std::optional<engine::Image> readPixels() override { return std::nullopt; }
    void present() override {}
    int drawCallsLastFrame() const override { return static_cast<int>(batches_.size()); }

private:
    int width_, height_;
    std::vector<Batch> batches_;
};
