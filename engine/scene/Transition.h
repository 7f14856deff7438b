// Scene transitions: a fade through a colour, and tiles of the old scene
// fading from the bottom-left corner. A duration of 0 switches at once (the
// director unwraps the new scene); longer ones animate, with input off.
#pragma once

#include "engine/base/RefPtr.h"
#include "engine/scene/Scene.h"

namespace engine {

class RenderTexture;

class TransitionScene : public Scene {
public:
    ~TransitionScene() override;
    const char* kind() const override { return "TransitionScene"; }
    float getDuration() const { return duration_; }
    Scene* getInScene() const { return in_.get(); }
    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(DrawContext& context, const AffineTransform& parentToWorld) override;

protected:
    bool initWithDuration(float duration, Scene* scene);
    // progress 0..1; out: the old scene as it was when the transition began.
    virtual void drawTransition(DrawContext& context, float progress, RenderTexture* out) = 0;
    void drawIn(DrawContext& context);

private:
    void finish();
    float duration_ = 0;
    float elapsed_ = 0;
    RefPtr<Scene> in_;
    RefPtr<Scene> out_;
    RefPtr<RenderTexture> outPicture_;
    bool finished_ = false;
};

class TransitionFade : public TransitionScene {
public:
    static TransitionFade* create(float duration, Scene* scene, Color3B color = Color3B{0, 0, 0});
    const char* kind() const override { return "TransitionFade"; }

private:
    void drawTransition(DrawContext& context, float progress, RenderTexture* out) override;
    Color3B color_;
};

class TransitionFadeBL : public TransitionScene {
public:
    static TransitionFadeBL* create(float duration, Scene* scene);
    const char* kind() const override { return "TransitionFadeBL"; }

private:
    void drawTransition(DrawContext& context, float progress, RenderTexture* out) override;
};

}  // namespace engine
