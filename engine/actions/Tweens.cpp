/*
 * Animates node properties by interpolation. Starting a tween reads the node's present value, and
 * update() sets a value worked out from that start, the end and t, not from the previous frame, so
 * skipped frames add no error. startWithTarget() must come first, as update() writes through
 * target_.
 */
#include "engine/actions/Tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {
namespace {

template <class T>
T* autoreleased(T* action) {
    action->autorelease();
    return action;
}

// Exactly on b at the end; eased times past 1 (back easing) overshoot.
float lerp(float a, float b, float t) { return t == 1 ? b : a + (b - a) * t; }

}  // namespace

MoveTo* MoveTo::create(float duration, Vec2 target) { return autoreleased(new MoveTo(duration, target)); }

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float t) { target_->setPosition(lerp(start_.x, end_.x, t), lerp(start_.y, end_.y, t)); }

MoveBy* MoveBy::create(float duration, Vec2 delta) { return autoreleased(new MoveBy(duration, delta)); }

void MoveBy::startWithTarget(Node* target) {
    MoveTo::startWithTarget(target);
    // Set on each start, after the base has read start_: a move by 5 from x = 10 ends at 15, and
    // run again at 20.
    end_ = start_ + delta_;
}

ScaleTo* ScaleTo::create(float duration, float sx, float sy) { return autoreleased(new ScaleTo(duration, sx, sy)); }

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) { target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t)); }

RotateTo* RotateTo::create(float duration, float degrees) { return autoreleased(new RotateTo(duration, degrees)); }

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = std::fmod(target->getRotation(), 360.0f);
    // fmod keeps the sign, so the difference lies between -360 and 360 and one correction is
    // enough. From 350 to 10 gives -340, then 20: the node ends at 370, the same direction as 10.
    delta_ = std::fmod(end_ - start_, 360.0f);
    if (delta_ > 180) delta_ -= 360;
    if (delta_ < -180) delta_ += 360;
}

void RotateTo::update(float t) { target_->setRotation(t >= 1 ? start_ + delta_ : start_ + delta_ * t); }

RotateBy* RotateBy::create(float duration, float degrees) { return autoreleased(new RotateBy(duration, degrees)); }

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

// The angle is not reduced, so 720 degrees is two full turns.
void RotateBy::update(float t) { target_->setRotation(start_ + delta_ * t); }

FadeTo* FadeTo::create(float duration, uint8_t opacity) { return autoreleased(new FadeTo(duration, opacity)); }

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t) {
    // An overshooting ease can pass 255: from 0 to 255 at t = 1.1 gives 280.5, which would not fit
    // in eight bits without the clamp.
    const float value = std::clamp(lerp(start_, end_, t), 0.0f, 255.0f);
    target_->setOpacity(static_cast<uint8_t>(std::lround(value)));
}

FadeIn* FadeIn::create(float duration) { return autoreleased(new FadeIn(duration)); }
FadeOut* FadeOut::create(float duration) { return autoreleased(new FadeOut(duration)); }
DelayTime* DelayTime::create(float duration) { return autoreleased(new DelayTime(duration)); }

BezierTo* BezierTo::create(float duration, const BezierConfig& config) {
    return autoreleased(new BezierTo(duration, config));
}

void BezierTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void BezierTo::update(float t) {
    if (t >= 1) {
        target_->setPosition(config_.endPosition);
        return;
    }
    const float u = 1 - t;
    // The four weights add up to 1; halfway they are 0.125, 0.375, 0.375 and 0.125.
    const float a = u * u * u, b = 3 * t * u * u, c = 3 * t * t * u, d = t * t * t;
    const Vec2 p = start_ * a + config_.controlPoint1 * b + config_.controlPoint2 * c + config_.endPosition * d;
    target_->setPosition(p);
}

}  // namespace engine
