#include "engine/render/TextureCache.h"

#include "engine/base/Log.h"
#include "engine/storage/FileUtils.h"

namespace engine {

TextureCache* TextureCache::getInstance() {
    static TextureCache cache;
    return &cache;
}

Texture* TextureCache::textureForKey(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second.texture;
}

Texture* TextureCache::addImage(const std::string& name) {
    if (Texture* cached = textureForKey(name)) return cached;
    if (!renderer_) return nullptr;
    const std::string path = FileUtils::getInstance().resolvePath(name);
    if (path.empty()) {
        log("texture: missing picture \"%s\"", name.c_str());
        return nullptr;
    }
    std::optional<Image> image = decodeImageFile(path);
    if (!image) return nullptr;  // the decoder has logged the file
    const TextureId id = renderer_->createTexture(image->width, image->height, image->rgba.data());
    if (!id) {
        log("texture: could not upload \"%s\"", name.c_str());
        return nullptr;
    }
    auto* texture = new Texture(id, image->width, image->height, path);
    textures_[name] = Entry{texture, {}};
    return texture;
}

Texture* TextureCache::addImage(const Image& image, const std::string& key) {
    if (!renderer_) return nullptr;
    removeTextureForKey(key);
    const TextureId id = renderer_->createTexture(image.width, image.height, image.rgba.data());
    if (!id) {
        log("texture: could not upload \"%s\"", key.c_str());
        return nullptr;
    }
    auto* texture = new Texture(id, image.width, image.height, {});
    textures_[key] = Entry{texture, image.rgba};
    return texture;
}

void TextureCache::removeUnusedTextures() {
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.texture->referenceCount() == 1) {
            it->second.texture->release();
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& name) {
    auto it = textures_.find(name);
    if (it == textures_.end()) return;
    it->second.texture->release();
    textures_.erase(it);
}

void TextureCache::removeAllTextures() {
    auto old = std::move(textures_);
    textures_.clear();
    for (auto& [name, entry] : old) entry.texture->release();
}

void TextureCache::reloadAllTextures() {
    if (!renderer_) return;
    for (auto& [name, entry] : textures_) {
        Texture* texture = entry.texture;
        TextureId id = 0;
        if (!entry.pixels.empty()) {
            id = renderer_->createTexture(texture->pixelsWide(), texture->pixelsHigh(), entry.pixels.data());
        } else if (std::optional<Image> image = decodeImageFile(texture->sourcePath())) {
            if (image->width == texture->pixelsWide() && image->height == texture->pixelsHigh())
                id = renderer_->createTexture(image->width, image->height, image->rgba.data());
        }
        if (!id) log("texture: could not reload \"%s\"", name.c_str());
        texture->replaceId(id);
    }
}

}  // namespace engine
