/*
 * Draws a node tree into one off-screen target and reads the pixels back, with the draw context's
 * keep filter choosing which pictures land there. The public calls differ only in that filter and
 * share the target, which is cleared each time. Separate tree walks tell whether a node is drawn
 * and in what order.
 */
#include "engine/scene/Composition.h"

#include <cmath>

#include "engine/render/RenderTexture.h"
#include "engine/scene/Node.h"

namespace engine {

Composer::Composer(Size designSize) {
    target_ = RenderTexture::create(static_cast<int>(std::lround(designSize.width)),
                                    static_cast<int>(std::lround(designSize.height)));
}

// Out of line: the render texture is complete here.
Composer::~Composer() = default;

std::optional<Image> Composer::compose(Node* root, DrawContext::Keep keep, const Node* owner) {
    DrawContext* context = DrawContext::current();
    if (!context || !target_ || !root) return std::nullopt;
    target_->beginWithClear();
    context->keep(keep, owner);
    // Starting from identity leaves out the transforms of root's ancestors.
    root->visit(*context, AffineTransform::identity());
    // The context is the shared current one, so the filter is put back for later drawing.
    context->keep(DrawContext::Keep::All);
    target_->end();
    return target_->readPixels();
}

std::optional<Image> Composer::frame(Node* root) { return compose(root, DrawContext::Keep::All, nullptr); }

std::optional<Image> Composer::subtree(Node* root, const Node* node) {
    return compose(root, DrawContext::Keep::Inside, node);
}

std::optional<Image> Composer::above(Node* root, const Node* node) {
    return compose(root, DrawContext::Keep::After, node);
}

// Null counts as drawn, as the loop ends at once.
bool isDrawn(const Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible()) return false;
    return true;
}

namespace {
// Children below zero first, then the node, then the rest: as a visit draws.
void collect(Node* node, std::vector<Node*>& out) {
    if (!node->isVisible()) return;
    const std::vector<Node*>& children = node->getChildren();
    size_t i = 0;
    // Counts on children sorted by z order: with -1, 0 and 2, the node goes in after the first.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) collect(children[i], out);
    out.push_back(node);
    for (; i < children.size(); ++i) collect(children[i], out);
}
}  // namespace

std::vector<Node*> drawOrder(Node* root) {
    std::vector<Node*> out;
    if (root) collect(root, out);
    return out;
}

}  // namespace engine
