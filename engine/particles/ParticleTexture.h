// Finds the picture a particle file names, as the editors do: the file next
// to the particle file when it loads, else the picture embedded in the
// particle file. Either way it is cached under the file's name.
#pragma once

#include <string>

#include "engine/particles/ParticleFile.h"
#include "engine/render/Texture.h"

namespace engine {

// Null, with a log line naming the particle file, when neither source gives
// a picture; null and quiet while no renderer exists (as for sprites).
Texture* loadParticleTexture(const std::string& particleFilePath, const ParticleFile& file);

}  // namespace engine
