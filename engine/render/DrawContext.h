// Collects the quads of one frame in drawing order and hands them to the
// renderer in batches: quads that share a texture, a blend mode and a clip go
// out in one call. For a renderer that joinsBatches, a quad joins an earlier
// batch of its kind when nothing drawn since comes near it, which leaves every
// pixel as it was and saves a texture change.
// Also projects design points (origin lower left) onto the pixels of the
// current target and keeps the stacks of clip rectangles and render targets.
// A quad that cannot show (its box wholly off the target, or drawn clear) is
// dropped before the renderer sees it. For checks that judge a frame piece by
// piece it can keep only the quads of one owner's subtree, or only those
// drawn after it; owners are opaque marks (the scene's nodes).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldQuad.h"

namespace engine {

class DrawContext {
public:
    // The context the director draws with; render textures and clipped nodes use it.
    static DrawContext* current();
    static void setCurrent(DrawContext* context);

    explicit DrawContext(Renderer* renderer);
    Renderer* renderer() const { return renderer_; }

    // Design space shown on the current target: the whole target shows designSize.
    void beginFrame(Size designSize, Color4B clearColor);
    void endFrame();  // flushes and presents

    // corners: design points in world space, order top-left, top-right,
    // bottom-right, bottom-left; uv likewise.
    void addQuad(TextureId texture, BlendMode blend, const Vec2 corners[4], const Vec2 uv[4], Color4B color) {
        addQuad(texture, blend, WorldQuad(corners, uv, color));
    }
    void addQuad(TextureId texture, BlendMode blend, const WorldQuad& quad);

    // A rectangle in design points, fixed to the window (not moved by any node),
    // intersected with the clip already in force.
    void pushClip(const Rect& designRect);
    void popClip();

    // Draws into a target texture of pixel size w x h that shows designSize.
    void pushTarget(TextureId target, Size designSize, bool clearTransparent);
    void popTarget();

    void flush();
    // Flushes and has the renderer carry the frame's drawing out.
    void submit();
    PixelRect toPixels(const Rect& designRect) const;

    // Which quads reach the target: every one (the default), only those an
    // owner adds between its beginOwner and endOwner, or only those after its
    // endOwner. An owner that is never drawn leaves nothing kept.
    enum class Keep { All,
                      Inside,
                      After };
    void keep(Keep what, const void* owner = nullptr);
    void beginOwner(const void* owner) {
        if (keep_ != Keep::All && owner == keepOwner_) passing_ = keep_ == Keep::Inside;
    }
    void endOwner(const void* owner) {
        if (keep_ != Keep::All && owner == keepOwner_) passing_ = keep_ == Keep::After;
    }

private:
    struct Projection {
        TextureId target = 0;
        Size design;
        float sx = 1, sy = 1;
        int pixelsHigh = 0;
        std::vector<std::optional<PixelRect>> clips;
        Size shown;  // the design points, from the lower left, that land on the target
    };
    // Quads of one texture and blend, and the pixel box around them all.
    struct Batch {
        TextureId texture;
        BlendMode blend;
        float left, top, right, bottom;
        int quads;
    };
    void applyProjection();
    // The batch a quad with this box joins: the last one of its kind that no
    // later batch's box comes near; a new one when none is.
    Batch& batchFor(TextureId texture, BlendMode blend, float left, float top, float right, float bottom);

    Renderer* renderer_;
    std::vector<Projection> stack_;
    std::vector<QuadVertex> vertices_;  // in the order the quads came
    std::vector<uint32_t> quadBatch_;   // each quad's batch
    std::vector<Batch> batches_;
    bool joinedEarlier_ = false;       // some quad went to a batch before the last
    std::vector<QuadVertex> ordered_;  // the vertices batch by batch, when one did
    Keep keep_ = Keep::All;
    const void* keepOwner_ = nullptr;
    bool passing_ = true;
};

}  // namespace engine
