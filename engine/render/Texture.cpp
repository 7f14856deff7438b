#include "engine/render/Texture.h"

#include "engine/render/TextureCache.h"

namespace engine {

Texture::Texture(TextureId id, int width, int height, std::string sourcePath)
    : id_(id),
      width_(width),
      height_(height),
      path_(std::move(sourcePath)),
      opaque_(0, 0, static_cast<float>(width), static_cast<float>(height)) {}

Texture* Texture::decodedWhenDrawn(int width, int height, std::string sourcePath) {
    auto* texture = new Texture(0, width, height, std::move(sourcePath));
    texture->waitingForPixels_ = true;
    return texture;
}

Texture::~Texture() {
    if (Renderer* renderer = TextureCache::getInstance()->renderer(); renderer && id_)
        renderer->destroyTexture(id_);
}

void Texture::uploadPixels() const {
    TextureCache* cache = TextureCache::getInstance();
    if (!cache->renderer()) return;  // tried again once there is one
    // Once only: a file that fails now fails with one log line, not one a frame.
    waitingForPixels_ = false;
    id_ = cache->uploadFile(path_, width_, height_, &opaque_);
}

}  // namespace engine
