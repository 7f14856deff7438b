// Reads the particle editors' property-list format: emitter type 0 (gravity)
// or 1 (radius), colours, sizes, spins, speeds, life, duration, blend, and the
// texture either as a file next to the particle file or embedded in it.
#pragma once

#include <optional>
#include <string>

#include "engine/base/Value.h"
#include "engine/particles/ParticleSettings.h"

namespace engine {

struct ParticleFile {
    ParticleSettings settings;
    // The editor's emission point; the system starts there until placed.
    Vec2 position;
    bool additive = false;
    std::string textureFileName;  // relative to the particle file's folder
    // Base64 text (or plist data) of a gzip or zlib stream of a picture file.
    Value embeddedTexture;
};

// Nothing, with one log line naming the file, when it is missing or not a
// particle dictionary. Values out of range are clamped, never trusted.
std::optional<ParticleFile> readParticleFile(const std::string& path);

}  // namespace engine
