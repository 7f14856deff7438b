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
    const std::vector<uint8_t> bytes = FileUtils::getInstance().getDataFromFile(path);
    Texture* texture = nullptr;
    if (const std::optional<ImageSize> size = decodeWhenDrawn_ ? pngSize(bytes) : std::nullopt) {
        texture = Texture::decodedWhenDrawn(size->width, size->height, path);
    } else {
        // Anything but a sound PNG is decoded now, so that a broken file is told at load.
        std::optional<Image> image = decodeImageData(bytes, path);
        if (!image) return nullptr;  // the decoder has logged the file
        const TextureId id = upload(image->width, image->height, image->rgba.data(), name);
        if (!id) return nullptr;
        texture = new Texture(id, image->width, image->height, path);
    }
    textures_[name] = Entry{texture, {}};
    return texture;
}

Texture* TextureCache::addImage(const Image& image, const std::string& key) {
    if (!renderer_) return nullptr;
    removeTextureForKey(key);
    const TextureId id = upload(image.width, image.height, image.rgba.data(), key);
    if (!id) return nullptr;
    auto* texture = new Texture(id, image.width, image.height, {});
    textures_[key] = Entry{texture, image.rgba};
    return texture;
}

TextureId TextureCache::upload(int width, int height, const uint8_t* rgba, const std::string& name) {
    const TextureId id = renderer_->createTexture(width, height, rgba);
    if (!id) log("texture: could not upload \"%s\"", name.c_str());
    return id;
}

TextureId TextureCache::uploadFile(const std::string& path, int width, int height) {
    if (!renderer_) return 0;
    std::optional<Image> image = decodeImageFile(path);
    if (!image) return 0;  // the decoder has logged the file
    if (image->width != width || image->height != height) {
        log("texture: \"%s\" is now %d x %d, not the %d x %d it was", path.c_str(), image->width,
            image->height, width, height);
        return 0;
    }
    return upload(width, height, image->rgba.data(), path);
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
        if (!texture->hasPixels()) continue;  // the new renderer gets them when it draws them
        const int width = texture->pixelsWide(), height = texture->pixelsHigh();
        texture->replaceId(entry.pixels.empty() ? uploadFile(texture->sourcePath(), width, height)
                                                : upload(width, height, entry.pixels.data(), name));
    }
}

}  // namespace engine
