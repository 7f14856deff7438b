/*
 * Reads particle files and their textures before they are needed and keeps them by path. A list of
 * paths can be queued and worked off one file per call, which spreads the loading out; look-ups
 * only find what is already kept and never load.
 */
#include "engine/particles/KeptParticleFiles.h"

#include <map>

#include "engine/particles/ParticleTexture.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

std::map<std::string, KeptParticleFile>& keptFiles() {
    static std::map<std::string, KeptParticleFile> files;
    return files;
}

std::vector<std::string>& filesAhead() {
    static std::vector<std::string> paths;
    return paths;
}

}  // namespace

void keepParticleFile(const std::string& path) {
    if (keptFiles().count(path)) return;
    std::optional<ParticleFile> file = readParticleFile(path);
    if (!file) return;
    Texture* texture = loadParticleTexture(path, *file);
    // Nothing is stored on failure, so a later call for this path tries again.
    if (!texture) return;
    // Decoded now: its text need not stay.
    file->embeddedTexture = Value();
    keptFiles().emplace(path, KeptParticleFile{std::move(*file), texture});
}

const KeptParticleFile* keptParticleFile(const std::string& path) {
    auto kept = keptFiles().find(path);
    // Map entries stay put as others are added, so the pointer holds until everything is
    // forgotten.
    return kept == keptFiles().end() ? nullptr : &kept->second;
}

void forgetKeptParticleFiles() {
    keptFiles().clear();
    filesAhead().clear();
}

// Replaces whatever was still queued.
void keepParticleFilesAhead(std::vector<std::string> paths) { filesAhead() = std::move(paths); }

bool keepNextParticleFileAhead() {
    // False also when there is no renderer yet; the queue is then left as it was.
    if (filesAhead().empty() || !TextureCache::getInstance()->renderer()) return false;
    const std::string path = filesAhead().front();
    // Removed before loading, so a file that fails does not block those behind it.
    filesAhead().erase(filesAhead().begin());
    keepParticleFile(path);  // one that cannot be had is not kept, and told once as ever
    return true;
}

}  // namespace engine
