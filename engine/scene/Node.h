// The scene-graph node: a place, a size, a transform, children in z-order,
// and the timed actions that run on it.
//
// Position is the anchor point's place in the parent. Layers and scenes
// (ignoresAnchorForPosition) put their lower-left corner at their position
// while still scaling and rotating about their anchor. Rotation is in degrees,
// clockwise. Opacity (0..255) belongs to the node alone; visibility hides the
// whole subtree.
//
// Drawing keeps the world transform of the last draw until the node or the
// transform its parent hands down changes; a node that keeps what it draws
// (a sprite's quad) rebuilds it only then.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/WorldQuad.h"

namespace engine {

class Action;
class DrawContext;

class Node : public Ref {
public:
    static Node* create();
    ~Node() override;
    virtual bool init() { return true; }

    // What the node is, for state dumps ("Node", "Sprite", "Layer", ...).
    virtual const char* kind() const { return "Node"; }

    void setPosition(Vec2 position) {
        position_ = position;
        transformChanged();
    }
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }

    void setAnchorPoint(Vec2 anchor) {
        anchor_ = anchor;
        transformChanged();
    }
    Vec2 getAnchorPoint() const { return anchor_; }
    Vec2 getAnchorPointInPoints() const { return {anchor_.x * size_.width, anchor_.y * size_.height}; }
    void setIgnoreAnchorPointForPosition(bool ignore) {
        ignoreAnchor_ = ignore;
        transformChanged();
    }
    bool ignoresAnchorPointForPosition() const { return ignoreAnchor_; }

    // The anchor point is a share of the size, so the transform follows it too.
    virtual void setContentSize(Size size) {
        size_ = size;
        transformChanged();
        drawStale_ = true;
    }
    Size getContentSize() const { return size_; }

    void setScale(float scale) { setScale(scale, scale); }
    void setScale(float sx, float sy) {
        scaleX_ = sx;
        scaleY_ = sy;
        transformChanged();
    }
    void setScaleX(float sx) { setScale(sx, scaleY_); }
    void setScaleY(float sy) { setScale(scaleX_, sy); }
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    virtual void setOpacity(uint8_t opacity) {
        opacity_ = opacity;
        drawStale_ = true;
    }
    uint8_t getOpacity() const { return opacity_; }
    void setColor(Color3B color) {
        color_ = color;
        drawStale_ = true;
    }
    Color3B getColor() const { return color_; }

    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }

    // Children. Equal z-orders keep their order of addition.
    void addChild(Node* child);
    void addChild(Node* child, int zOrder);
    void addChild(Node* child, int zOrder, int tag);
    // cleanup stops the child's actions (and its subtree's) so nothing keeps it alive.
    void removeChild(Node* child, bool cleanup = true);
    void removeFromParent();
    void removeFromParentAndCleanup(bool cleanup);
    void removeAllChildren();
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return z_; }
    Node* getParent() const { return parent_; }
    // Sorted by z-order, then order of addition.
    const std::vector<Node*>& getChildren() const;
    size_t getChildrenCount() const { return children_.size(); }
    Node* getChildByName(const std::string& name) const;
    Node* getChildByTag(int tag) const;
    // Depth-first search of the whole subtree, this node included.
    Node* findNodeByName(const std::string& name);

    // Transforms and boxes.
    AffineTransform nodeToParentTransform() const;
    AffineTransform nodeToWorldTransform() const;
    AffineTransform worldToNodeTransform() const { return nodeToWorldTransform().inverted(); }
    Vec2 convertToNodeSpace(Vec2 worldPoint) const { return worldToNodeTransform().apply(worldPoint); }
    Vec2 convertToWorldSpace(Vec2 nodePoint) const { return nodeToWorldTransform().apply(nodePoint); }
    // The content rectangle in the parent's space.
    Rect getBoundingBox() const;
    // The same in world space.
    Rect getWorldBoundingBox() const;

    // Actions (started in the next tick; they run while the node is in the running scene).
    Action* runAction(Action* action);
    void stopAction(Action* action);
    void stopAllActions();
    size_t getNumberOfRunningActions() const;
    // Kept by the action host: the first of this node's running actions in
    // its own list, and how many there are.
    struct ActionLink {
        static constexpr uint32_t kNone = UINT32_MAX;
        uint32_t first = kNone;
        uint32_t count = 0;
    };
    ActionLink& actionLink() { return actionLink_; }
    const ActionLink& actionLink() const { return actionLink_; }

    // Drawing: a rectangle in window design points that clips this node and its subtree.
    void setScissorRect(std::optional<Rect> rect) { scissor_ = rect; }
    const std::optional<Rect>& getScissorRect() const { return scissor_; }
    virtual void visit(DrawContext& context, const AffineTransform& parentToWorld);
    // Visits this node into the director's current draw context from the root's space.
    void visit();

    // Lifecycle, driven by the director when the node's scene runs or stops.
    virtual void onEnter();
    virtual void onExit();
    bool isRunning() const { return running_; }
    // Stops the actions of this node and of its subtree.
    virtual void cleanup();

    Node() = default;

protected:
    virtual void draw(DrawContext& context, const AffineTransform& toWorld);
    // What the node draws must be built again: its world transform, size,
    // colour or opacity changed since the last draw (or it never drew).
    void markDrawStale() { drawStale_ = true; }
    // True once after each such change: the caller rebuilds what it keeps.
    bool takeDrawStale() { return std::exchange(drawStale_, false); }
    // The quad a node that draws one keeps between draws; only while drawing.
    WorldQuad& keptQuad() { return drawn_->quad; }

private:
    void transformChanged() { worldStale_ = true; }
    void sortChildren() const;
    void detachChild(Node* child, bool cleanup);
    // Enters (or leaves) every child not yet in that state.
    void passToChildren(bool entering);
    void passToChildrenFromSnapshot(bool entering);

    // What a walk of the tree and a frame's drawing touch comes first, in as
    // few cache lines as will hold it.
    Node* parent_ = nullptr;
    mutable std::vector<Node*> children_;
    ActionLink actionLink_;
    bool running_ = false;
    bool visible_ = true;
    mutable bool childrenSorted_ = true;
    bool worldStale_ = true;  // the drawn world transform no longer follows from this node's own setting
    bool drawStale_ = true;
    int z_ = 0;
    unsigned arrival_ = 0;
    unsigned childrenVersion_ = 0;  // counts changes to children_ or their order
    std::optional<Rect> scissor_;

    Vec2 position_;
    Vec2 anchor_;
    Size size_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    // Its cosine and sine, worked out when it is set rather than on every draw.
    float rotationCos_ = 1, rotationSin_ = 0;
    bool ignoreAnchor_ = false;
    uint8_t opacity_ = 255;
    Color3B color_;
    int tag_ = -1;
    // What the last draw worked out (the transform the parent handed down,
    // this node's world one, its quad), made at the first draw: a node never
    // drawn (as in headless runs) stays small and so quick to tear down.
    struct Drawn {
        AffineTransform parent, world;
        WorldQuad quad;
    };
    std::unique_ptr<Drawn> drawn_;
    // Last: a sprite's frame follows it in the same cache line, as tearing down touches both.
    std::string name_;
};

}  // namespace engine
