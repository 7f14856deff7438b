// Sound in a browser: a page may start sound only inside the handler of a
// touch or a key. Until the first one this audio engine plays nothing and
// keeps the background music the game asked for; then it opens the SDL_mixer
// device (its audio context is made inside that handler, so it may play),
// starts the music and from then on passes every call through.
#pragma once

#include <memory>
#include <string>

#include "engine/audio/AudioEngine.h"

namespace engine {
class SdlMixerAudio;
}

namespace web {

class GestureAudio : public engine::AudioEngine {
public:
    GestureAudio();
    ~GestureAudio() override;

    // Called from the page's handler of the first touch or key; later calls do nothing.
    void start();
    bool started() const { return device_ != nullptr; }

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
    float getBackgroundMusicVolume() const override;
    bool isBackgroundMusicPlaying() const override;

private:
    // The music asked for before the device could start.
    struct Music {
        std::string file;
        bool loop = true;
        bool paused = false;
    };
    std::unique_ptr<engine::SdlMixerAudio> device_;
    Music music_;
    float volume_ = 1.0f;
    bool effectsPaused_ = false;
};

}  // namespace web
