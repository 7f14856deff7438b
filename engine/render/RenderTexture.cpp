/*
 * Wraps a target texture whose storage may come late. init either creates it at once or leaves its
 * id at 0 and hands it to the texture cache; ensureStorage closes that gap before drawing, reading
 * or saving. Drawing goes between pushTarget and popTarget on the current draw context, and
 * drawing_ keeps that pair matched.
 */
#include "engine/render/RenderTexture.h"

#include "engine/base/Log.h"
#include "engine/render/DrawContext.h"
#include "engine/render/PictureReadback.h"
#include "engine/render/TextureCache.h"

namespace engine {

RenderTexture* RenderTexture::create(int width, int height) {
    auto* rt = new RenderTexture();
    if (!rt->init(width, height)) {
        // Not autoreleased yet, so it is deleted directly; target_ is still null, which leaves the
        // destructor nothing to undo.
        delete rt;
        return nullptr;
    }
    rt->autorelease();
    return rt;
}

bool RenderTexture::init(int width, int height) {
    Renderer* renderer = TextureCache::getInstance()->renderer();
    if (!renderer || width <= 0 || height <= 0) {
        log("render texture: no renderer for %d x %d", width, height);
        return false;
    }
    width_ = width;
    height_ = height;
    TextureCache* cache = TextureCache::getInstance();
    if (cache->storageMadeBetweenFrames()) {
        target_ = RefPtr<Texture>::adopt(new Texture(0, width, height, {}));
        cache->makeTargetBetweenFrames(target_.get());
        return true;
    }
    const TextureId target = renderer->createTargetTexture(width, height);
    if (!target) {
        log("render texture: could not create %d x %d", width, height);
        return false;
    }
    target_ = RefPtr<Texture>::adopt(new Texture(target, width, height, {}));
    return true;
}

RenderTexture::~RenderTexture() {
    // Closes an unfinished begin, so that the context does not go on drawing into a target whose
    // owner is gone.
    if (drawing_) end();
    // A target still at id 0 may be waiting in the cache, which was handed a plain pointer, so it
    // is withdrawn before target_ lets go.
    if (target_ && !target_->id()) TextureCache::getInstance()->forgetTarget(target_.get());
}

bool RenderTexture::ensureStorage() {
    if (target_->id()) return true;
    TextureCache* cache = TextureCache::getInstance();
    // Withdrawn first, so that storage made here is not made again between frames.
    cache->forgetTarget(target_.get());
    Renderer* renderer = cache->renderer();
    // A failure leaves the id at 0, so a later call tries again.
    target_->replaceId(renderer ? renderer->createTargetTexture(width_, height_) : 0);
    if (target_->id()) return true;
    log("render texture: could not create %d x %d", width_, height_);
    return false;
}

void RenderTexture::begin() { start(false); }
void RenderTexture::beginWithClear() { start(true); }

void RenderTexture::start(bool clear) {
    DrawContext* context = DrawContext::current();
    // A second begin before end is ignored. When this returns early drawing_ is unchanged, so an
    // end after a failed begin pops nothing.
    if (!context || drawing_ || !ensureStorage()) return;
    context->pushTarget(textureId(), Size(static_cast<float>(width_), static_cast<float>(height_)), clear);
    drawing_ = true;
}

void RenderTexture::end() {
    DrawContext* context = DrawContext::current();
    if (!context || !drawing_) return;
    context->popTarget();
    drawing_ = false;
}

std::optional<Image> RenderTexture::readPixels() {
    DrawContext* context = DrawContext::current();
    if (!context || !ensureStorage()) return std::nullopt;
    // Pushed without clearing, which would wipe the pixels to be read, and popped even when the
    // read fails.
    context->pushTarget(textureId(), Size(static_cast<float>(width_), static_cast<float>(height_)), false);
    std::optional<Image> image = context->renderer()->readPixels();
    context->popTarget();
    return image;
}

bool RenderTexture::saveToFile(const std::string& path) {
    std::optional<Image> image = readPixels();
    if (!image) {
        log("render texture: could not read pixels for \"%s\"", path.c_str());
        return false;
    }
    return savePng(*image, path);  // which logs a failure, naming the file
}

bool RenderTexture::saveToFileInBackground(const std::string& path) {
    if (!ensureStorage()) return false;
    // The readback queue holds its own reference to the target, which can therefore outlive this
    // object.
    return savePictureInStrips(target_, path);
}

}  // namespace engine
