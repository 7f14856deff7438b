// A node that emits particles: read from a particle file, ticked by the
// scheduler (after the actions) while it is in the running scene, drawn as
// textured, tinted, spinning quads.
//
// Particles are free: each stays at the world point it was emitted from when
// the system moves later, while the system's scale and rotation still shape
// it. A missing or broken file gives a valid system that draws nothing. A
// kept file (KeptParticleFiles.h) is not read again.
#pragma once

#include <string>

#include "engine/base/RefPtr.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace engine {

struct ParticleFile;

class ParticleSystem : public Node {
public:
    // Never null; the file's problems are logged with its name.
    static ParticleSystem* create(const std::string& plistFile);
    ~ParticleSystem() override;
    const char* kind() const override { return "ParticleSystem"; }

    void onEnter() override;
    void onExit() override;

    void stopSystem() { emitter_.stop(); }
    void resetSystem() { emitter_.reset(); }
    bool isActive() const { return emitter_.isActive(); }
    size_t getParticleCount() const { return emitter_.particles().size(); }

    // Settings for the particles emitted from now on.
    void setLife(float seconds) { settings().life = seconds; }
    void setLifeVar(float seconds) { settings().lifeVar = seconds; }
    void setDuration(float seconds) { settings().duration = seconds; }
    void setStartColor(Color4F c) { settings().startColor = c; }
    void setStartColorVar(Color4F c) { settings().startColorVar = c; }
    void setEndColor(Color4F c) { settings().endColor = c; }
    void setEndColorVar(Color4F c) { settings().endColorVar = c; }
    void setGravity(Vec2 gravity) { settings().gravity = gravity; }
    void setEmissionRate(float perSecond) { settings().emissionRate = perSecond; }
    void setTotalParticles(int total) { emitter_.setTotalParticles(total); }
    void setStartSize(float size) { settings().startSize = size; }
    void setStartSizeVar(float size) { settings().startSizeVar = size; }
    void setEndSize(float size) { settings().endSize = size; }
    void setEndSizeVar(float size) { settings().endSizeVar = size; }
    void setSpeed(float speed) { settings().speed = speed; }
    void setSpeedVar(float speed) { settings().speedVar = speed; }
    void setAngle(float degrees) { settings().angle = degrees; }
    void setAngleVar(float degrees) { settings().angleVar = degrees; }
    void setPosVar(Vec2 spread) { settings().posVar = spread; }

    const ParticleSettings& getSettings() const { return emitter_.settings(); }
    float getLife() const { return getSettings().life; }
    float getDuration() const { return getSettings().duration; }
    float getEmissionRate() const { return getSettings().emissionRate; }
    int getTotalParticles() const { return getSettings().totalParticles; }

    void setBlendAdditive(bool additive) { blend_ = additive ? BlendMode::Additive : BlendMode::Alpha; }
    bool isBlendAdditive() const { return blend_ == BlendMode::Additive; }
    // Null when the picture could not be found; then nothing is drawn.
    Texture* getTexture() const { return texture_.get(); }
    void setTexture(Texture* texture);

protected:
    // seed: where this system's random sequence starts.
    explicit ParticleSystem(uint32_t seed);
    // Seeds that depend only on a name, so a screen's sparkles repeat exactly.
    static uint32_t seedFor(const std::string& name);
    ParticleSettings& settings() { return emitter_.settings(); }
    void draw(DrawContext& context, const AffineTransform& toWorld) override;

private:
    void initWithFile(const std::string& plistFile);
    void takeSettings(const ParticleFile& file);
    void update(float dt);

    ParticleEmitter emitter_;
    RefPtr<Texture> texture_;
    BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace engine
