// The tweening actions: move, scale, rotate, fade, delay, cubic bezier.
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Geometry.h"

namespace engine {

// Moves in a straight line to a fixed point, from wherever the node is at the start.
class MoveTo : public ActionInterval {
public:
    static MoveTo* create(float duration, Vec2 target);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    MoveTo(float duration, Vec2 end) : ActionInterval(duration), end_(end) {}
    // start_ is read from the node on each start; end_ is protected because MoveBy rewrites it.
    Vec2 start_, end_;
};

// A MoveTo whose end is worked out at the start, so the same action can be repeated and travels
// further each time.
class MoveBy : public MoveTo {
public:
    static MoveBy* create(float duration, Vec2 delta);
    void startWithTarget(Node* target) override;

private:
    // The end is a placeholder until startWithTarget() knows the position.
    MoveBy(float duration, Vec2 delta) : MoveTo(duration, {}), delta_(delta) {}
    Vec2 delta_;
};

class ScaleTo : public ActionInterval {
public:
    // One factor sets x and y.
    static ScaleTo* create(float duration, float scale) { return create(duration, scale, scale); }
    static ScaleTo* create(float duration, float sx, float sy);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), endX_(sx), endY_(sy) {}
    // The start factors are overwritten when the action starts.
    float startX_ = 1, startY_ = 1, endX_, endY_;
};

class RotateTo : public ActionInterval {
public:
    // Takes the shorter way round.
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateTo(float duration, float degrees) : ActionInterval(duration), end_(degrees) {}
    // end_ is the angle asked for, delta_ the signed turn of at most 180 degrees that leads there.
    float start_ = 0, end_, delta_ = 0;
};

// Turns by a signed angle, without looking for a shorter way.
class RotateBy : public ActionInterval {
public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    RotateBy(float duration, float degrees) : ActionInterval(duration), delta_(degrees) {}
    float start_ = 0, delta_;
};

// Fades to a fixed opacity; FadeIn and FadeOut only fix the end value.
class FadeTo : public ActionInterval {
public:
    static FadeTo* create(float duration, uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), end_(opacity) {}
    uint8_t start_ = 255, end_;
};

// From the current opacity to 255.
class FadeIn : public FadeTo {
public:
    static FadeIn* create(float duration);

private:
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

// From the current opacity to 0.
class FadeOut : public FadeTo {
public:
    static FadeOut* create(float duration);

private:
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

// Lets time pass without touching the node, such as between two steps of a Sequence.
class DelayTime : public ActionInterval {
public:
    static DelayTime* create(float duration);
    void update(float) override {}

private:
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

// Cubic bezier from the position at start through two control points to the end.
struct BezierConfig {
    // Absolute positions, not offsets from the start.
    Vec2 controlPoint1, controlPoint2, endPosition;
};

class BezierTo : public ActionInterval {
public:
    static BezierTo* create(float duration, const BezierConfig& config);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    BezierTo(float duration, const BezierConfig& config) : ActionInterval(duration), config_(config) {}
    // A copy, so the caller's config need not outlive create().
    BezierConfig config_;
    Vec2 start_;
};

}  // namespace engine
