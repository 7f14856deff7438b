/*
 * Keeps the one installed audio engine and the checks its backends share.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>

#include "engine/audio/SdlMixerAudio.h"
#include "engine/base/Log.h"
#include "engine/storage/FailureMemo.h"
#include "engine/storage/FileUtils.h"

namespace engine {
namespace {

std::unique_ptr<AudioEngine>& installed() {
    // Made on the first call, so it is ready whichever static object asks first.
    static std::unique_ptr<AudioEngine> engine;
    return engine;
}

}  // namespace

AudioEngine* AudioEngine::getInstance() {
    std::unique_ptr<AudioEngine>& engine = installed();
    if (!engine) engine = std::make_unique<SdlMixerAudio>();
    return engine.get();
}

std::unique_ptr<AudioEngine> AudioEngine::setInstance(std::unique_ptr<AudioEngine> engine) {
    // Moving out empties the slot; a null engine leaves it empty, and getInstance() then makes the
    // default.
    std::unique_ptr<AudioEngine> previous = std::move(installed());
    installed() = std::move(engine);
    return previous;
}

std::string AudioEngine::findSoundFile(const std::string& file) {
    std::string path = FileUtils::getInstance().fullPathForFilename(file);
    // Told once a run: a screen may play it again and again.
    if (path.empty() && loadFailures().noteFailure(file)) log("audio: missing sound \"%s\"", file.c_str());
    return path;
}

// NaN fails the comparison and so ends up at 0.
float AudioEngine::clampVolume(float volume) { return volume > 0.0f ? std::min(volume, 1.0f) : 0.0f; }

}  // namespace engine
