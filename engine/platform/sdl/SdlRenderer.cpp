#include "engine/platform/sdl/SdlRenderer.h"

#include "engine/base/Log.h"
#include "engine/platform/sdl/TargetRelease.h"

namespace engine {

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SDL_Surface* screen) : renderer_(renderer) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) {
        croppedCopy_ = std::make_unique<SoftwareCroppedCopy>(renderer_, screen);
        screenCopies_ = std::make_unique<SoftwareScreenCopies>(renderer_, *croppedCopy_);
        triangles_ = std::make_unique<SoftwareTriangles>(renderer_, *croppedCopy_);
        readableTargets_ = std::make_unique<ReadableTargets>(renderer_);
    } else {
        warmUp();
        keepSpareTextures(kSpareTextureBytes);
    }
}

void SdlRenderer::keepSpareTextures(size_t budgetBytes) {
    spares_ = budgetBytes ? std::make_unique<SpareTextures>(renderer_, budgetBytes) : nullptr;
}

void SdlRenderer::warmUp() {
    // A GL driver without a GPU (llvmpipe) compiles a shader for each kind of
    // drawing the first time it is drawn, 3 to 8 ms each: done here, at start,
    // not in the first frames. A picture's kind depends on which of its sides are
    // powers of two (most are neither, a few one of them). The screen is cleared by the first frame.
    const std::vector<uint8_t> white(3 * 3 * 4, 255);
    const TextureId textures[] = {0, createTexture(1, 1, white.data()), createTexture(3, 3, white.data()),
                                  createTexture(1, 3, white.data()), createTexture(3, 1, white.data())};
    const Color4B color{255, 255, 255, 255};
    const QuadVertex quad[4] = {{0, 0, 0, 0, color}, {2, 0, 1, 0, color}, {2, 2, 1, 1, color}, {0, 2, 0, 1, color}};
    for (BlendMode blend : {BlendMode::Alpha, BlendMode::Additive})
        for (TextureId texture : textures) drawQuads(texture, blend, quad, 1);
    // Drawn into a target, a picture is of another kind again: the photo's first
    // tap compiled it (0.7 ms from the shader cache on disk, far more without).
    const TextureId target = createTargetTexture(3, 3);
    setTarget(target);
    drawQuads(textures[2], BlendMode::Alpha, quad, 1);
    setTarget(0);
    clear({0, 0, 0, 255});
    submit();
    destroyTexture(target);
    for (TextureId texture : textures) destroyTexture(texture);
    drawCalls_ = 0;
}

SdlRenderer::~SdlRenderer() {
    triangles_.reset();
    screenCopies_.reset();
    readableTargets_.reset();
    croppedCopy_.reset();
    spares_.reset();
    for (auto& [id, texture] : textures_) SDL_DestroyTexture(texture);
    if (renderer_) SDL_DestroyRenderer(renderer_);
}

SDL_Texture* SdlRenderer::find(TextureId id) const {
    auto it = textures_.find(id);
    return it == textures_.end() ? nullptr : it->second;
}

TextureId SdlRenderer::keep(SDL_Texture* texture) {
    const TextureId id = newTextureId();
    textures_[id] = texture;
    return id;
}

TextureId SdlRenderer::createTexture(int width, int height, const uint8_t* rgba) {
    const TextureId id = createUnfilledTexture(width, height);
    // A texture made again from a spare would show the old picture.
    if (id && !fillRows(id, 0, height, rgba)) {
        destroyTexture(id);
        return 0;
    }
    return id;
}

SDL_Texture* SdlRenderer::make(int width, int height, SDL_TextureAccess access) {
    if (SDL_Texture* spare = spares_ ? spares_->take(width, height, access) : nullptr) return spare;
    SDL_Texture* texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, access, width, height);
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

TextureId SdlRenderer::createUnfilledTexture(int width, int height) {
    // The cropped copy reads a software texture's pixels, which SDL lends out
    // only for streaming ones; to the software renderer both are one surface.
    const SDL_TextureAccess access = croppedCopy_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
    SDL_Texture* texture = make(width, height, access);
    if (!texture) {
        log("renderer: cannot create a %d x %d texture (%s)", width, height, SDL_GetError());
        return 0;
    }
    return keep(texture);
}

bool SdlRenderer::fillRows(TextureId id, int firstRow, int rowCount, const uint8_t* rgba) {
    SDL_Texture* texture = find(id);
    int width = 0, height = 0;
    if (!texture || SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) != 0) return false;
    if (firstRow < 0 || rowCount <= 0 || firstRow + rowCount > height) return false;
    const SDL_Rect rows{0, firstRow, width, rowCount};
    flushScreenCopies();
    if (SDL_UpdateTexture(texture, &rows, rgba, width * 4) != 0) {
        log("renderer: cannot fill a texture's rows (%s)", SDL_GetError());
        return false;
    }
    if (screenCopies_) screenCopies_->learnRows(texture, firstRow, rowCount, rgba);
    return true;
}

TextureId SdlRenderer::createTargetTexture(int width, int height) {
    SDL_Texture* texture = make(width, height, SDL_TEXTUREACCESS_TARGET);
    if (!texture) {
        log("renderer: cannot create a %d x %d target (%s)", width, height, SDL_GetError());
        return 0;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, texture);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    if (!croppedCopy_) waitForDrawing();
    SDL_SetRenderTarget(renderer_, previous);
    if (readableTargets_) readableTargets_->add(texture);
    return keep(texture);
}

void SdlRenderer::waitForDrawing() {
    // A pixel read back waits until the target's drawing is done.
    uint8_t pixel[4];
    const SDL_Rect first{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer_, &first, SDL_PIXELFORMAT_RGBA32, pixel, 4);
}

void SdlRenderer::destroyTexture(TextureId id) {
    auto it = textures_.find(id);
    if (it == textures_.end()) return;
    if (it->second == target_) setTarget(0);
    if (screenCopies_) screenCopies_->forget(it->second);
    if (readableTargets_) {
        if (SDL_Texture* twin = readableTargets_->twinOf(it->second)) screenCopies_->forget(twin);
        readableTargets_->forget(it->second);
    }
    if (spares_)
        spares_->give(it->second);
    else
        destroySdlTexture(renderer_, it->second);
    textures_.erase(it);
}

bool SdlRenderer::releaseSpareTexture() { return spares_ && spares_->releaseOne(); }

void SdlRenderer::setTarget(TextureId target) {
    flushScreenCopies();
    target_ = target ? find(target) : nullptr;
    SDL_SetRenderTarget(renderer_, target_);
}

void SdlRenderer::targetSize(int& width, int& height) const {
    if (target_) {
        SDL_QueryTexture(target_, nullptr, nullptr, &width, &height);
    } else {
        SDL_GetRendererOutputSize(renderer_, &width, &height);
    }
}

void SdlRenderer::drawingIntoTarget() {
    // Not on setting it: the photo's target is set to read a strip of it every frame.
    if (target_ && readableTargets_) readableTargets_->drawnInto(target_);
}

void SdlRenderer::clear(Color4B c) {
    flushScreenCopies();
    drawingIntoTarget();
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

void SdlRenderer::setClip(const std::optional<PixelRect>& clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // SDL treats an empty rectangle as "no clip": clip to a pixel off the target instead.
    SDL_Rect rect{clip->x, clip->y, clip->width, clip->height};
    if (rect.w <= 0 || rect.h <= 0) rect = SDL_Rect{-2, -2, 1, 1};
    SDL_RenderSetClipRect(renderer_, &rect);
}

void SdlRenderer::drawQuads(TextureId texture, BlendMode blend, const QuadVertex* v, int quadCount) {
    if (quadCount <= 0) return;
    SDL_Texture* sdlTexture = texture ? find(texture) : nullptr;
    if (texture && !sdlTexture) return;
    drawingIntoTarget();
    if (sdlTexture && readableTargets_) {
        const ReadableTargets::Readable readable = readableTargets_->readable(sdlTexture);
        if (readable.justRead) screenCopies_->learnShownRows(readable.texture);
        sdlTexture = readable.texture;
    }
    const SDL_BlendMode mode = blend == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    if (sdlTexture)
        SDL_SetTextureBlendMode(sdlTexture, mode);
    else
        SDL_SetRenderDrawBlendMode(renderer_, mode);

    // Quads drawn clear (a node faded out) change no pixel with either blend;
    // those SDL's software renderer would scale whole, copies or draws as
    // triangles onto a window go their own way; in order.
    int first = 0;
    for (int q = 0; q < quadCount; ++q) {
        const QuadVertex* quad = v + q * 4;
        const bool clear = quad[0].color.a == 0 && quad[1].color.a == 0 && quad[2].color.a == 0 && quad[3].color.a == 0;
        const bool software = !clear && croppedCopy_ && sdlTexture;
        const auto crop = software ? croppedCopy_->crop(sdlTexture, quad) : std::nullopt;
        const bool triangles = software && !crop && triangles_->takes(sdlTexture, quad);
        if (!clear && !crop && !triangles) continue;
        drawGeometry(sdlTexture, v + first * 4, q - first);
        if (crop) drawCrop(sdlTexture, *crop);
        if (triangles) drawTriangles(sdlTexture, quad);
        first = q + 1;
    }
    drawGeometry(sdlTexture, v + first * 4, quadCount - first);
}

void SdlRenderer::drawCrop(SDL_Texture* sdlTexture, const SoftwareCroppedCopy::Crop& crop) {
    if (crop.intoScreen) {
        screenCopies_->add(sdlTexture, crop);
    } else {
        flushScreenCopies();
        croppedCopy_->draw(sdlTexture, crop);
    }
    ++drawCalls_;
}

void SdlRenderer::drawTriangles(SDL_Texture* sdlTexture, const QuadVertex* quad) {
    // After what SDL has queued and the copies held.
    flushScreenCopies();
    SDL_RenderFlush(renderer_);
    triangles_->draw(sdlTexture, quad);
    ++drawCalls_;
}

void SdlRenderer::flushScreenCopies() {
    if (screenCopies_) screenCopies_->flush();
}

void SdlRenderer::drawGeometry(SDL_Texture* sdlTexture, const QuadVertex* v, int quadCount) {
    if (quadCount <= 0) return;
    flushScreenCopies();
    const size_t vertexCount = static_cast<size_t>(quadCount) * 4;
    vertices_.resize(vertexCount);
    for (size_t i = 0; i < vertexCount; ++i)
        vertices_[i] = SDL_Vertex{{v[i].x, v[i].y}, {v[i].color.r, v[i].color.g, v[i].color.b, v[i].color.a}, {v[i].u, v[i].v}};
    const size_t indexCount = static_cast<size_t>(quadCount) * 6;
    if (indices_.size() < indexCount) {
        const size_t first = indices_.size() / 6;
        indices_.resize(indexCount);
        for (size_t q = first; q < static_cast<size_t>(quadCount); ++q) {
            const int b = static_cast<int>(q * 4);
            int* out = &indices_[q * 6];
            out[0] = b;
            out[1] = b + 1;
            out[2] = b + 2;
            out[3] = b;
            out[4] = b + 2;
            out[5] = b + 3;
        }
    }
    SDL_RenderGeometry(renderer_, sdlTexture, vertices_.data(), static_cast<int>(vertexCount), indices_.data(),
                       static_cast<int>(indexCount));
    ++drawCalls_;
}

std::optional<Image> SdlRenderer::readRows(int firstRow, int rowCount) {
    flushScreenCopies();
    int w = 0, h = 0;
    targetSize(w, h);
    if (w <= 0 || firstRow < 0 || rowCount <= 0 || firstRow + rowCount > h) return std::nullopt;
    Image image{w, rowCount, std::vector<uint8_t>(static_cast<size_t>(w) * rowCount * 4)};
    const SDL_Rect rows{0, firstRow, w, rowCount};
    if (SDL_RenderReadPixels(renderer_, &rows, SDL_PIXELFORMAT_RGBA32, image.rgba.data(), w * 4) != 0) {
        log("renderer: cannot read pixels (%s)", SDL_GetError());
        return std::nullopt;
    }
    return image;
}

void SdlRenderer::submit() {
    flushScreenCopies();
    SDL_RenderFlush(renderer_);
}

void SdlRenderer::present() {
    flushScreenCopies();
    if (!target_) SDL_RenderPresent(renderer_);
    lastFrameDrawCalls_ = drawCalls_;
    drawCalls_ = 0;
}

}  // namespace engine
