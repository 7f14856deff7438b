// A renderer that keeps what reaches it: every texture's pixels (filled a
// strip at a time or whole) and every quad drawn, in order. Nothing is drawn.
#pragma once

#include <algorithm>
#include <cstddef>
#include <map>
#include <vector>

#include "engine/render/Renderer.h"

namespace test_support {

struct RecordedQuad {
    engine::TextureId texture;
    engine::BlendMode blend;
    engine::QuadVertex vertices[4];
};

// Textures live in a map from id to pixels and quads in a growing list, so a test reads both
// directly. Destroying a texture drops its pixels but leaves the quads that name it.
class RecordingRenderer : public engine::Renderer {
public:
    engine::TextureId createTexture(int width, int height, const uint8_t* rgba) override {
        // Unique in the process, as a real renderer's: one kept from another renderer names nothing here.
        const engine::TextureId id = engine::newTextureId();
        // The pixels are copied, so rgba must hold width * height * 4 bytes but need not outlive
        // the call.
        textures[id] = engine::Image{width, height, std::vector<uint8_t>(rgba, rgba + width * height * 4)};
        return id;
    }
    // Stores zeroed pixels at full size, so fillRows can write any strip in range without growing
    // the buffer.
    engine::TextureId createUnfilledTexture(int width, int height) override {
        const std::vector<uint8_t> blank(static_cast<size_t>(width) * height * 4);
        return createTexture(width, height, blank.data());
    }
    bool fillRows(engine::TextureId id, int firstRow, int rowCount, const uint8_t* rgba) override {
        auto it = textures.find(id);
        // With a height of 10, rows 8 and 9 fit (8 + 2 = 10), while three rows from 8 are refused
        // and nothing is written.
        if (it == textures.end() || firstRow < 0 || firstRow + rowCount > it->second.height) return false;
        const size_t row = static_cast<size_t>(it->second.width) * 4;
        // A texture 4 wide has rows of 16 bytes, so a strip with firstRow 2 starts at byte 32.
        std::copy(rgba, rgba + row * rowCount, it->second.rgba.begin() + static_cast<std::ptrdiff_t>(row * firstRow));
        return true;
    }
    engine::TextureId createTargetTexture(int, int) override { return 0; }
    void destroyTexture(engine::TextureId id) override { textures.erase(id); }
    void setTarget(engine::TextureId) override {}
    void targetSize(int& width, int& height) const override {
        width = 640;
        height = 960;
    }
    void clear(engine::Color4B) override {}
    void setClip(const std::optional<engine::PixelRect>&) override {}
    void drawQuads(engine::TextureId texture, engine::BlendMode blend, const engine::QuadVertex* v,
                   int count) override {
        // count is in quads, not vertices: quad 2 reads v[8] to v[11].
        for (int i = 0; i < count; ++i)
            quads.push_back({texture, blend, {v[4 * i], v[4 * i + 1], v[4 * i + 2], v[4 * i + 3]}});
    }
    std::optional<engine::Image> readRows(int, int) override { return std::nullopt; }
    void present() override {}
    int drawCallsLastFrame() const override { return 0; }

    std::map<engine::TextureId, engine::Image> textures;
    std::vector<RecordedQuad> quads;
};

}  // namespace test_support
