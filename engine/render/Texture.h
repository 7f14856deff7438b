// A picture uploaded to the renderer. It remembers the file it came from so
// that a lost graphics context can be refilled from disk.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Renderer.h"

namespace engine {

class Texture : public Ref {
public:
    Texture(TextureId id, int width, int height, std::string sourcePath);
    ~Texture() override;

    TextureId id() const { return id_; }
    int pixelsWide() const { return width_; }
    int pixelsHigh() const { return height_; }
    Size contentSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    const std::string& sourcePath() const { return path_; }
    BlendMode blend() const { return blend_; }
    void setBlend(BlendMode blend) { blend_ = blend; }

    // Used by the texture cache when the renderer changes.
    void replaceId(TextureId id) { id_ = id; }

private:
    TextureId id_;
    int width_, height_;
    std::string path_;
    BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace engine
