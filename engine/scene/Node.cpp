#include "engine/scene/Node.h"

#include <algorithm>

#include "engine/render/DrawContext.h"
#include "engine/scene/ActionHost.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {
unsigned nextArrival = 0;
}

Node* Node::create() { return makeAutoreleased<Node>(); }

Node::~Node() {
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    if (ActionHost* host = Director::getInstance()->actionHost()) host->removeAllActionsFromTarget(this);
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
    detachChild(child, cleanup);
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

void Node::removeAllChildren() {
    std::vector<Node*> old;
    old.swap(children_);
    for (Node* child : old) detachChild(child, true);
}

void Node::setLocalZOrder(int z) {
    z_ = z;
    if (parent_) {
        // A new z-order counts as a new arrival among equals.
        arrival_ = nextArrival++;
        parent_->childrenSorted_ = false;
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
}

// translate(origin) * rotate * scale * translate(-anchor), multiplied out:
// the same floats as the four products, a fraction of the work on every draw.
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
    if (ActionHost* host = Director::getInstance()->actionHost()) host->removeAllActionsFromTarget(this);
}

size_t Node::getNumberOfRunningActions() const {
    ActionHost* host = Director::getInstance()->actionHost();
    return host ? host->runningActionCount(this) : 0;
}

void Node::onEnter() {
    running_ = true;
    // A child's onEnter may add or remove siblings: walk a snapshot, retained.
    std::vector<Node*> snapshot = getChildren();
    for (Node* child : snapshot) child->retain();
    for (Node* child : snapshot) {
        if (child->parent_ == this && !child->running_) child->onEnter();
        child->release();
    }
}

void Node::onExit() {
    std::vector<Node*> snapshot = getChildren();
    for (Node* child : snapshot) child->retain();
    for (Node* child : snapshot) {
        if (child->parent_ == this && child->running_) child->onExit();
        child->release();
    }
    running_ = false;
}

void Node::cleanup() {
    stopAllActions();
    for (Node* child : children_) child->cleanup();
}

void Node::visit(DrawContext& context, const AffineTransform& parentToWorld) {
    if (!visible_) return;
    context.beginOwner(this);
    const AffineTransform toWorld = parentToWorld * nodeToParentTransform();
    if (scissor_) context.pushClip(*scissor_);
    sortChildren();
    size_t i = 0;
    for (; i < children_.size() && children_[i]->z_ < 0; ++i) children_[i]->visit(context, toWorld);
    draw(context, toWorld);
    for (; i < children_.size(); ++i) children_[i]->visit(context, toWorld);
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
