// The screen pattern every screen class follows: a scene factory that hosts a
// fresh screen layer alone in a new scene, and a two-phase instance factory.
//
//   class Weight : public Screen<Weight> { ... bool init() override; ... };
//   engine::Scene* scene = Weight::scene();
#pragma once

#include <cstring>
#include <new>

#include "app/ScreenLayer.h"
#include "engine/scene/Scene.h"

template <class T>
class Screen : public ScreenLayer {
public:
    // Two phases: zeroed memory, construction, then the build step; null when it fails.
    static T* create() {
        void* memory = ::operator new(sizeof(T));
        std::memset(memory, 0, sizeof(T));
        T* layer = new (memory) T();
        if (!layer->init()) {
            delete layer;
            return nullptr;
        }
        layer->autorelease();
        return layer;
    }

    // A new scene holding a new screen layer; nothing is cached.
    static engine::Scene* scene() {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(create());
        return scene;
    }
};
