/*
 * Turns a particle property list into a ParticleFile. readParticleFile() parses the file, wraps
 * its root in a Reader and lets three functions fill the settings from it, then takes position,
 * blending and texture itself. The Reader replaces unusable numbers with a fallback, so a damaged
 * entry costs only that entry and not the whole file. The texture is only carried along here, not
 * decoded.
 */
#include "engine/particles/ParticleFile.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "engine/storage/Plist.h"

namespace engine {
namespace {

// Editors' blend factor for "add the source on top" (GL_ONE as destination).
constexpr int64_t kBlendOne = 1;

// Holds a reference to the root, so the root value must outlive the reader.
class Reader {
public:
    explicit Reader(const Value& root) : root_(root) {}

    bool has(const char* key) const { return !root_[key].isNull(); }
    // Numbers that are missing, not numbers, or not finite as a float read as the fallback.
    float number(const char* key, float fallback = 0) const {
        const double v = root_[key].asDouble(fallback);
        // A comparison with NaN is false, so this one test turns away NaN, infinities and doubles
        // too large for a float, such as 1e39, before the cast.
        return std::fabs(v) <= std::numeric_limits<float>::max() ? static_cast<float>(v) : fallback;
    }
    Vec2 vec(const std::string& prefix) const {
        return {number((prefix + "x").c_str()), number((prefix + "y").c_str())};
    }
    Color4F colour(const std::string& prefix) const {
        return {number((prefix + "Red").c_str()), number((prefix + "Green").c_str()),
                number((prefix + "Blue").c_str()), number((prefix + "Alpha").c_str())};
    }
    const Value& operator[](const char* key) const { return root_[key]; }

private:
    const Value& root_;
};

void readCommon(const Reader& in, ParticleSettings& s) {
    // Any type other than 1, a missing one included, is read as gravity.
    s.mode = in.number("emitterType") == 1 ? EmitterMode::Radius : EmitterMode::Gravity;
    // Clamped while still a float, because converting a float beyond int's range is undefined. It
    // stays a float for the default rate below: 150 particles living 3 s give 50 a second, which
    // just keeps the system full.
    const float total = std::clamp(in.number("maxParticles"), 0.0f, float(ParticleSettings::kMaxParticles));
    s.totalParticles = static_cast<int>(total);
    // Without a duration the system emits forever; a fallback of 0 would stop it after one tick.
    s.duration = in.number("duration", -1);
    s.life = in.number("particleLifespan");
    s.lifeVar = in.number("particleLifespanVariance");
    // A life of a few denormals would make the rate infinite; any rate that fills the system at once is the same.
    s.emissionRate = in.has("emissionRate") ? in.number("emissionRate")
                     : s.life > 0           ? std::min(total / s.life, std::numeric_limits<float>::max())
                                            : 0;
    s.angle = in.number("angle");
    s.angleVar = in.number("angleVariance");
    s.posVar = in.vec("sourcePositionVariance");

    s.startSize = in.number("startParticleSize");
    s.startSizeVar = in.number("startParticleSizeVariance");
    // The fallback is negative so that a missing end size keeps the start size; 0 would shrink
    // each particle to nothing.
    s.endSize = in.number("finishParticleSize", -1);
    s.endSizeVar = in.number("finishParticleSizeVariance");
    s.startColor = in.colour("startColor");
    s.startColorVar = in.colour("startColorVariance");
    s.endColor = in.colour("finishColor");
    s.endColorVar = in.colour("finishColorVariance");
    s.startSpin = in.number("rotationStart");
    s.startSpinVar = in.number("rotationStartVariance");
    s.endSpin = in.number("rotationEnd");
    s.endSpinVar = in.number("rotationEndVariance");
}

void readGravity(const Reader& in, ParticleSettings& s) {
    s.gravity = in.vec("gravity");
    s.speed = in.number("speed");
    s.speedVar = in.number("speedVariance");
    s.radialAccel = in.number("radialAcceleration");
    s.radialAccelVar = in.number("radialAccelVariance");
    s.tangentialAccel = in.number("tangentialAcceleration");
    s.tangentialAccelVar = in.number("tangentialAccelVariance");
}

void readRadius(const Reader& in, ParticleSettings& s) {
    // The maximum is where a particle starts and the minimum where it ends, whichever of the two
    // is larger.
    s.startRadius = in.number("maxRadius");
    s.startRadiusVar = in.number("maxRadiusVariance");
    s.endRadius = in.number("minRadius");
    s.endRadiusVar = in.number("minRadiusVariance");
    s.rotatePerSecond = in.number("rotatePerSecond");
    s.rotatePerSecondVar = in.number("rotatePerSecondVariance");
}

}  // namespace

std::optional<ParticleFile> readParticleFile(const std::string& path) {
    const Value root = PlistReader::parsePlistFile(path);
    if (root.isNull()) return std::nullopt;  // the reader has logged the file
    if (!root.asMap()) {
        log("particles %s: not a particle dictionary", path.c_str());
        return std::nullopt;
    }
    const Reader in(root);
    ParticleFile file;
    readCommon(in, file.settings);
    // Both groups are read whatever the mode; the emitter uses only the one its mode selects.
    readGravity(in, file.settings);
    readRadius(in, file.settings);
    file.position = in.vec("sourcePosition");
    // Only the destination factor is looked at; any other value means ordinary alpha blending.
    file.additive = in["blendFuncDestination"].asInt() == kBlendOne;
    file.textureFileName = in["textureFileName"].asString();
    file.embeddedTexture = in["textureImageData"];
    return file;
}

}  // namespace engine
