#include "engine/particles/KeptParticleFiles.h"

#include <map>

#include "engine/particles/ParticleTexture.h"

namespace engine {
namespace {

std::map<std::string, KeptParticleFile>& keptFiles() {
    static std::map<std::string, KeptParticleFile> files;
    return files;
}

}  // namespace

void keepParticleFile(const std::string& path) {
    if (keptFiles().count(path)) return;
    std::optional<ParticleFile> file = readParticleFile(path);
    if (!file) return;
    Texture* texture = loadParticleTexture(path, *file);
    if (!texture) return;
    // Decoded now: its text need not stay.
    file->embeddedTexture = Value();
    keptFiles().emplace(path, KeptParticleFile{std::move(*file), texture});
}

const KeptParticleFile* keptParticleFile(const std::string& path) {
    auto kept = keptFiles().find(path);
    return kept == keptFiles().end() ? nullptr : &kept->second;
}

void forgetKeptParticleFiles() { keptFiles().clear(); }

}  // namespace engine
