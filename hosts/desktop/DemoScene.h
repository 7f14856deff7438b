// The engine's demo scene, shown by the desktop program until the game's
// own screens are wired in: pictures from the asset pack moving on timed
// actions, a button that plays a sound, a touch that drags a sprite.
#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

class DemoLayer : public engine::Layer {
public:
    static engine::Scene* scene();
    bool init() override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;
    void onKeyBackClicked() override;

private:
    engine::Sprite* dragged_ = nullptr;
};
