// What the recording bridge and the recording audio saw, as readable lines
// that a failed comparison prints in full.
#pragma once

#include <limits>
#include <string>
#include <vector>

#include "app/RecordingBridge.h"

namespace engine {
class RecordingAudio;
}

struct ExpectedCall {
    const char* classPath;
    const char* method;
    const char* argument;
};

std::vector<std::string> describe(const std::vector<host::HostCall>& calls);
std::vector<std::string> describe(const std::vector<ExpectedCall>& calls);

// The music calls in order: "play FILE [looping]", "stop", "pause", "resume", "volume V".
std::vector<std::string> musicCalls(const engine::RecordingAudio& audio);

// Looping effects started among the recorded events [from, to) that still sound.
std::vector<std::string> loopingEffectsSounding(const engine::RecordingAudio& audio, size_t from,
                                                size_t to = std::numeric_limits<size_t>::max());
