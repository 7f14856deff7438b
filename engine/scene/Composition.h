// Frames composed off screen on the render-target path, for checks that
// judge what the player sees: the whole frame, one node's subtree alone
// where it stands, or only the pictures drawn over a node. One design point
// is one pixel; unlike the screen, nothing drawn stays transparent. Needs the
// director's draw context (a launched game, headless or not).
#pragma once

#include <optional>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/render/DrawContext.h"
#include "engine/storage/ImageFile.h"

namespace engine {

class Node;
class RenderTexture;

class Composer {
public:
    explicit Composer(Size designSize);
    ~Composer();
    Composer(const Composer&) = delete;
    Composer& operator=(const Composer&) = delete;

    // Nothing when there is no draw context or no target.
    std::optional<Image> frame(Node* root);
    std::optional<Image> subtree(Node* root, const Node* node);
    // What root draws after node's subtree; nothing at all when node is not drawn.
    std::optional<Image> above(Node* root, const Node* node);

private:
    std::optional<Image> compose(Node* root, DrawContext::Keep keep, const Node* owner);

    RefPtr<RenderTexture> target_;
};

// Visible, and so are all its ancestors.
bool isDrawn(const Node* node);
// The drawn nodes of root's tree in the order their own pictures are drawn.
std::vector<Node*> drawOrder(Node* root);

}  // namespace engine
