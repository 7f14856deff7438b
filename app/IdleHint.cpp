#include "app/IdleHint.h"

#include <algorithm>
#include <cmath>

#include "app/Pulse.h"
#include "engine/actions/Callbacks.h"
#include "engine/actions/Composites.h"
#include "engine/actions/Tweens.h"
#include "engine/base/RefPtr.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

constexpr const char* kPicture = "surgery scene/tools/hint-glow.png";
// Below the tool's own children too (held cotton, a needle).
constexpr int kUnderTool = -100;
// How far the glow reaches past what the tool draws, in points on screen.
constexpr float kReachPoints = 30;
// It breathes between these sizes, each way in kBreathSeconds.
constexpr float kSmall = 0.9f, kLarge = 1.1f, kBreathSeconds = 0.6f;
constexpr float kFadeInSeconds = 0.4f;

// Points on screen per unit of the node's own space.
float screenScale(const Node* node) {
    const AffineTransform toWorld = node->nodeToWorldTransform();
    return std::max(std::hypot(toWorld.a, toWorld.b), 0.01f);
}

// What the tool draws: a picture's empty margins would make the glow far
// bigger than the tool.
Rect drawnBox(const Node* tool) {
    if (const auto* sprite = dynamic_cast<const Sprite*>(tool)) return sprite->drawnBox();
    const Size box = tool->getContentSize();
    return {0, 0, box.width, box.height};
}

}  // namespace

void IdleHint::attach(Node* screen, std::initializer_list<const char*> tools, std::function<Node*()> nextTool) {
    tools_.assign(tools.begin(), tools.end());
    nextTool_ = std::move(nextTool);
    glow_ = Sprite::create(kPicture);
    glow_->setName("hintGlow");
    glow_->setVisible(false);
    screen->addChild(glow_, kUnderTool);
    clock_ = Node::create();
    clock_->setName("hintClock");
    screen->addChild(clock_);
    restartClock();
}

void IdleHint::touchBegan() {
    fingerDown_ = true;
    clock_->stopAllActions();
    hide();
}

void IdleHint::touchEnded() {
    fingerDown_ = false;
    restartClock();
}

void IdleHint::stepArmed() {
    if (!fingerDown_) restartClock();
}

void IdleHint::restartClock() {
    hide();
    clock_->stopAllActions();
    clock_->runAction(Sequence::create({DelayTime::create(kIdleSeconds), CallFunc::create([this] {
                                            if (Node* tool = nextTool_()) showUnder(tool);
                                        })}));
}

void IdleHint::hide() {
    glow_->stopAllActions();
    glow_->setVisible(false);
}

// The glow moves to the tool and is sized to what it draws, stretched with it.
void IdleHint::showUnder(Node* tool) {
    const RefPtr<Sprite> held = glow_;  // alive between its two parents
    glow_->removeFromParent();
    tool->addChild(glow_, kUnderTool);

    // A missing picture has no size: it then fits as one point.
    const Rect drawn = drawnBox(tool);
    const Size glowSize = glow_->getContentSize();
    const float reach = kReachPoints / screenScale(tool);
    const Vec2 fit{(drawn.size.width + 2 * reach) / std::max(glowSize.width, 1.0f),
                   (drawn.size.height + 2 * reach) / std::max(glowSize.height, 1.0f)};
    glow_->setPosition(drawn.midX(), drawn.midY());
    glow_->setScale(fit.x * kSmall, fit.y * kSmall);
    glow_->setOpacity(0);
    glow_->setVisible(true);
    glow_->runAction(FadeIn::create(kFadeInSeconds));
    glow_->runAction(pulse(fit * kLarge, fit * kSmall, kBreathSeconds));
}

void IdleHint::describe(StateFields& out) const {
    const Node* under = glow_ && glow_->isVisible() ? glow_->getParent() : nullptr;
    for (const std::string& tool : tools_) addFlag(out, "hintGlow." + tool, under && under->getName() == tool);
}
