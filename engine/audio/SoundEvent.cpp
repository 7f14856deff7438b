/*
 * Turns a recorded audio call into one readable line. The call's kind picks the words and which
 * fields are read, and the time goes at the end, so a volume of 0.5 set at 2.5 gives: music volume
 * 0.50 at 2.500
 */
#include "engine/audio/SoundEvent.h"

#include <cstdio>

namespace engine {
namespace {

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

std::string number(const char* format, double value) {
    char text[32];
    // Longer text is cut to 31 characters and a terminator; format must take exactly one double.
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string what(const SoundEvent& event) {
    // Brings its own leading space, so a play that does not loop leaves no double gap.
    const std::string looping = event.loop ? " looping" : "";
    switch (event.kind) {
        case SoundEvent::Kind::PlayEffect:
            return "effect " + quoted(event.file) + looping + " id " + std::to_string(event.id);
        case SoundEvent::Kind::StopEffect:
            return "stop effect " + std::to_string(event.id);
        case SoundEvent::Kind::StopAllEffects:
            return "stop all effects";
        case SoundEvent::Kind::StopLoopingEffects:
            return "stop looping effects";
        case SoundEvent::Kind::PauseAllEffects:
            return "pause all effects";
        case SoundEvent::Kind::ResumeAllEffects:
            return "resume all effects";
        case SoundEvent::Kind::PlayMusic:
            return "music " + quoted(event.file) + looping;
        case SoundEvent::Kind::StopMusic:
            return "stop music";
        case SoundEvent::Kind::PauseMusic:
            return "pause music";
        case SoundEvent::Kind::ResumeMusic:
            return "resume music";
        case SoundEvent::Kind::SetMusicVolume:
            return "music volume " + number("%.2f", event.volume);
    }
    // Reached only by a kind outside the enumerators.
    return "?";
}

}  // namespace

std::string SoundEvent::line() const { return what(*this) + " at " + number("%.3f", time); }

}  // namespace engine
