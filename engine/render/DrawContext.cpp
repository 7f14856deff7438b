/*
 * Quads come in design points and leave as pixel vertices. addQuad scales each by the top of the
 * projection stack, finds its batch and stores its vertices; flush sends the batches to the
 * renderer and empties them. A batch records no clip or target, so pushing or popping either
 * flushes first, while the old state still holds. With an empty stack, addQuad, pushClip, popClip
 * and popTarget do nothing.
 */
#include "engine/render/DrawContext.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {
DrawContext* currentContext = nullptr;
}

DrawContext* DrawContext::current() { return currentContext; }
void DrawContext::setCurrent(DrawContext* context) { currentContext = context; }

namespace {
// How many batches back a quad looks for one of its kind: a frame's batches
// are few, and a long search would cost more than the call it saves.
constexpr size_t kBatchesLookedBack = 16;
// Boxes this far apart (in pixels) share no pixel whatever the rasteriser's rounding.
constexpr float kApart = 1;
}  // namespace

DrawContext::DrawContext(Renderer* renderer) : renderer_(renderer) {
    vertices_.reserve(4 * 1024);
    quadBatch_.reserve(1024);
}

void DrawContext::applyProjection() {
    Projection& p = stack_.back();
    // Set before the size is asked for, since targetSize reports on the current target. A target
    // 1280 pixels wide showing 640 points gets sx 2; a design side of zero falls back to a scale
    // of 1.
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
    if (batches_.empty()) return;
    const QuadVertex* vertices = vertices_.data();
    if (joinedEarlier_) {
        // Each batch's quads together, in the order they came.
        std::vector<size_t> start(batches_.size() + 1, 0);
        // Running sums of vertices: batches of 2 and 1 quads start at 0 and 8.
        for (size_t b = 0; b < batches_.size(); ++b) start[b + 1] = start[b] + static_cast<size_t>(batches_[b].quads) * 4;
        ordered_.resize(vertices_.size());
        for (size_t q = 0; q < quadBatch_.size(); ++q) {
            std::copy_n(vertices_.begin() + static_cast<std::ptrdiff_t>(q * 4), 4, ordered_.begin() + static_cast<std::ptrdiff_t>(start[quadBatch_[q]]));
            // The start doubles as a write cursor. With quads in batches 0, 1, 0, the third lands
            // at vertex 4 and the second at 8, so order within a batch holds.
            start[quadBatch_[q]] += 4;
        }
        vertices = ordered_.data();
    }
    for (const Batch& batch : batches_) {
        renderer_->drawQuads(batch.texture, batch.blend, vertices, batch.quads);
        vertices += static_cast<size_t>(batch.quads) * 4;
    }
    vertices_.clear();
    quadBatch_.clear();
    batches_.clear();
    joinedEarlier_ = false;
}

DrawContext::Batch& DrawContext::batchFor(TextureId texture, BlendMode blend, float left, float top, float right,
                                          float bottom) {
    // Without joining, only the last batch is tried, so neighbours in drawing order still share a
    // call.
    const size_t lookBack = renderer_->joinsBatches() ? kBatchesLookedBack : 1;
    const size_t oldest = batches_.size() > lookBack ? batches_.size() - lookBack : 0;
    // Compared before it is decremented, so the unsigned index cannot wrap below zero.
    for (size_t b = batches_.size(); b-- > oldest;) {
        Batch& batch = batches_[b];
        if (batch.texture == texture && batch.blend == blend) {
            joinedEarlier_ = joinedEarlier_ || b + 1 < batches_.size();
            quadBatch_.push_back(static_cast<uint32_t>(b));
            return batch;
        }
        // One side clear is enough: against a batch ending at x 100, a quad starting at 101 is
        // apart, one at 100.5 is not.
        const bool apart = left >= batch.right + kApart || right + kApart <= batch.left ||
                           top >= batch.bottom + kApart || bottom + kApart <= batch.top;
        if (!apart) break;  // it must be drawn after this batch
    }
    quadBatch_.push_back(static_cast<uint32_t>(batches_.size()));
    // Starts with no quads; addQuad counts the first one in, as it does for a batch found.
    return batches_.emplace_back(Batch{texture, blend, left, top, right, bottom, 0});
}

void DrawContext::addQuad(TextureId texture, BlendMode blend, const WorldQuad& quad) {
    if (stack_.empty() || !passing_) return;
    const Projection& p = stack_.back();
    // Off the target it would fill no pixel; the renderer would only clip it away.
    if (quad.high.x < 0 || quad.high.y < 0 || quad.low.x > p.shown.width || quad.low.y > p.shown.height) return;
    // Drawn clear it changes no pixel with either blend.
    if (quad.color.a == 0) return;
    const float height = static_cast<float>(p.pixelsHigh);
    // Design y runs up and pixel y down, so the quad's high edge becomes its top: on 720 pixels at
    // scale 2, y 10 lands on row 700.
    const float left = quad.low.x * p.sx, right = quad.high.x * p.sx;
    const float top = height - quad.high.y * p.sy, bottom = height - quad.low.y * p.sy;
    Batch& batch = batchFor(texture, blend, left, top, right, bottom);
    // The box must grow with each quad, because batchFor relies on it to tell whether a later quad
    // may pass this batch.
    batch.left = std::min(batch.left, left);
    batch.top = std::min(batch.top, top);
    batch.right = std::max(batch.right, right);
    batch.bottom = std::max(batch.bottom, bottom);
    ++batch.quads;
    for (int i = 0; i < 4; ++i)
        vertices_.push_back(QuadVertex{quad.corners[i].x * p.sx, height - quad.corners[i].y * p.sy, quad.uv[i].x,
                                       quad.uv[i].y, quad.color});
}

void DrawContext::keep(Keep what, const void* owner) {
    flush();
    keep_ = what;
    keepOwner_ = owner;
    // Inside and After both start by dropping quads, until beginOwner or endOwner meets the owner.
    passing_ = what == Keep::All;
}

PixelRect DrawContext::toPixels(const Rect& r) const {
    const Projection& p = stack_.back();
    // Edges are rounded, not the width, so rectangles sharing an edge meet without gap or overlap.
    // At scale 1.5, points 1 to 3 become pixels 2 to 5. Needs a projection on the stack.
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
    // The last clip is already cut by those below it, so one intersection covers them all. Spans 0
    // to 100 and 50 to 150 leave 50 to 100; disjoint ones leave a size of zero.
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
    // The new entry has no clips, so those of the outer target do not apply inside this one.
    stack_.push_back(Projection{target, designSize, 1, 1, 0, {}, {}});
    applyProjection();
    if (clearTransparent) renderer_->clear(Color4B{0, 0, 0, 0});
}

void DrawContext::popTarget() {
    if (stack_.empty()) return;
    flush();
    // A target pushed outside any frame (nothing drawn yet) leaves the screen behind it.
    if (stack_.size() == 1) {
        // The frame's own entry has target 0 and stays, however often this is called.
        if (stack_.back().target) {
            stack_.pop_back();
            // Set directly, since applyProjection reads the top of a stack that is now empty.
            renderer_->setTarget(0);
        }
        return;
    }
    stack_.pop_back();
    // Brings back the outer target with its scale and its innermost clip.
    applyProjection();
}

}  // namespace engine
