// The real audio backend on SDL_mixer: effects as decoded chunks on mixer
// channels, the background music streamed from its file. When the audio
// device cannot be opened (no sound card) it logs once and stays silent, so
// the game runs the same with or without sound.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SoundDecodes.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class SdlMixerAudio : public AudioEngine {
public:
    SdlMixerAudio();
    ~SdlMixerAudio() override;
    SdlMixerAudio(const SdlMixerAudio&) = delete;
    SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

    // False when the device did not open and every call is silent.
    bool hasDevice() const { return deviceOpen_; }
    // Effects (asset names) decoded on a worker from now on, in this order,
    // for their first plays (SoundDecodes.h); a missing one is told when played.
    void decodeAhead(const std::vector<std::string>& files);
    // Waits until they are decoded.
    void finishDecodingAhead();

    int playEffect(const std::string& file, bool loop = false) override;
    void stopEffect(int id) override;
    void stopAllEffects() override;
    void stopLoopingEffects() override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    bool isEffectPlaying(int id) const override;

    void playBackgroundMusic(const std::string& file, bool loop = true) override;
    void stopBackgroundMusic() override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    void setBackgroundMusicVolume(float volume) override;
    float getBackgroundMusicVolume() const override { return musicVolume_; }
    bool isBackgroundMusicPlaying() const override;

private:
    static void noteUndecodable(const std::string& path, const std::string& file);
    Mix_Chunk* chunkFor(const std::string& path, const std::string& file);
    // The channel whose current sound has this id, or -1.
    int channelOf(int id) const;

    bool deviceOpen_ = false;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::unique_ptr<SoundDecodes> decodes_;
    // The sound last started on each channel; a channel that is reused gets
    // a new id, so an old id no longer finds it.
    struct Play {
        int id = 0;
        bool loop = false;
        uint64_t frame = 0;  // the frame it started in
    };
    void halt(int channel);

    std::vector<Play> onChannel_;
    int nextId_ = 1;
    Mix_Music* music_ = nullptr;
    float musicVolume_ = 1.0f;
};

}  // namespace engine
