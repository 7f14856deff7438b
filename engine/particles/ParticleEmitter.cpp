/*
 * Simulates the particles of one emitter, tick by tick. update() turns elapsed time into calls to
 * emit(), which rolls a particle's start values and per-second rates of change from the settings;
 * advance() then applies those rates, and particles whose time has run out are erased. All rolls
 * come from spread() on one generator, so the order of the calls decides what a given seed
 * produces: adding, removing or swapping one changes every later particle.
 */
#include "engine/particles/ParticleEmitter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180;

float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

Vec2 polar(float radians, float length) { return {std::cos(radians) * length, std::sin(radians) * length}; }

}  // namespace

void ParticleEmitter::setTotalParticles(int total) {
    settings_.totalParticles = std::clamp(total, 0, ParticleSettings::kMaxParticles);
    // New particles are appended and erasing keeps their order, so shrinking cuts the youngest
    // ones.
    if (particles_.size() > static_cast<size_t>(settings_.totalParticles))
        particles_.resize(static_cast<size_t>(settings_.totalParticles));
}

float ParticleEmitter::spread() {
    // Draws run from 1 to 2147483646, which map to exactly -1 and 1. The division is done in
    // double because a float cannot hold 31-bit integers exactly.
    constexpr double range = std::minstd_rand::max() - std::minstd_rand::min();
    const double unit = static_cast<double>(random_() - std::minstd_rand::min()) / range;
    return static_cast<float>(unit * 2 - 1);
}

void ParticleEmitter::update(float dt, Vec2 origin) {
    // settings() lets callers write totalParticles without the clamp, and a negative count would
    // become a huge size_t.
    const auto capacity = static_cast<size_t>(std::max(settings_.totalParticles, 0));
    if (active_) {
        if (settings_.emissionRate > 0) {
            const float interval = 1 / settings_.emissionRate;
            // Time spent at capacity is not saved up, so a long wait does not end in a burst once
            // places come free.
            if (particles_.size() < capacity) emitCounter_ += dt;
            // At 50 a second the interval is 0.02 s, so a tick of 0.05 s emits two particles and
            // carries about 0.01 s over. The capacity test also ends the loop when the interval is
            // vanishingly small.
            while (particles_.size() < capacity && emitCounter_ >= interval) {
                emit(origin);
                emitCounter_ -= interval;
            }
        }
        elapsed_ += dt;
        // Tested after emission, so a duration of 0 still gets one tick of particles.
        if (settings_.duration >= 0 && elapsed_ >= settings_.duration) stop();
    }
    for (Particle& p : particles_) {
        p.timeToLive -= dt;
        if (p.timeToLive > 0) advance(p, dt);
    }
    // Written as a negation so that a NaN life is removed too; a test for <= 0 would keep it for
    // good.
    std::erase_if(particles_, [](const Particle& p) { return !(p.timeToLive > 0); });
}

void ParticleEmitter::stop() {
    active_ = false;
    emitCounter_ = 0;
}

// The generator is not reseeded, so a second run continues the sequence instead of repeating the
// first.
void ParticleEmitter::reset() {
    particles_.clear();
    active_ = true;
    elapsed_ = 0;
    emitCounter_ = 0;
}

void ParticleEmitter::emit(Vec2 origin) {
    const ParticleSettings& s = settings_;
    Particle p;
    p.origin = origin;
    p.timeToLive = std::max(0.0f, s.life + s.lifeVar * spread());
    // A particle that dies in its first tick still gets finite rates of change.
    const float perSecond = p.timeToLive > 0 ? 1 / p.timeToLive : 0;

    // The channels are rolled in separate statements because the evaluation order of plain
    // function arguments is not fixed, while a braced list runs left to right.
    auto colour = [this](const Color4F& c, const Color4F& var) {
        const float r = clamp01(c.r + var.r * spread());
        const float g = clamp01(c.g + var.g * spread());
        const float b = clamp01(c.b + var.b * spread());
        return Color4F{r, g, b, clamp01(c.a + var.a * spread())};
    };
    const Color4F start = colour(s.startColor, s.startColorVar);
    const Color4F end = colour(s.endColor, s.endColorVar);
    p.color = start;
    p.deltaColor = {(end.r - start.r) * perSecond, (end.g - start.g) * perSecond, (end.b - start.b) * perSecond,
                    (end.a - start.a) * perSecond};

    p.size = std::max(0.0f, s.startSize + s.startSizeVar * spread());
    // A negative end size leaves deltaSize at 0 and also skips a roll.
    if (s.endSize >= 0) p.deltaSize = (std::max(0.0f, s.endSize + s.endSizeVar * spread()) - p.size) * perSecond;
    p.spin = s.startSpin + s.startSpinVar * spread();
    p.deltaSpin = (s.endSpin + s.endSpinVar * spread() - p.spin) * perSecond;

    const float angle = (s.angle + s.angleVar * spread()) * kRadiansPerDegree;
    if (s.mode == EmitterMode::Gravity) {
        p.pos = {s.posVar.x * spread(), s.posVar.y * spread()};
        p.dir = polar(angle, s.speed + s.speedVar * spread());
        p.radialAccel = s.radialAccel + s.radialAccelVar * spread();
        p.tangentialAccel = s.tangentialAccel + s.tangentialAccelVar * spread();
    } else {
        p.angle = angle;
        p.radius = s.startRadius + s.startRadiusVar * spread();
        p.deltaRadius = (s.endRadius + s.endRadiusVar * spread() - p.radius) * perSecond;
        p.radiansPerSecond = (s.rotatePerSecond + s.rotatePerSecondVar * spread()) * kRadiansPerDegree;
        p.pos = polar(p.angle, p.radius);
    }
    particles_.push_back(p);
}

void ParticleEmitter::advance(Particle& p, float dt) const {
    if (settings_.mode == EmitterMode::Gravity) {
        const float distance = p.pos.length();
        const Vec2 radial = distance > 0 ? p.pos * (1 / distance) : Vec2();
        const Vec2 tangential{-radial.y, radial.x};
        const Vec2 accel = radial * p.radialAccel + tangential * p.tangentialAccel + settings_.gravity;
        // Velocity changes first and the position then uses the new velocity; swapping the two
        // lines alters every path.
        p.dir = p.dir + accel * dt;
        p.pos = p.pos + p.dir * dt;
    } else {
        p.angle += p.radiansPerSecond * dt;
        p.radius += p.deltaRadius * dt;
        p.pos = polar(p.angle, p.radius);
    }
    p.color.r += p.deltaColor.r * dt;
    p.color.g += p.deltaColor.g * dt;
    p.color.b += p.deltaColor.b * dt;
    p.color.a += p.deltaColor.a * dt;
    p.size = std::max(0.0f, p.size + p.deltaSize * dt);
    p.spin += p.deltaSpin * dt;
}

}  // namespace engine
