// The sounds the game plays as effects, for a host that decodes them ahead of
// their first play: every file in the sounds folder of the asset search paths
// but the music tracks, which the mixer streams from their files.
#pragma once

#include <string>
#include <vector>

namespace sounds {

// The music the game plays (asset names): the screens start it by these.
inline constexpr const char* kMenuMusic = "sounds/bg.mp3";
inline constexpr const char* kBathMusic = "sounds/kid.wav";
inline constexpr const char* kDressingMusic = "sounds/BabyDressing.wav";
const std::vector<std::string>& musicTracks();
// Asset names, sorted, each once.
std::vector<std::string> effectFiles();

}  // namespace sounds
