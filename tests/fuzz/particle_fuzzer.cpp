// Feeds arbitrary bytes to the particle-file reader and then to the texture
// loader, which inflates and decodes an embedded picture. The first byte
// chooses what the rest is: a whole particle file, or the picture a real
// particle file embeds (gzipped and base64-encoded here, so that the fuzzer
// reaches the decoder instead of stopping at the checksum). The settings that
// come out must be finite and within their bounds.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "engine/particles/ParticleFile.h"
#include "engine/particles/ParticleTexture.h"
#include "engine/render/TextureCache.h"
#include "engine/storage/Compression.h"

namespace {

std::string particleFileEmbedding(const std::vector<uint8_t>& picture) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>emitterType</key><real>0</real><key>maxParticles</key><real>40</real>
<key>particleLifespan</key><real>1.5</real><key>startParticleSize</key><real>24</real>
<key>textureFileName</key><string>missing.png</string>
<key>textureImageData</key><string>)" +
           engine::base64Encode(engine::gzip(picture)) + R"(</string>
</dict></plist>
)";
}

void checkSettings(const engine::ParticleSettings& s) {
    const float numbers[] = {s.duration, s.emissionRate, s.life, s.lifeVar, s.angle, s.angleVar,
                             s.posVar.x, s.posVar.y, s.startSize, s.startSizeVar, s.endSize, s.endSizeVar,
                             s.startColor.r, s.startColor.a, s.endColor.g, s.endColorVar.b, s.startSpin,
                             s.endSpinVar, s.gravity.x, s.gravity.y, s.speed, s.speedVar, s.radialAccel,
                             s.tangentialAccelVar, s.startRadius, s.endRadiusVar, s.rotatePerSecond,
                             s.rotatePerSecondVar};
    for (float n : numbers)
        if (!std::isfinite(n)) std::abort();
    if (s.totalParticles < 0 || s.totalParticles > engine::ParticleSettings::kMaxParticles) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::setUpEngine();
    if (size == 0) return 0;
    const bool whole = data[0] & 1;
    std::string path;
    if (whole) {
        path = fuzz::writeInput("smoke.plist", data + 1, size - 1);
    } else {
        const std::string text = particleFileEmbedding(std::vector<uint8_t>(data + 1, data + size));
        path = fuzz::writeInput("smoke.plist", reinterpret_cast<const uint8_t*>(text.data()), text.size());
    }
    const std::optional<engine::ParticleFile> file = engine::readParticleFile(path);
    if (!file) return 0;
    checkSettings(file->settings);
    if (const engine::Texture* texture = engine::loadParticleTexture(path, *file))
        if (texture->pixelsWide() <= 0 || texture->pixelsHigh() <= 0) std::abort();
    engine::TextureCache::getInstance()->removeAllTextures();
    return 0;
}
