/*
 * Sets up a particle system as smoke from constants instead of a file. create() builds the system
 * and gives it the puff picture, which is drawn on first use and then found in the texture cache
 * under a fixed key, so later smokes share it.
 */
#include "engine/particles/ParticleSmoke.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TextureCache.h"
#include "engine/storage/ImageFile.h"

namespace engine {
namespace {

constexpr int kPuffSize = 32;

// White, so the particle colour tints it; alpha falls off smoothly to nothing
// a pixel inside the border, so no edge shows when the picture is scaled.
Image puffImage() {
    Image image{kPuffSize, kPuffSize, std::vector<uint8_t>(kPuffSize * kPuffSize * 4, 255)};
    const float centre = kPuffSize / 2.0f, radius = centre - 1;
    for (int y = 0; y < kPuffSize; ++y)
        for (int x = 0; x < kPuffSize; ++x) {
            // Measured from pixel centres: column 0 lies 15.5 pixels from the centre at 16, past
            // the radius of 15, so its alpha is 0.
            const float dx = (static_cast<float>(x) + 0.5f - centre) / radius, dy = (static_cast<float>(y) + 0.5f - centre) / radius;
            const float edge = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            // Smoothstep, flat at both ends: an edge of 0.25 gives about 0.16, and 0.5 gives 0.5.
            const float alpha = edge * edge * (3 - 2 * edge);
            image.rgba[(static_cast<size_t>(y) * kPuffSize + x) * 4 + 3] =
                static_cast<uint8_t>(std::lround(alpha * 255));
        }
    return image;
}

Texture* puffTexture() {
    TextureCache* cache = TextureCache::getInstance();
    if (Texture* cached = cache->textureForKey(ParticleSmoke::kPuffTextureKey)) return cached;
    return cache->addImage(puffImage(), ParticleSmoke::kPuffTextureKey);
}

}  // namespace

// The seed comes from a constant, so every smoke starts the same random sequence.
ParticleSmoke::ParticleSmoke() : ParticleSystem(seedFor(kPuffTextureKey)) {
    ParticleSettings& s = settings();
    s.mode = EmitterMode::Gravity;
    s.duration = -1;
    s.life = 3;
    s.lifeVar = 0.5f;
    s.emissionRate = 50;
    s.angle = 90;
    s.angleVar = 15;
    s.speed = 30;
    s.speedVar = 12;
    s.posVar = {16, 4};
    s.startSize = 56;
    s.startSizeVar = 12;
    s.endSize = 80;
    s.endSizeVar = 16;
    s.startColor = {0.75f, 0.75f, 0.75f, 0.9f};
    s.startColorVar = {0.05f, 0.05f, 0.05f, 0};
    s.endColor = {0.5f, 0.5f, 0.5f, 0};
    // Matches 50 a second times the mean life of 3 s; a lower total would make the stream stall
    // while full.
    setTotalParticles(150);
    setBlendAdditive(false);
}

ParticleSmoke* ParticleSmoke::create() {
    auto* smoke = new ParticleSmoke();
    smoke->setTexture(puffTexture());
    smoke->autorelease();
    return smoke;
}

}  // namespace engine
