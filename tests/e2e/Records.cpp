/*
 * Turns recorded host calls and sound events into lines of text that tests can compare as plain
 * vectors. Both describe() overloads go through callLine(), so expected and actual calls match
 * exactly when their three parts give the same text. The audio functions walk the event log in
 * order.
 */
#include "Records.h"

#include <algorithm>
#include <cstdio>

#include "engine/audio/RecordingAudio.h"

using engine::SoundEvent;

namespace {

std::string callLine(const std::string& classPath, const std::string& method, const std::string& argument) {
    return classPath + "." + method + "(\"" + argument + "\")";
}

}  // namespace

std::vector<std::string> describe(const std::vector<host::HostCall>& calls) {
    std::vector<std::string> lines;
    for (const host::HostCall& call : calls) lines.push_back(callLine(call.classPath, call.method, call.argument));
    return lines;
}

std::vector<std::string> describe(const std::vector<ExpectedCall>& calls) {
    std::vector<std::string> lines;
    for (const ExpectedCall& call : calls) lines.push_back(callLine(call.classPath, call.method, call.argument));
    return lines;
}

std::vector<std::string> musicCalls(const engine::RecordingAudio& audio) {
    std::vector<std::string> lines;
    for (const SoundEvent& event : audio.events()) {
        switch (event.kind) {
            case SoundEvent::Kind::PlayMusic:
                // A looping play of sounds/bg.mp3 reads "play sounds/bg.mp3 looping".
                lines.push_back("play " + event.file + (event.loop ? " looping" : ""));
                break;
            case SoundEvent::Kind::StopMusic:
                lines.push_back("stop");
                break;
            case SoundEvent::Kind::PauseMusic:
                lines.push_back("pause");
                break;
            case SoundEvent::Kind::ResumeMusic:
                lines.push_back("resume");
                break;
            case SoundEvent::Kind::SetMusicVolume: {
                char text[32];
                // %g drops trailing zeros, so 0.5 gives "volume 0.5" and 1 gives "volume 1".
                std::snprintf(text, sizeof text, "volume %g", event.volume);
                lines.push_back(text);
                break;
            }
            default:
                break;
        }
    }
    return lines;
}

// The range from..to picks effects by when they started, to excluded, but whether they sound is
// asked at the time of the call. With from 40 and to 55, a loop started at event 45 is listed only
// if it still plays now. A file started twice and still sounding twice appears twice.
std::vector<std::string> loopingEffectsSounding(const engine::RecordingAudio& audio, size_t from, size_t to) {
    std::vector<std::string> files;
    const auto& events = audio.events();
    for (size_t i = from; i < std::min(to, events.size()); ++i) {
        const SoundEvent& event = events[i];
        if (event.kind == SoundEvent::Kind::PlayEffect && event.loop && audio.isEffectPlaying(event.id))
            files.push_back(event.file);
    }
    return files;
}
