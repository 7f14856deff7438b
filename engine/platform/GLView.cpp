/*
 * Converts points between the frame and the design space, scaling each axis on its own and
 * flipping y.
 */
#include "engine/platform/GLView.h"

namespace engine {

void GLView::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    design_ = Size(width, height);
    policy_ = policy;
}

Vec2 GLView::viewToDesign(Vec2 view) const {
    // An empty frame scales by 1 instead of dividing by zero.
    const float sx = frame_.width > 0 ? design_.width / frame_.width : 1;
    const float sy = frame_.height > 0 ? design_.height / frame_.height : 1;
    // The top of the view, y 0, becomes the full design height.
    return {view.x * sx, design_.height - view.y * sy};
}

Vec2 GLView::designToView(Vec2 design) const {
    const float sx = design_.width > 0 ? frame_.width / design_.width : 1;
    const float sy = design_.height > 0 ? frame_.height / design_.height : 1;
    return {design.x * sx, (design_.height - design.y) * sy};
}

}  // namespace engine
