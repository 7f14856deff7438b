// The simulation behind a particle system, free of nodes and drawing:
// emission at a rate for a duration, ageing, and the motion of each particle.
//
// Each emitter draws from its own seeded generator, never from lrand48, so
// sparkles cannot disturb the game's random sequence and runs repeat exactly.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

#include "engine/particles/ParticleSettings.h"

namespace engine {

struct Particle {
    Vec2 origin;  // world point the particle was emitted at; it stays there
    Vec2 pos;     // offset from origin, in the system's own space
    Color4F color, deltaColor;
    float size = 0, deltaSize = 0;
    float spin = 0, deltaSpin = 0;
    float timeToLive = 0;
    // Gravity mode.
    Vec2 dir;
    float radialAccel = 0, tangentialAccel = 0;
    // Radius mode (radians).
    float angle = 0, radiansPerSecond = 0;
    float radius = 0, deltaRadius = 0;
};

class ParticleEmitter {
public:
    explicit ParticleEmitter(uint32_t seed) : random_(seed) {}

    // Changes reach the particles emitted afterwards.
    ParticleSettings& settings() { return settings_; }
    const ParticleSettings& settings() const { return settings_; }
    // Clamped to 0..kMaxParticles; live particles beyond the new total go.
    void setTotalParticles(int total);

    // One tick: emit at origin (world space) while active, then age and move
    // every particle, the new ones included.
    void update(float dt, Vec2 origin);
    // No new particles; the live ones finish their lives.
    void stop();
    // Live particles gone, and a new emission of `duration` seconds begins.
    void reset();

    bool isActive() const { return active_; }
    const std::vector<Particle>& particles() const { return particles_; }

private:
    void emit(Vec2 origin);
    void advance(Particle& p, float dt) const;
    // Uniform in [-1, 1].
    float spread();

    ParticleSettings settings_;
    std::vector<Particle> particles_;
    std::minstd_rand random_;
    bool active_ = true;
    float elapsed_ = 0;
    float emitCounter_ = 0;
};

}  // namespace engine
