// The sprite scene the drawing benchmarks share: one soft-edged picture,
// sprites scattered over the screen or as far right of it (two screens'
// widths from the left edge, so a target kOffScreenWiden screens wide holds them).
#pragma once

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/ImageFile.h"

inline constexpr int kPicture = 32;
inline constexpr float kOffScreenWiden = 4;

// A soft-edged disc, so that every pixel is blended.
inline engine::Image discPicture() {
    engine::Image image{kPicture, kPicture, std::vector<uint8_t>(kPicture * kPicture * 4)};
    const float centre = (kPicture - 1) * 0.5f;
    for (int y = 0; y < kPicture; ++y)
        for (int x = 0; x < kPicture; ++x) {
            const float edge = std::hypot(static_cast<float>(x) - centre, static_cast<float>(y) - centre) / centre;
            uint8_t* p = &image.rgba[(y * kPicture + x) * 4];
            p[0] = static_cast<uint8_t>(255 * x / kPicture);
            p[1] = static_cast<uint8_t>(255 * y / kPicture);
            p[2] = 200;
            p[3] = static_cast<uint8_t>(255 * std::clamp(1.2f - edge, 0.0f, 1.0f) / 1.2f);
        }
    return image;
}

// Sprites all over the screen (or as far right of it); a quarter rotated, a
// quarter scaled, a quarter both and half-transparent; some tinted.
inline engine::Scene* scatteredSprites(engine::Texture* texture, int count, engine::Size screen, bool onScreen) {
    std::mt19937 random(20240601);
    std::uniform_real_distribution<float> unit(0, 1);
    engine::Scene* scene = engine::Scene::create();
    engine::Layer* layer = engine::Layer::create();
    scene->addChild(layer);
    if (!onScreen) layer->setPosition(2 * screen.width, 0);
    engine::SpriteFrame* frame = engine::SpriteFrame::create(texture, engine::Rect(0, 0, kPicture, kPicture));
    for (int i = 0; i < count; ++i) {
        engine::Sprite* sprite = engine::Sprite::createWithSpriteFrame(frame);
        sprite->setPosition(unit(random) * screen.width, unit(random) * screen.height);
        if (i % 4 == 1 || i % 4 == 3) sprite->setRotation(unit(random) * 360);
        if (i % 4 == 2 || i % 4 == 3) sprite->setScale(0.5f + unit(random) * 1.5f);
        if (i % 4 == 3) sprite->setOpacity(128);
        if (i % 5 == 0) sprite->setColor(engine::Color3B{255, 200, 120});
        layer->addChild(sprite);
    }
    return scene;
}

// A frame where every transform changes: each sprite turns a little further.
inline void turnSprites(engine::Scene& scene, float degrees) {
    for (engine::Node* sprite : scene.getChildren().front()->getChildren())
        sprite->setRotation(sprite->getRotation() + degrees);
}
