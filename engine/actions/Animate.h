// Frame animation: sprite frames from the frame cache, one delay per frame.
// The sprite keeps the last frame when the animation ends.
#pragma once

#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"
#include "engine/render/SpriteFrame.h"

namespace engine {

class Animation : public Ref {
public:
    static Animation* create(float delayPerFrame);
    // Frames named by a printf pattern with one number, first..last ("d%d.png", 1, 6);
    // names missing from the cache are logged and skipped.
    static Animation* createWithPattern(const std::string& pattern, int first, int last, float delayPerFrame);
    void addSpriteFrame(SpriteFrame* frame);
    void addSpriteFrameWithName(const std::string& name);
    const std::vector<RefPtr<SpriteFrame>>& frames() const { return frames_; }
    float delayPerFrame() const { return delay_; }
    float duration() const { return delay_ * static_cast<float>(frames_.size()); }

private:
    Animation() = default;
    std::vector<RefPtr<SpriteFrame>> frames_;
    float delay_ = 0;
};

class Animate : public ActionInterval {
public:
    static Animate* create(Animation* animation);
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    explicit Animate(Animation* animation);
    RefPtr<Animation> animation_;
    int shown_ = -1;
};

}  // namespace engine
