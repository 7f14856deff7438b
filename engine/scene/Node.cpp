#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/render/DrawContext.h"
#include "engine/scene/ActionHost.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {
unsigned nextArrival = 0;
// How far ahead the walks over a big list of children ask for the next nodes.
constexpr size_t kPrefetchAhead = 8;

// Walking thousands of separately allocated children is a cache miss each;
// asking for the node a few places ahead overlaps the misses.
inline void prefetchAhead(const std::vector<Node*>& nodes, size_t i) {
    if (i + kPrefetchAhead < nodes.size()) __builtin_prefetch(nodes[i + kPrefetchAhead]);
}
}  // namespace

Node* Node::create() { return makeAutoreleased<Node>(); }

Node::~Node() {
    for (size_t i = 0; i < children_.size(); ++i) {
        prefetchAhead(children_, i);
        children_[i]->parent_ = nullptr;
        children_[i]->release();
    }
    // A node with actions is held by its host, so usually there is nothing to do.
    stopAllActions();
}

void Node::addChild(Node* child) { addChild(child, child ? child->z_ : 0); }

void Node::addChild(Node* child, int zOrder) {
    if (!child || child->parent_ || child == this) return;
    child->retain();
    child->parent_ = this;
    child->z_ = zOrder;
    child->arrival_ = nextArrival++;
    children_.push_back(child);
    childrenSorted_ = false;
    ++childrenVersion_;
    if (running_) child->onEnter();
}

void Node::addChild(Node* child, int zOrder, int tag) {
    if (child) child->tag_ = tag;
    addChild(child, zOrder);
}

void Node::detachChild(Node* child, bool cleanup) {
    if (running_) child->onExit();
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;
    children_.erase(it);
    ++childrenVersion_;
    detachChild(child, cleanup);
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildren() {
    std::vector<Node*> old;
    old.swap(children_);
    ++childrenVersion_;
    for (Node* child : old) detachChild(child, true);
}

void Node::setLocalZOrder(int z) {
    z_ = z;
    if (parent_) {
        // A new z-order counts as a new arrival among equals.
        arrival_ = nextArrival++;
        parent_->childrenSorted_ = false;
        ++parent_->childrenVersion_;
    }
}

void Node::sortChildren() const {
    if (childrenSorted_) return;
    std::stable_sort(children_.begin(), children_.end(), [](const Node* a, const Node* b) {
        return a->z_ != b->z_ ? a->z_ < b->z_ : a->arrival_ < b->arrival_;
    });
    childrenSorted_ = true;
}

const std::vector<Node*>& Node::getChildren() const {
    sortChildren();
    return children_;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_)
        if (child->name_ == name) return child;
    return nullptr;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_)
        if (child->tag_ == tag) return child;
    return nullptr;
}

Node* Node::findNodeByName(const std::string& name) {
    if (name_ == name) return this;
    for (Node* child : getChildren())
        if (Node* found = child->findNodeByName(name)) return found;
    return nullptr;
}

void Node::setRotation(float degrees) {
    rotation_ = degrees;
    const AffineTransform turn = AffineTransform::rotationClockwise(degrees);
    rotationCos_ = turn.a;
    rotationSin_ = turn.c;
    transformChanged();
}

// translate(origin) * rotate * scale * translate(-anchor), multiplied out:
// the same floats as the four products, a fraction of the work.
AffineTransform Node::nodeToParentTransform() const {
    const Vec2 anchor = getAnchorPointInPoints();
    const Vec2 origin = ignoreAnchor_ ? position_ + anchor : position_;
    const float a = rotationCos_ * scaleX_, b = -rotationSin_ * scaleX_;
    const float c = rotationSin_ * scaleY_, d = rotationCos_ * scaleY_;
    return {a, b, c, d, origin.x - (a * anchor.x + c * anchor.y), origin.y - (b * anchor.x + d * anchor.y)};
}

AffineTransform Node::nodeToWorldTransform() const {
    AffineTransform t = nodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = p->nodeToParentTransform() * t;
    return t;
}

Rect Node::getBoundingBox() const {
    return nodeToParentTransform().apply(Rect(0, 0, size_.width, size_.height));
}

Rect Node::getWorldBoundingBox() const {
    return nodeToWorldTransform().apply(Rect(0, 0, size_.width, size_.height));
}

Action* Node::runAction(Action* action) {
    if (ActionHost* host = Director::getInstance()->actionHost(); host && action)
        host->addAction(action, this);
    return action;
}

void Node::stopAction(Action* action) {
    if (ActionHost* host = Director::getInstance()->actionHost(); host && action) host->removeAction(action);
}

void Node::stopAllActions() {
    if (actionLink_.count == 0) return;
    if (ActionHost* host = Director::getInstance()->actionHost()) host->removeAllActionsFromTarget(this);
}

size_t Node::getNumberOfRunningActions() const {
    ActionHost* host = Director::getInstance()->actionHost();
    return host ? host->runningActionCount(this) : 0;
}

void Node::onEnter() {
    running_ = true;
    passToChildren(true);
}

void Node::onExit() {
    passToChildren(false);
    running_ = false;
}

// Straight down the list, each child touched once (tearing down a big scene
// is mostly cache misses); a child's handler that changes its siblings sends
// the rest through a retained snapshot instead.
void Node::passToChildren(bool entering) {
    sortChildren();
    const unsigned version = childrenVersion_;
    for (size_t i = 0; i < children_.size(); ++i) {
        prefetchAhead(children_, i);
        Node* child = children_[i];
        if (child->running_ == entering) continue;
        child->retain();
        if (entering)
            child->onEnter();
        else
            child->onExit();
        child->release();
        if (childrenVersion_ != version) return passToChildrenFromSnapshot(entering);
    }
}

void Node::passToChildrenFromSnapshot(bool entering) {
    std::vector<Node*> snapshot = getChildren();
    for (Node* child : snapshot) child->retain();
    for (Node* child : snapshot) {
        if (child->parent_ == this && child->running_ != entering) {
            if (entering)
                child->onEnter();
            else
                child->onExit();
        }
        child->release();
    }
}

void Node::cleanup() {
    stopAllActions();
    for (size_t i = 0; i < children_.size(); ++i) {
        prefetchAhead(children_, i);
        children_[i]->cleanup();
    }
}

void Node::visit(DrawContext& context, const AffineTransform& parentToWorld) {
    if (!visible_) return;
    context.beginOwner(this);
    // The parent's transform is compared rather than flagged: a parent that
    // moved, a new parent or a caller drawing from elsewhere all show there.
    if (!drawn_) drawn_ = std::make_unique<Drawn>();
    Drawn& drawn = *drawn_;
    if (worldStale_ || !(parentToWorld == drawn.parent)) {
        drawn.parent = parentToWorld;
        drawn.world = parentToWorld * nodeToParentTransform();
        worldStale_ = false;
        drawStale_ = true;
    }
    // Not copied: a leaf whose quad is kept never reads it.
    const AffineTransform& toWorld = drawn.world;
    if (scissor_) context.pushClip(*scissor_);
    sortChildren();
    size_t i = 0;
    for (; i < children_.size() && children_[i]->z_ < 0; ++i) {
        prefetchAhead(children_, i);
        children_[i]->visit(context, toWorld);
    }
    draw(context, toWorld);
    for (; i < children_.size(); ++i) {
        prefetchAhead(children_, i);
        children_[i]->visit(context, toWorld);
    }
    if (scissor_) context.popClip();
    context.endOwner(this);
}

void Node::visit() {
    DrawContext* context = DrawContext::current();
    if (!context) return;
    AffineTransform parentToWorld;
    if (parent_) parentToWorld = parent_->nodeToWorldTransform();
    visit(*context, parentToWorld);
}

void Node::draw(DrawContext&, const AffineTransform&) {}

}  // namespace engine
