// A node that takes input: touches (began, moved, ended, each with the set of
// touches; the game reads the first) and the Back key, each switched on by the
// layer itself. Its box is the window; its position places its lower-left
// corner while it scales and rotates about its centre.
#pragma once

#include <vector>

#include "engine/scene/Node.h"
#include "engine/scene/Touch.h"

namespace engine {

class Layer : public Node {
public:
    static Layer* create();
    const char* kind() const override { return "Layer"; }
    bool init() override;

    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    void setKeypadEnabled(bool enabled) { keypadEnabled_ = enabled; }
    bool isKeypadEnabled() const { return keypadEnabled_; }
    // A layer over the game (a dialog) that takes the Back key from the layers below it.
    void setSwallowsBackKey(bool swallows) { swallowsBack_ = swallows; }
    bool swallowsBackKey() const { return swallowsBack_; }

    virtual void onTouchesBegan(const std::vector<Touch*>&) {}
    virtual void onTouchesMoved(const std::vector<Touch*>&) {}
    virtual void onTouchesEnded(const std::vector<Touch*>&) {}
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches) { onTouchesEnded(touches); }
    virtual void onKeyBackClicked() {}

    Layer();

private:
    bool touchEnabled_ = false;
    bool keypadEnabled_ = false;
    bool swallowsBack_ = false;
};

// A layer filled with one colour.
class LayerColor : public Layer {
public:
    static LayerColor* create(Color4B color);
    const char* kind() const override { return "LayerColor"; }
    bool initWithColor(Color4B color);

protected:
    void draw(DrawContext& context, const AffineTransform& toWorld) override;
};

}  // namespace engine
