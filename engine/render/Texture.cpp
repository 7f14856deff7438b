#include "engine/render/Texture.h"

#include "engine/render/TextureCache.h"

namespace engine {

Texture::Texture(TextureId id, int width, int height, std::string sourcePath)
    : id_(id), width_(width), height_(height), path_(std::move(sourcePath)) {}

Texture::~Texture() {
    if (Renderer* renderer = TextureCache::getInstance()->renderer(); renderer && id_)
        renderer->destroyTexture(id_);
}

}  // namespace engine
