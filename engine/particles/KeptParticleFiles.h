// Particle files that screens build systems from on every visit, read once
// and kept with their picture: a system built from a kept file reads,
// parses and decodes nothing (a star's picture is 16 KB). Kept until the
// engine stops.
#pragma once

#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/particles/ParticleFile.h"
#include "engine/render/Texture.h"

namespace engine {

struct KeptParticleFile {
    ParticleFile file;
    RefPtr<Texture> texture;
};

// Reads path and its picture unless kept already. A file or picture that
// cannot be had is not kept: the systems built from it read it again and
// tell once a run, as before.
void keepParticleFile(const std::string& path);
// Null when path is not kept.
const KeptParticleFile* keptParticleFile(const std::string& path);
void forgetKeptParticleFiles();
// Files to keep where a host has time to spare between frames, so that no
// frame reads one: keepNextParticleFileAhead keeps the next of them (once
// there is a renderer for its picture); false when none was left to keep.
void keepParticleFilesAhead(std::vector<std::string> paths);
bool keepNextParticleFileAhead();

}  // namespace engine
