// What an emitter makes: the settings every new particle is drawn from.
// Angles are degrees counter-clockwise from +x; spins are degrees clockwise,
// like node rotation; lengths are points of the system's own space.
#pragma once

#include "engine/base/Color.h"
#include "engine/base/Geometry.h"

namespace engine {

enum class EmitterMode { Gravity,
                         Radius };

struct ParticleSettings {
    // Keeps a hostile file or setter from asking for millions of particles.
    static constexpr int kMaxParticles = 10000;

    EmitterMode mode = EmitterMode::Gravity;
    int totalParticles = 0;
    float duration = -1;     // seconds of emission after a reset; negative: forever
    float emissionRate = 0;  // particles a second
    float life = 0, lifeVar = 0;
    float angle = 0, angleVar = 0;
    Vec2 posVar;  // spread of the emission point (gravity mode)

    float startSize = 0, startSizeVar = 0;
    float endSize = -1, endSizeVar = 0;  // a negative end size keeps the start size
    Color4F startColor, startColorVar{0, 0, 0, 0};
    Color4F endColor, endColorVar{0, 0, 0, 0};
    float startSpin = 0, startSpinVar = 0;
    float endSpin = 0, endSpinVar = 0;

    // Gravity mode: particles fly off and are pulled about.
    Vec2 gravity;
    float speed = 0, speedVar = 0;
    float radialAccel = 0, radialAccelVar = 0;
    float tangentialAccel = 0, tangentialAccelVar = 0;

    // Radius mode: particles circle the emission point while the radius goes
    // from its start to its end value over their life.
    float startRadius = 0, startRadiusVar = 0;
    float endRadius = 0, endRadiusVar = 0;
    float rotatePerSecond = 0, rotatePerSecondVar = 0;
};

}  // namespace engine
