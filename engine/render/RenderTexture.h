// An RGBA texture that nodes can be drawn into, then saved as a PNG with its
// alpha channel. It starts fully transparent. One point is one pixel.
//
//   rt->begin(); scene->visit(); rt->end(); rt->saveToFile(path);
#pragma once

#include <optional>
#include <string>

#include "engine/base/Ref.h"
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
    // The same, encoded and written on a worker (PictureWrites.h): false only
    // when the pixels cannot be read; a failed write is logged later.
    bool saveToFileInBackground(const std::string& path);

    TextureId textureId() const { return target_; }
    int pixelsWide() const { return width_; }
    int pixelsHigh() const { return height_; }

private:
    RenderTexture() = default;
    bool init(int width, int height);
    void start(bool clear);

    TextureId target_ = 0;
    int width_ = 0, height_ = 0;
    bool drawing_ = false;
};

}  // namespace engine
