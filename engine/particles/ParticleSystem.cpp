/*
 * Connects an emitter to the scene. Creation fills the settings and picture from a kept file or,
 * failing that, from disk. Entering the scene schedules update(), which passes the node's current
 * world position to the emitter, and leaving it unschedules that again, so particles stand still
 * while the node is out of the scene. draw() only reads the particles and hands one quad for each
 * visible one to the context.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/particles/KeptParticleFiles.h"
#include "engine/particles/ParticleFile.h"
#include "engine/particles/ParticleTexture.h"
#include "engine/render/DrawContext.h"
#include "engine/scene/Director.h"

namespace engine {
namespace {

uint8_t toByte(float unit) { return static_cast<uint8_t>(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255)); }

}  // namespace

ParticleSystem::ParticleSystem(uint32_t seed) : emitter_(seed) {}

ParticleSystem::~ParticleSystem() {
    // The scheduled callback captures this, so it must not outlive the node.
    Director::getInstance()->getScheduler().unscheduleUpdate(this);
}

uint32_t ParticleSystem::seedFor(const std::string& name) {
    // FNV-1a: the same on every platform and every run.
    uint32_t hash = 2166136261u;
    // The bytes are taken as unsigned because plain char is signed on some platforms, where names
    // with bytes above 127 would hash differently.
    for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
    return hash;
}

ParticleSystem* ParticleSystem::create(const std::string& plistFile) {
    auto* system = new ParticleSystem(seedFor(plistFile));
    system->initWithFile(plistFile);
    system->autorelease();
    return system;
}

void ParticleSystem::initWithFile(const std::string& plistFile) {
    if (const KeptParticleFile* kept = keptParticleFile(plistFile)) {
        takeSettings(kept->file);
        setTexture(kept->texture.get());
        return;
    }
    std::optional<ParticleFile> file = readParticleFile(plistFile);
    if (!file) return;  // logged; no particles, nothing drawn
    takeSettings(*file);
    setTexture(loadParticleTexture(plistFile, *file));
}

void ParticleSystem::takeSettings(const ParticleFile& file) {
    // Replaces the settings as a whole, so anything set earlier is lost.
    settings() = file.settings;
    setPosition(file.position);
    setBlendAdditive(file.additive);
}

void ParticleSystem::setTexture(Texture* texture) {
    texture_ = texture;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    Director::getInstance()->getScheduler().scheduleUpdate(this, Scheduler::kParticlePriority,
                                                           [this](float dt) { update(dt); });
}

void ParticleSystem::onExit() {
    Director::getInstance()->getScheduler().unscheduleUpdate(this);
    Node::onExit();
}

void ParticleSystem::update(float dt) { emitter_.update(dt, convertToWorldSpace(Vec2())); }

void ParticleSystem::draw(DrawContext& context, const AffineTransform& toWorld) {
    if (!texture_ || !texture_->id()) return;
    // The system's scale and rotation shape every particle about its own origin.
    auto shape = [&toWorld](Vec2 v) {
        // The translation is left out on purpose: p.origin is already a world point, and adding it
        // would drag old particles along with the node.
        return Vec2(toWorld.a * v.x + toWorld.c * v.y, toWorld.b * v.x + toWorld.d * v.y);
    };
    const Vec2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (const Particle& p : emitter_.particles()) {
        if (p.size <= 0) continue;
        const Vec2 centre = p.origin + shape(p.pos);
        const float half = p.size / 2;
        const float radians = p.spin * std::numbers::pi_v<float> / 180;
        // Half the size is folded into the sine and cosine. For size 10 and no spin the top
        // corners are (-5, 5) and (5, 5); at a spin of 90 the top-left one lands on (5, 5), a
        // clockwise turn.
        const float cs = std::cos(radians) * half, sn = std::sin(radians) * half;
        // The particle's square turned clockwise by its spin: top-left and top-right corners.
        const Vec2 topLeft(-cs + sn, sn + cs), topRight(cs + sn, -sn + cs);
        // Opposite corners are negatives of each other, which gives top-left, top-right,
        // bottom-right, bottom-left, the order of uv.
        const Vec2 corners[4] = {centre + shape(topLeft), centre + shape(topRight), centre - shape(topLeft),
                                 centre - shape(topRight)};
        const Color4B colour{toByte(p.color.r), toByte(p.color.g), toByte(p.color.b), toByte(p.color.a)};
        context.addQuad(texture_->id(), blend_, corners, uv, colour);
    }
}

}  // namespace engine
