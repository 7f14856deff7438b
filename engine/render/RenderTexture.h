// An RGBA texture that nodes can be drawn into, then saved as a PNG with its
// alpha channel. It starts fully transparent. One point is one pixel.
//
//   rt->begin(); scene->visit(); rt->end(); rt->saveToFile(path);
#pragma once

#include <optional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/base/RefPtr.h"
#include "engine/render/Texture.h"

namespace engine {

class RenderTexture : public Ref {
public:
    static RenderTexture* create(int width, int height);
    ~RenderTexture() override;

    void begin();
    // The same, with every pixel made transparent first.
    void beginWithClear();
    void end();
    // The pixels drawn so far.
    std::optional<Image> readPixels();
    // PNG with alpha; false (and one log line) when it could not be written.
    bool saveToFile(const std::string& path);
    // The same, read back over the next frames and encoded and written on a
    // worker (PictureReadback.h): false only when pixels read at once could
    // not be read; a later failure is logged. Draw no more into it meanwhile:
    // it is the picture to show until then.
    bool saveToFileInBackground(const std::string& path);

    // Where the host makes textures' storage between frames, a new target's
    // is made there too, or at its first use if that comes first. Makes it
    // now if need be; false (and one log line) when it cannot be made.
    bool ensureStorage();

    // 0 until its storage is made.
    TextureId textureId() const { return target_ ? target_->id() : 0; }
    int pixelsWide() const { return width_; }
    int pixelsHigh() const { return height_; }

private:
    RenderTexture() = default;
    bool init(int width, int height);
    void start(bool clear);

    RefPtr<Texture> target_;
    int width_ = 0, height_ = 0;
    bool drawing_ = false;
};

}  // namespace engine
