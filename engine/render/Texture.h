// A picture uploaded to the renderer. It remembers the file it came from so
// that a lost graphics context can be refilled from disk, and so that a
// picture loaded in a run that never draws is only decoded if it is drawn.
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

    // A picture of the file at sourcePath, of the size its header gives,
    // decoded and uploaded when its id is first asked for.
    static Texture* decodedWhenDrawn(int width, int height, std::string sourcePath);

    // 0 when the picture could not be made.
    TextureId id() const {
        if (waitingForPixels_) uploadPixels();
        return id_;
    }
    bool hasPixels() const { return !waitingForPixels_; }
    int pixelsWide() const { return width_; }
    int pixelsHigh() const { return height_; }
    Size contentSize() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    const std::string& sourcePath() const { return path_; }
    // The part of the picture whose pixels draw, in pixels with the origin
    // lower left; the whole picture until its pixels have been decoded.
    Rect opaqueBounds() const {
        if (waitingForPixels_) uploadPixels();
        return opaque_;
    }
    BlendMode blend() const { return blend_; }
    void setBlend(BlendMode blend) { blend_ = blend; }

    // Used by the texture cache when the renderer changes.
    void replaceId(TextureId id) { id_ = id; }
    // Used by the texture cache once it has the pixels.
    void setOpaqueBounds(const Rect& bounds) { opaque_ = bounds; }

private:
    void uploadPixels() const;

    mutable TextureId id_;
    mutable bool waitingForPixels_ = false;
    int width_, height_;
    std::string path_;
    mutable Rect opaque_;
    BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace engine
