/*
 * Plays sounds through SDL_mixer, effects on mixer channels and music apart from them. onChannel_
 * holds the play last started on each channel, and effect ids are looked up there. Decoded effects
 * are cached in chunks_ by full path until destruction. Without an audio device the calls still
 * look up files but play nothing. decodeAhead() can be called early so that playEffect() may find
 * its sounds already decoded.
 */
#include "engine/audio/SdlMixerAudio.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include "engine/base/FrameCount.h"
#include "engine/base/Log.h"
#include "engine/storage/FailureMemo.h"
#include "engine/storage/FileUtils.h"

namespace engine {
namespace {

// Screens layer several one-shots over a few loops; 32 leaves room to spare.
constexpr int kChannels = 32;

// MIX_MAX_VOLUME is 128, so 0.5 becomes 64.
int mixerVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

// The sound libraries under SDL write their own complaints to the terminal
// while they look for a device (ten lines of them with no sound card); SDL's
// error says the same in one, so standard error goes to /dev/null meanwhile.
class StderrSilenced {
public:
    // The descriptor belongs to the whole process, so other threads are silenced too while this
    // object lives.
    StderrSilenced() : saved_(dup(STDERR_FILENO)) {
        std::fflush(stderr);
        const int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
        // If any step fails, standard error is put back at once and the noise is let through.
        if (saved_ < 0 || null < 0 || dup2(null, STDERR_FILENO) < 0) restore();
        if (null >= 0) close(null);
    }
    ~StderrSilenced() { restore(); }
    StderrSilenced(const StderrSilenced&) = delete;
    StderrSilenced& operator=(const StderrSilenced&) = delete;

private:
    void restore() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        // Marks the work as done, so the destructor after an early restore() does not close the
        // descriptor twice.
        saved_ = -1;
    }

    int saved_;
};

// SDL's audio and the mixer on the default device; why not, when there is none.
std::optional<std::string> openDevice() {
    StderrSilenced quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) return SDL_GetError();
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, MIX_DEFAULT_CHANNELS, 1024) < 0) {
        // Copied before the next SDL call can replace the message.
        std::string why = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return why;
    }
    return std::nullopt;
}

}  // namespace

SdlMixerAudio::SdlMixerAudio() {
    // A value here is the reason for failure; an empty optional means the device is open.
    if (const std::optional<std::string> why = openDevice()) {
        log("audio: no audio device, playing silently (%s)", why->c_str());
        return;
    }
    // WAV needs no decoder library; MP3 does, and a missing one shows up as a
    // decode error naming the file.
    Mix_Init(MIX_INIT_MP3);
    deviceOpen_ = true;
    // Sized by what the mixer granted, as channel numbers index this vector.
    onChannel_.assign(static_cast<size_t>(Mix_AllocateChannels(kChannels)), Play{});
}

SdlMixerAudio::~SdlMixerAudio() {
    if (!deviceOpen_) return;
    // Sound must stop before its samples are freed, and chunks and music are freed while the mixer
    // is still open.
    Mix_HaltChannel(-1);
    stopBackgroundMusic();
    decodes_.reset();
    for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// Tries the cache first, then a sound decoded ahead, then decoding it now. A path known to fail is
// not tried again. The chunk stays owned by chunks_, so callers must not free it.
Mix_Chunk* SdlMixerAudio::chunkFor(const std::string& path, const std::string& file) {
    if (auto found = chunks_.find(path); found != chunks_.end()) return found->second;
    if (loadFailures().knownToFail(path)) return nullptr;
    Mix_Chunk* chunk = decodes_ ? decodes_->take(path) : nullptr;
    if (!chunk) chunk = decodes_ ? decodes_->decodeHere(path) : Mix_LoadWAV(path.c_str());
    if (!chunk) {
        noteUndecodable(path, file);
        return nullptr;
    }
    chunks_.emplace(path, chunk);
    return chunk;
}

void SdlMixerAudio::decodeAhead(const std::vector<std::string>& files) {
    if (!deviceOpen_) return;
    std::vector<std::string> paths;
    for (const std::string& file : files)
        if (std::string path = FileUtils::getInstance().fullPathForFilename(file); !path.empty())
            paths.push_back(std::move(path));
    decodes_ = std::make_unique<SoundDecodes>(std::move(paths));
}

void SdlMixerAudio::finishDecodingAhead() {
    if (decodes_) decodes_->waitIdle();
}

// As an effect or as music, a broken file is told once a run until it changes.
void SdlMixerAudio::noteUndecodable(const std::string& path, const std::string& file) {
    if (loadFailures().noteFailure(path)) log("audio: cannot decode \"%s\" (%s)", file.c_str(), Mix_GetError());
}

int SdlMixerAudio::playEffect(const std::string& file, bool loop) {
    const std::string path = findSoundFile(file);
    if (path.empty() || !deviceOpen_) return 0;
    Mix_Chunk* chunk = chunkFor(path, file);
    if (!chunk) return 0;
    // -1 asks for the first free channel. The last argument counts repeats after the first play: 0
    // plays once, -1 loops.
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || channel >= static_cast<int>(onChannel_.size())) {
        log("audio: no free channel for \"%s\"", file.c_str());
        return 0;
    }
    const int id = nextId_++;
    // Overwrites the channel's finished play, whose id then matches nothing.
    onChannel_[static_cast<size_t>(channel)] = Play{id, loop, currentFrame()};
    return id;
}

int SdlMixerAudio::channelOf(int id) const {
    // 0 is what playEffect() returns on failure, so it must not match a slot.
    if (id <= 0) return -1;
    const auto found = std::find_if(onChannel_.begin(), onChannel_.end(), [id](const Play& play) { return play.id == id; });
    return found == onChannel_.end() ? -1 : static_cast<int>(found - onChannel_.begin());
}

void SdlMixerAudio::halt(int channel) {
    Mix_HaltChannel(channel);
    // Clearing the slot makes the id unknown from now on.
    onChannel_[static_cast<size_t>(channel)] = Play{};
}

void SdlMixerAudio::stopEffect(int id) {
    const int channel = channelOf(id);
    if (channel >= 0) halt(channel);
}

void SdlMixerAudio::stopAllEffects() {
    const uint64_t frame = currentFrame();
    for (size_t channel = 0; channel < onChannel_.size(); ++channel)
        if (onChannel_[channel].frame < frame) halt(static_cast<int>(channel));
}

void SdlMixerAudio::stopLoopingEffects() {
    for (size_t channel = 0; channel < onChannel_.size(); ++channel)
        if (onChannel_[channel].loop) halt(static_cast<int>(channel));
}

void SdlMixerAudio::pauseAllEffects() {
    if (deviceOpen_) Mix_Pause(-1);
}

void SdlMixerAudio::resumeAllEffects() {
    if (deviceOpen_) Mix_Resume(-1);
}

bool SdlMixerAudio::isEffectPlaying(int id) const {
    const int channel = channelOf(id);
    // A finished effect keeps its slot until the channel is reused, so the mixer is asked. It
    // counts a paused channel as playing, hence the second test.
    return channel >= 0 && Mix_Playing(channel) && !Mix_Paused(channel);
}

void SdlMixerAudio::playBackgroundMusic(const std::string& file, bool loop) {
    // Comes first, so a missing or broken file leaves silence and not the old track.
    stopBackgroundMusic();
    const std::string path = findSoundFile(file);
    if (path.empty() || !deviceOpen_ || loadFailures().knownToFail(path)) return;
    music_ = Mix_LoadMUS(path.c_str());
    if (!music_) {
        noteUndecodable(path, file);
        return;
    }
    Mix_VolumeMusic(mixerVolume(musicVolume_));
    // Here the count is of plays, so once is 1, where effects use 0.
    if (Mix_PlayMusic(music_, loop ? -1 : 1) < 0) {
        log("audio: cannot play \"%s\" (%s)", file.c_str(), Mix_GetError());
        // Frees the track, so that music_ is not left pointing at one that never started.
        stopBackgroundMusic();
    }
}

void SdlMixerAudio::stopBackgroundMusic() {
    if (!music_) return;
    Mix_HaltMusic();
    Mix_FreeMusic(music_);
    music_ = nullptr;
}

void SdlMixerAudio::pauseBackgroundMusic() {
    if (music_) Mix_PauseMusic();
}

void SdlMixerAudio::resumeBackgroundMusic() {
    if (music_) Mix_ResumeMusic();
}

void SdlMixerAudio::setBackgroundMusicVolume(float volume) {
    // Kept even without a device; playBackgroundMusic() applies it again to each track it loads.
    musicVolume_ = clampVolume(volume);
    if (deviceOpen_) Mix_VolumeMusic(mixerVolume(musicVolume_));
}

bool SdlMixerAudio::isBackgroundMusicPlaying() const {
    return music_ && Mix_PlayingMusic() && !Mix_PausedMusic();
}

}  // namespace engine
