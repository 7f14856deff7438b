/*
 * Draws a node as one quad, either a plain coloured rectangle (solid_) or a sprite frame's part of
 * a texture. Setting a frame clears solid_ and takes the frame's original size as the content
 * size. At draw time the quad is rebuilt only when it was marked stale, so a still sprite hands
 * the same quad to the context again.
 */
#include "engine/scene/Sprite.h"

#include "engine/base/Log.h"
#include "engine/render/DrawContext.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"

namespace engine {

Sprite* Sprite::create() { return makeAutoreleased<Sprite>(); }

Sprite* Sprite::create(const std::string& file) {
    auto* sprite = new Sprite();
    // The result is not checked: a file that fails to load still gives the caller a sprite, just
    // one without a frame.
    sprite->initWithFile(file);
    sprite->autorelease();
    return sprite;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(frameName);
    if (!frame) log("sprite: no sprite frame \"%s\"", frameName.c_str());
    // A null frame is passed on, so an unknown name also yields a sprite rather than null.
    return createWithSpriteFrame(frame);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    auto* sprite = new Sprite();
    sprite->initWithSpriteFrame(frame);
    sprite->autorelease();
    return sprite;
}

// Out of line: the sprite frame is complete here.
Sprite::~Sprite() = default;

bool Sprite::init() {
    solid_ = true;
    return true;
}

bool Sprite::initWithFile(const std::string& file) {
    Texture* texture = TextureCache::getInstance()->addImage(file);
    if (!texture) return false;
    setSpriteFrame(SpriteFrame::create(texture, Rect(0, 0, texture->contentSize().width, texture->contentSize().height)));
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame) return false;
    setSpriteFrame(frame);
    return true;
}

void Sprite::setTextureRect(const Rect& rect) {
    // With a frame, the rectangle selects a new region of the same texture; without one, only its
    // size counts and the sprite becomes solid.
    if (frame_) {
        Texture* texture = frame_->texture();
        setSpriteFrame(SpriteFrame::create(texture, rect));
        return;
    }
    solid_ = true;
    markDrawStale();
    setContentSize(rect.size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    // Setting the current frame again changes nothing, so a content size set by hand since then
    // survives.
    if (!frame || frame == frame_.get()) return;
    frame_ = frame;
    solid_ = false;
    markDrawStale();
    setContentSize(frame->originalSize());
}

Rect Sprite::drawnBox() const {
    const Size box = getContentSize();
    const Rect whole(0, 0, box.width, box.height);
    // The opaque bounds are used only for an unrotated frame that covers its whole texture;
    // otherwise the answer is the full content box. The size test also keeps empty boxes out of
    // the scaling below.
    if (!frame_ || frame_->isRotated() || box.width <= 0 || box.height <= 0) return whole;
    const Texture* texture = frame_->texture();
    const Size pixels = texture->contentSize();
    if (!(frame_->rect() == Rect(0, 0, pixels.width, pixels.height))) return whole;
    const Rect drawn = texture->opaqueBounds();
    const float sx = box.width / pixels.width, sy = box.height / pixels.height;
    // A flip mirrors the bounds within the texture before scaling. With 100 pixels across, bounds
    // from 10 to 40 and a box 50 wide, x is 10 * 0.5 = 5, or (100 - 40) * 0.5 = 30 when flipped.
    const float x = flipX_ ? pixels.width - drawn.maxX() : drawn.minX();
    const float y = flipY_ ? pixels.height - drawn.maxY() : drawn.minY();
    return {x * sx, y * sy, drawn.size.width * sx, drawn.size.height * sy};
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(frameName);
    if (!frame) {
        log("sprite: no sprite frame \"%s\"", frameName.c_str());
        return;
    }
    setSpriteFrame(frame);
}

void Sprite::draw(DrawContext& context, const AffineTransform& toWorld) {
    TextureId texture = 0;
    BlendMode blend = blend_;
    if (!solid_) {
        const Texture* t = frame_ ? frame_->texture() : nullptr;
        texture = t ? t->id() : 0;
        // Leaves before takeDrawStale, so the stale mark is kept until there is a texture to draw.
        // Past this point a sprite that is not solid has a frame, which buildQuad relies on.
        if (!texture) return;
        // An additive texture overrides the sprite's own blend mode.
        if (t->blend() == BlendMode::Additive) blend = BlendMode::Additive;
    }
    WorldQuad& quad = keptQuad();
    if (takeDrawStale()) quad = buildQuad(toWorld);
    context.addQuad(texture, blend, quad);
}

WorldQuad Sprite::buildQuad(const AffineTransform& toWorld) const {
    const Color3B c = getColor();
    const Color4B color{c.r, c.g, c.b, getOpacity()};
    if (solid_) {
        const Size s = getContentSize();
        const Vec2 corners[4] = {toWorld.apply(Vec2(0, s.height)), toWorld.apply(Vec2(s.width, s.height)),
                                 toWorld.apply(Vec2(s.width, 0)), toWorld.apply(Vec2(0, 0))};
        const Vec2 uv[4] = {};
        return WorldQuad(corners, uv, color);
    }

    // Where the trimmed picture sits inside the untrimmed box.
    const Rect& r = frame_->rect();
    const Size box = getContentSize();
    Vec2 offset = frame_->offset();
    if (flipX_) offset.x = -offset.x;
    if (flipY_) offset.y = -offset.y;
    // The offset runs from the box's centre to the picture's centre. A 60 wide picture in a 100
    // wide box with offset 10 spans 30 to 90; flipped, the offset is -10 and it spans 10 to 70,
    // the mirror image.
    const float x0 = offset.x + (box.width - r.size.width) * 0.5f;
    const float y0 = offset.y + (box.height - r.size.height) * 0.5f;
    const float x1 = x0 + r.size.width, y1 = y0 + r.size.height;
    const Vec2 corners[4] = {toWorld.apply(Vec2(x0, y1)), toWorld.apply(Vec2(x1, y1)), toWorld.apply(Vec2(x1, y0)),
                             toWorld.apply(Vec2(x0, y0))};

    const Texture* t = frame_->texture();
    const float tw = static_cast<float>(t->pixelsWide()), th = static_cast<float>(t->pixelsHigh());
    // Texture coordinates of the picture's top-left, top-right, bottom-right, bottom-left.
    Vec2 uv[4];
    // The rectangle's size is that of the upright picture, so width and height trade places in the
    // texture: a 60 by 40 picture fills a region 40 across and 60 down.
    if (frame_->isRotated()) {
        // Stored a quarter turn clockwise: the picture's left edge runs along the region's top.
        const float left = r.origin.x / tw, right = (r.origin.x + r.size.height) / tw;
        const float top = r.origin.y / th, bottom = (r.origin.y + r.size.width) / th;
        uv[0] = {right, top};
        uv[1] = {right, bottom};
        uv[2] = {left, bottom};
        uv[3] = {left, top};
    } else {
        const float left = r.origin.x / tw, right = (r.origin.x + r.size.width) / tw;
        const float top = r.origin.y / th, bottom = (r.origin.y + r.size.height) / th;
        uv[0] = {left, top};
        uv[1] = {right, top};
        uv[2] = {right, bottom};
        uv[3] = {left, bottom};
    }
    // Flips swap coordinates between the picture's corners, after rotation has been resolved, so
    // the same swaps serve both layouts.
    if (flipX_) {
        std::swap(uv[0], uv[1]);
        std::swap(uv[3], uv[2]);
    }
    if (flipY_) {
        std::swap(uv[0], uv[3]);
        std::swap(uv[1], uv[2]);
    }
    return WorldQuad(corners, uv, color);
}

}  // namespace engine
