/*
 * Lists the effects by scanning the search paths and taking the music out.
 */
#include "app/SoundEffects.h"

#include <filesystem>
#include <set>

#include "engine/storage/FileUtils.h"

namespace sounds {

const std::vector<std::string>& musicTracks() {
    static const std::vector<std::string> tracks{kMenuMusic, kBathMusic, kDressingMusic};
    return tracks;
}

std::vector<std::string> effectFiles() {
    // The set sorts the names and merges a file found under several roots.
    std::set<std::string> files;
    for (const std::string& root : engine::FileUtils::getInstance().getSearchPaths()) {
        // With an error code, a root without a sounds folder gives no entries instead of throwing.
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(root) / "sounds", error))
            if (entry.is_regular_file()) files.insert("sounds/" + entry.path().filename().string());
    }
    for (const std::string& track : musicTracks()) files.erase(track);
    return {files.begin(), files.end()};
}

}  // namespace sounds
