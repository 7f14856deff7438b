// The surface the game is shown on: its frame in pixels, the design
// resolution laid over it, and the renderer that draws into it. The director
// draws into one; the backends under engine/platform/ supply the real ones
// (an SDL window, a host's GLES 2 context, a software surface).
#pragma once

#include "engine/base/Geometry.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class ResolutionPolicy { ExactFit = 0 };

class GLView {
public:
    virtual ~GLView() = default;

    virtual Renderer* renderer() = 0;
    // After the graphics context was lost: a fresh renderer for the same surface
    // (every texture of the old one is gone). False when none could be made.
    virtual bool recreateRenderer() = 0;
    // Shows what was drawn (windows swap; headless does nothing).
    virtual void swapBuffers() {}
    virtual void end() {}

    void setFrameSize(float width, float height) { frame_ = Size(width, height); }
    Size getFrameSize() const { return frame_; }
    // Exact fit: the design space is stretched over the whole frame, aspect not kept.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const { return design_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    // Always the whole design space under exact fit.
    Size getVisibleSize() const { return design_; }

    // View pixels (origin top left) to design points (origin bottom left).
    Vec2 viewToDesign(Vec2 view) const;
    Vec2 designToView(Vec2 design) const;

private:
    Size frame_{640, 960};
    Size design_{640, 960};
    ResolutionPolicy policy_ = ResolutionPolicy::ExactFit;
};

}  // namespace engine
