#include "engine/render/DrawContext.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
DrawContext* currentContext = nullptr;
}

DrawContext* DrawContext::current() { return currentContext; }
void DrawContext::setCurrent(DrawContext* context) { currentContext = context; }

DrawContext::DrawContext(Renderer* renderer) : renderer_(renderer) { batch_.reserve(4 * 1024); }

void DrawContext::applyProjection() {
    Projection& p = stack_.back();
    renderer_->setTarget(p.target);
    int w = 0, h = 0;
    renderer_->targetSize(w, h);
    p.sx = p.design.width > 0 ? static_cast<float>(w) / p.design.width : 1;
    p.sy = p.design.height > 0 ? static_cast<float>(h) / p.design.height : 1;
    p.pixelsHigh = h;
    p.shown = Size(static_cast<float>(w) / p.sx, static_cast<float>(h) / p.sy);
    renderer_->setClip(p.clips.empty() ? std::nullopt : p.clips.back());
}

void DrawContext::beginFrame(Size designSize, Color4B clearColor) {
    stack_.clear();
    stack_.push_back(Projection{0, designSize, 1, 1, 0, {}, {}});
    applyProjection();
    renderer_->clear(clearColor);
}

void DrawContext::endFrame() {
    flush();
    renderer_->present();
}

void DrawContext::submit() {
    flush();
    renderer_->submit();
}

void DrawContext::flush() {
    if (batch_.empty()) return;
    renderer_->drawQuads(batchTexture_, batchBlend_, batch_.data(), static_cast<int>(batch_.size() / 4));
    batch_.clear();
}

void DrawContext::addQuad(TextureId texture, BlendMode blend, const WorldQuad& quad) {
    if (stack_.empty() || !passing_) return;
    const Projection& p = stack_.back();
    // Off the target it would fill no pixel; the renderer would only clip it away.
    if (quad.high.x < 0 || quad.high.y < 0 || quad.low.x > p.shown.width || quad.low.y > p.shown.height) return;
    if (!batch_.empty() && (texture != batchTexture_ || blend != batchBlend_)) flush();
    batchTexture_ = texture;
    batchBlend_ = blend;
    const float height = static_cast<float>(p.pixelsHigh);
    for (int i = 0; i < 4; ++i)
        batch_.push_back(QuadVertex{quad.corners[i].x * p.sx, height - quad.corners[i].y * p.sy, quad.uv[i].x,
                                    quad.uv[i].y, quad.color});
}

void DrawContext::keep(Keep what, const void* owner) {
    flush();
    keep_ = what;
    keepOwner_ = owner;
    passing_ = what == Keep::All;
}

PixelRect DrawContext::toPixels(const Rect& r) const {
    const Projection& p = stack_.back();
    const int x0 = static_cast<int>(std::lround(r.minX() * p.sx));
    const int x1 = static_cast<int>(std::lround(r.maxX() * p.sx));
    const int top = static_cast<int>(std::lround(static_cast<float>(p.pixelsHigh) - r.maxY() * p.sy));
    const int bottom = static_cast<int>(std::lround(static_cast<float>(p.pixelsHigh) - r.minY() * p.sy));
    return {x0, top, std::max(0, x1 - x0), std::max(0, bottom - top)};
}

void DrawContext::pushClip(const Rect& designRect) {
    if (stack_.empty()) return;
    flush();
    Projection& p = stack_.back();
    PixelRect clip = toPixels(designRect);
    if (!p.clips.empty() && p.clips.back()) {
        const PixelRect& outer = *p.clips.back();
        const int x0 = std::max(clip.x, outer.x), y0 = std::max(clip.y, outer.y);
        const int x1 = std::min(clip.x + clip.width, outer.x + outer.width);
        const int y1 = std::min(clip.y + clip.height, outer.y + outer.height);
        clip = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }
    p.clips.push_back(clip);
    renderer_->setClip(clip);
}

void DrawContext::popClip() {
    if (stack_.empty() || stack_.back().clips.empty()) return;
    flush();
    Projection& p = stack_.back();
    p.clips.pop_back();
    renderer_->setClip(p.clips.empty() ? std::nullopt : p.clips.back());
}

void DrawContext::pushTarget(TextureId target, Size designSize, bool clearTransparent) {
    flush();
    stack_.push_back(Projection{target, designSize, 1, 1, 0, {}, {}});
    applyProjection();
    if (clearTransparent) renderer_->clear(Color4B{0, 0, 0, 0});
}

void DrawContext::popTarget() {
    if (stack_.size() <= 1) return;
    flush();
    stack_.pop_back();
    applyProjection();
}

}  // namespace engine
