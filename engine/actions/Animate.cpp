/*
 * Animation collects frames, and Animate turns the progress that ActionInterval::step() passes to
 * update() into a frame index. The sprite is touched when that index changes.
 */
#include "engine/actions/Animate.h"

#include <cstdio>

#include "engine/base/Log.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"

namespace engine {

Animation* Animation::create(float delayPerFrame) {
    auto* animation = new Animation();
    animation->delay_ = delayPerFrame;
    animation->autorelease();
    return animation;
}

Animation* Animation::createWithPattern(const std::string& pattern, int first, int last, float delayPerFrame) {
    Animation* animation = create(delayPerFrame);
    for (int i = first; i <= last; ++i) {
        char name[256];
        // A name over 255 characters is cut to fit the buffer.
        std::snprintf(name, sizeof name, pattern.c_str(), i);
        animation->addSpriteFrameWithName(name);
    }
    return animation;
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    if (!frame) return;
    frames_.emplace_back(frame);
}

void Animation::addSpriteFrameWithName(const std::string& name) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->spriteFrameByName(name);
    // A skipped frame also shortens the animation: 5 of 6 found at 0.1 s each last 0.5 s.
    if (!frame) {
        log("animation: no sprite frame \"%s\"", name.c_str());
        return;
    }
    addSpriteFrame(frame);
}

Animate* Animate::create(Animation* animation) {
    auto* animate = new Animate(animation);
    animate->autorelease();
    return animate;
}

// The duration is read once here, so frames added to the animation later share the same time. A
// null animation gives 0 and ends on its first step.
Animate::Animate(Animation* animation) : ActionInterval(animation ? animation->duration() : 0), animation_(animation) {}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // No index equals -1, so the first update sets a frame even when the action is run again.
    shown_ = -1;
}

void Animate::update(float t) {
    auto* sprite = dynamic_cast<Sprite*>(target_);
    if (!sprite || !animation_ || animation_->frames().empty()) return;
    // With 4 frames, t = 0.6 gives 2.4, cut to index 2.
    const int count = static_cast<int>(animation_->frames().size());
    // Frame i shows from i/count of the way on; the last stays at the end.
    int index = t >= 1 ? count - 1 : static_cast<int>(t * static_cast<float>(count));
    if (index >= count) index = count - 1;
    if (index != shown_) {
        sprite->setSpriteFrame(animation_->frames()[static_cast<size_t>(index)].get());
        shown_ = index;
    }
}

}  // namespace engine
