// One call into the audio engine as the recording backend saw it, with the
// game time at which it came.
#pragma once

#include <string>

namespace engine {

struct SoundEvent {
    enum class Kind {
        PlayEffect,
        StopEffect,
        StopAllEffects,
        StopLoopingEffects,
        PauseAllEffects,
        ResumeAllEffects,
        PlayMusic,
        StopMusic,
        PauseMusic,
        ResumeMusic,
        SetMusicVolume,
    };

    Kind kind = Kind::PlayEffect;
    double time = 0.0;
    std::string file;     // the asset name, for the two plays
    bool loop = false;    // for the two plays
    int id = 0;           // the id handed out, or the one asked to stop
    float volume = 0.0f;  // after clamping, for SetMusicVolume

    bool isPlay() const { return kind == Kind::PlayEffect || kind == Kind::PlayMusic; }
    // One readable line, e.g. effect "sounds/pump.wav" looping id 3 at 2.500
    std::string line() const;
};

}  // namespace engine
