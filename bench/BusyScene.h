// A scene of N small sprites in one layer, each running the action made for
// its index: the load the action and tear-down benchmarks share.
#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

inline engine::Scene* busyScene(int count, engine::Action* (*makeAction)(int)) {
    using namespace engine;
    Scene* scene = Scene::create();
    Layer* layer = Layer::create();
    scene->addChild(layer);
    for (int i = 0; i < count; ++i) {
        Sprite* sprite = Sprite::create();
        sprite->setTextureRect(Rect(0, 0, 8, 8));
        sprite->setPosition(static_cast<float>(i % 640), static_cast<float>(i % 960));
        layer->addChild(sprite);
        sprite->runAction(makeAction(i));
    }
    return scene;
}
