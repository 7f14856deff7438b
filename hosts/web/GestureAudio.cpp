#include "GestureAudio.h"

#include "engine/audio/SdlMixerAudio.h"

namespace web {

GestureAudio::GestureAudio() = default;
GestureAudio::~GestureAudio() = default;

void GestureAudio::start() {
    if (device_) return;
    device_ = std::make_unique<engine::SdlMixerAudio>();
    device_->setBackgroundMusicVolume(volume_);
    if (!music_.file.empty()) {
        device_->playBackgroundMusic(music_.file, music_.loop);
        if (music_.paused) device_->pauseBackgroundMusic();
    }
    if (effectsPaused_) device_->pauseAllEffects();
}

// Effects before the first gesture are not heard at all: none is worth playing late.
int GestureAudio::playEffect(const std::string& file, bool loop) {
    return device_ ? device_->playEffect(file, loop) : 0;
}

void GestureAudio::stopEffect(int id) {
    if (device_) device_->stopEffect(id);
}

void GestureAudio::stopAllEffects() {
    if (device_) device_->stopAllEffects();
}

void GestureAudio::stopLoopingEffects() {
    if (device_) device_->stopLoopingEffects();
}

void GestureAudio::pauseAllEffects() {
    effectsPaused_ = true;
    if (device_) device_->pauseAllEffects();
}

void GestureAudio::resumeAllEffects() {
    effectsPaused_ = false;
    if (device_) device_->resumeAllEffects();
}

bool GestureAudio::isEffectPlaying(int id) const { return device_ && device_->isEffectPlaying(id); }

void GestureAudio::playBackgroundMusic(const std::string& file, bool loop) {
    music_ = Music{file, loop, false};
    if (device_) device_->playBackgroundMusic(file, loop);
}

void GestureAudio::stopBackgroundMusic() {
    music_ = Music{};
    if (device_) device_->stopBackgroundMusic();
}

void GestureAudio::pauseBackgroundMusic() {
    music_.paused = true;
    if (device_) device_->pauseBackgroundMusic();
}

void GestureAudio::resumeBackgroundMusic() {
    music_.paused = false;
    if (device_) device_->resumeBackgroundMusic();
}

void GestureAudio::setBackgroundMusicVolume(float volume) {
    volume_ = clampVolume(volume);
    if (device_) device_->setBackgroundMusicVolume(volume_);
}

float GestureAudio::getBackgroundMusicVolume() const { return volume_; }

// Before the device starts, the music counts as playing when the game has
// asked for it: it starts with the first touch.
bool GestureAudio::isBackgroundMusicPlaying() const {
    if (device_) return device_->isBackgroundMusicPlaying();
    return !music_.file.empty() && !music_.paused;
}

}  // namespace web
