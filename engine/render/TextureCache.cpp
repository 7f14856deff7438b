#include "engine/render/TextureCache.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/render/ImageRegion.h"
#include "engine/storage/FailureMemo.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/PictureWrites.h"

namespace engine {

namespace {

size_t bytesOf(const Texture& texture) {
    return static_cast<size_t>(texture.pixelsWide()) * static_cast<size_t>(texture.pixelsHigh()) * 4;
}

}  // namespace

TextureCache* TextureCache::getInstance() {
    static TextureCache cache;
    return &cache;
}

Texture* TextureCache::textureForKey(const std::string& name) const {
    auto it = textures_.find(name);
    return it == textures_.end() ? nullptr : it->second.texture;
}

std::vector<std::string> TextureCache::names() const {
    std::vector<std::string> keys;
    for (const auto& [name, entry] : textures_) keys.push_back(name);
    return keys;
}

Texture* TextureCache::addImage(const std::string& name, int largestSide) {
    if (asked_) asked_(name);
    if (Texture* cached = textureForKey(name)) return cached;
    if (!renderer_) return nullptr;
    // A picture still being written, or just written, is at hand in memory.
    if (std::shared_ptr<const Image> saved = savedPicture(name)) return addImage(std::move(saved), name);
    FailureMemo& failures = loadFailures();
    const std::string path = FileUtils::getInstance().resolvePath(name);
    if (path.empty()) {
        if (failures.noteFailure(name)) log("texture: missing picture \"%s\"", name.c_str());
        return nullptr;
    }
    // Told once: every sprite of every visit asks again.
    if (failures.knownToFail(path)) return nullptr;
    Texture* texture = load(path, name, largestSide);
    if (!texture) {
        failures.noteFailure(path);
        return nullptr;
    }
    failures.forget(path);
    failures.forget(name);  // missing before, perhaps
    textures_[name] = Entry{texture, {}};
    return texture;
}

Texture* TextureCache::load(const std::string& path, const std::string& name, int largestSide) {
    if (Texture* uploaded = takeStrips(name, largestSide)) return uploaded;
    if (ahead_) {
        std::optional<Image> ready = ahead_->take(name);
        if (ready && std::max(ready->width, ready->height) <= largestSide) return fromPixels(*ready, path, name);
    }
    const std::vector<uint8_t> bytes = FileUtils::getInstance().getDataFromFile(path);
    const std::optional<ImageHeader> header = readImageHeader(bytes);
    // A whole PNG within the budget waits for its first draw; anything else is
    // decoded now, so that a broken file is told at load.
    if (decodeWhenDrawn_ && header && header->format == ImageFormat::Png && header->endsWhole &&
        header->fitsWithin(largestSide))
        return Texture::decodedWhenDrawn(header->width, header->height, path);
    std::optional<Image> image = decodeImageData(bytes, path, largestSide);
    if (!image) return nullptr;  // the decoder has logged the file
    return fromPixels(*image, path, name);
}

Texture* TextureCache::fromPixels(const Image& image, const std::string& path, const std::string& name) {
    const TextureId id = upload(image.width, image.height, image.rgba.data(), name);
    if (!id) return nullptr;
    auto* texture = new Texture(id, image.width, image.height, path);
    texture->setOpaqueBounds(opaqueBounds(image));
    return texture;
}

void TextureCache::setPreloadBudget(size_t budgetBytes) {
    releaseHeldAhead({});
    dropStrips();
    ahead_ = budgetBytes ? std::make_unique<DecodeAhead>(budgetBytes) : nullptr;
}

void TextureCache::preload(const std::vector<std::string>& names) {
    if (!ahead_ || !renderer_) return;
    releaseHeldAhead(names);
    std::vector<std::string> wanted;
    std::map<std::string, size_t> shown;
    size_t heldBytes = 0;
    bool anyToDecode = false, stripsKept = false;
    for (const std::string& name : names) {
        if (savedPicture(name)) continue;  // in memory already
        // Half uploaded, it is held like one uploaded whole.
        if (strips_ && strips_->name == name && !anyToDecode) {
            heldBytes += strips_->pixels.rgba.size();
            stripsKept = true;
            continue;
        }
        if (auto held = heldAhead_.find(name); held != heldAhead_.end()) {
            // Held past a picture still to decode, it would take that one's
            // room on the budget: it lets go and waits its turn again.
            if (!anyToDecode) {
                heldBytes += bytesOf(*held->second);
                continue;
            }
            held->second->release();
            heldAhead_.erase(held);
        }
        Texture* cached = textureForKey(name);
        // Shown now, it is in memory whatever the budget says: held until its
        // turn tells whether it fits, rather than decoded a second time.
        if (cached && cached->referenceCount() > 1) {
            if (!shown.count(name)) holdAhead(name, cached);
            shown[name] = bytesOf(*cached);
        }
        // One cached now is shown, or goes with the screen left: no decode waits on it.
        anyToDecode = anyToDecode || !cached;
        // A picture cached now goes on the list too: it may belong to the
        // screen being left, and is kept only if its turn comes within the budget.
        if (std::find(wanted.begin(), wanted.end(), name) == wanted.end()) wanted.push_back(name);
    }
    if (!stripsKept) dropStrips();
    ahead_->want(wanted, heldBytes, std::move(shown));
}

void TextureCache::releaseHeldAhead(const std::vector<std::string>& keep) {
    for (auto it = heldAhead_.begin(); it != heldAhead_.end();) {
        if (std::find(keep.begin(), keep.end(), it->first) != keep.end()) {
            ++it;
            continue;
        }
        it->second->release();  // the cache's own reference drops it when nobody shows it
        it = heldAhead_.erase(it);
    }
}

void TextureCache::letGoOfHeldAhead(const std::string& name) {
    auto held = heldAhead_.find(name);
    if (held == heldAhead_.end()) return;
    held->second->release();
    heldAhead_.erase(held);
}

Texture* TextureCache::addImage(const Image& image, const std::string& key) {
    if (!renderer_) return nullptr;
    return addImage(std::make_shared<const Image>(image), key);
}

Texture* TextureCache::addImage(std::shared_ptr<const Image> image, const std::string& key) {
    if (!renderer_ || !image) return nullptr;
    removeTextureForKey(key);
    const TextureId id = upload(image->width, image->height, image->rgba.data(), key);
    if (!id) return nullptr;
    auto* texture = new Texture(id, image->width, image->height, {});
    texture->setOpaqueBounds(opaqueBounds(*image));
    textures_[key] = Entry{texture, std::move(image)};
    return texture;
}

void TextureCache::addTexture(Texture* texture, const std::string& key) {
    removeTextureForKey(key);
    texture->retain();
    textures_[key] = Entry{texture, {}};
}

TextureId TextureCache::upload(int width, int height, const uint8_t* rgba, const std::string& name) {
    const TextureId id = renderer_->createTexture(width, height, rgba);
    if (!id) log("texture: could not upload \"%s\"", name.c_str());
    return id;
}

TextureId TextureCache::uploadFile(const std::string& path, int width, int height, Rect* opaqueBounds) {
    if (!renderer_ || loadFailures().knownToFail(path)) return 0;
    // It was width x height when loaded; a file grown since is not decoded.
    std::optional<Image> image = ahead_ ? ahead_->take(path) : std::nullopt;
    if (!image) image = decodeImageFile(path, std::max(width, height));
    if (!image) {
        loadFailures().noteFailure(path);  // the decoder has logged the file
        return 0;
    }
    if (image->width != width || image->height != height) {
        log("texture: \"%s\" is now %d x %d, not the %d x %d it was", path.c_str(), image->width,
            image->height, width, height);
        return 0;
    }
    if (opaqueBounds) *opaqueBounds = engine::opaqueBounds(*image);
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

uint64_t TextureCache::nextSerial() {
    static uint64_t serial = 0;
    return ++serial;
}

void TextureCache::markUnusedTextures() {
    unused_.clear();
    for (const auto& [name, entry] : textures_)
        if (entry.texture->referenceCount() == 1) unused_.emplace_back(name, entry.serial);
}

void TextureCache::sweepUnusedTextures(double budgetMicros) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    while (!unused_.empty()) {
        const auto [name, serial] = std::move(unused_.front());
        unused_.pop_front();
        auto it = textures_.find(name);
        // Asked for again, or dropped and cached anew, since it was marked: kept.
        if (it == textures_.end() || it->second.serial != serial || it->second.texture->referenceCount() != 1)
            continue;
        it->second.texture->release();
        textures_.erase(it);
        if (std::chrono::duration<double, std::micro>(Clock::now() - start).count() >= budgetMicros) return;
    }
}

void TextureCache::removeTextureForKey(const std::string& name) {
    if (strips_ && strips_->name == name) dropStrips();
    letGoOfHeldAhead(name);
    auto it = textures_.find(name);
    if (it == textures_.end()) return;
    it->second.texture->release();
    textures_.erase(it);
}

void TextureCache::removeAllTextures() {
    releaseHeldAhead({});
    dropStrips();
    unused_.clear();
    auto old = std::move(textures_);
    textures_.clear();
    for (auto& [name, entry] : old) entry.texture->release();
}

void TextureCache::reloadAllTextures() {
    if (!renderer_) return;
    restartStrips();
    for (auto& [name, entry] : textures_) {
        Texture* texture = entry.texture;
        if (!texture->hasPixels()) continue;  // the new renderer gets them when it draws them
        const int width = texture->pixelsWide(), height = texture->pixelsHigh();
        texture->replaceId(entry.pixels ? upload(width, height, entry.pixels->rgba.data(), name)
                                        : uploadFile(texture->sourcePath(), width, height));
    }
}

}  // namespace engine
