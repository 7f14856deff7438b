/*
 * Stands in for a sound device by keeping times instead of playing: calls that change the sound
 * update the state and then add an event. One-shots end by the clock, with no timer; ended ones
 * are dropped on the next play or pause, and queries test the time themselves. The clock passed in
 * must be callable, because record() reads it for each event.
 */
#include "engine/audio/RecordingAudio.h"

#include <algorithm>

#include "engine/base/FrameCount.h"

namespace engine {

RecordingAudio::RecordingAudio(Clock clock, double oneShotSeconds)
    : clock_(std::move(clock)), oneShotSeconds_(oneShotSeconds) {}

void RecordingAudio::record(SoundEvent::Kind kind, const std::string& file, bool loop, int id) {
    SoundEvent event;
    event.kind = kind;
    event.time = clock_();
    event.file = file;
    event.loop = loop;
    event.id = id;
    // Other kinds carry 0, so only a volume event tells the volume.
    event.volume = kind == SoundEvent::Kind::SetMusicVolume ? musicVolume_ : 0.0f;
    events_.push_back(event);
    // Told after the event is stored, from a local copy that stays valid if the listener starts
    // another sound.
    if (listener_) listener_(event);
}

int RecordingAudio::timesPlayed(const std::string& file) const {
    return static_cast<int>(std::count_if(events_.begin(), events_.end(), [&](const SoundEvent& event) {
        return event.isPlay() && event.file == file;
    }));
}

bool RecordingAudio::hasEnded(const Effect& effect, double now) const {
    // A paused effect's endsAt is out of date, and a loop has no end time that counts.
    return !effect.loop && !effect.paused && now >= effect.endsAt;
}

void RecordingAudio::forgetEnded(double now) {
    std::erase_if(effects_, [&](const auto& entry) { return hasEnded(entry.second, now); });
}

int RecordingAudio::playEffect(const std::string& file, bool loop) {
    // Called for its log line only; a missing file is still treated as playing.
    findSoundFile(file);
    const double now = clock_();
    forgetEnded(now);
    const int id = nextId_++;
    effects_[id] = Effect{loop, false, now + oneShotSeconds_, 0.0, currentFrame()};
    record(SoundEvent::Kind::PlayEffect, file, loop, id);
    return id;
}

void RecordingAudio::stopEffect(int id) {
    // An unknown id erases nothing but is still recorded.
    effects_.erase(id);
    record(SoundEvent::Kind::StopEffect, {}, false, id);
}

void RecordingAudio::stopAllEffects() {
    const uint64_t frame = currentFrame();
    // Plays of the current frame stay; paused ones from earlier frames go too.
    std::erase_if(effects_, [frame](const auto& entry) { return entry.second.frame < frame; });
    record(SoundEvent::Kind::StopAllEffects);
}

void RecordingAudio::stopLoopingEffects() {
    std::erase_if(effects_, [](const auto& entry) { return entry.second.loop; });
    record(SoundEvent::Kind::StopLoopingEffects);
}

void RecordingAudio::pauseAllEffects() {
    const double now = clock_();
    // Must come before the loop: once marked paused, an ended effect would no longer count as
    // ended.
    forgetEnded(now);
    for (auto& [id, effect] : effects_) {
        if (effect.paused) continue;
        effect.paused = true;
        effect.remaining = effect.endsAt - now;
    }
    record(SoundEvent::Kind::PauseAllEffects);
}

void RecordingAudio::resumeAllEffects() {
    const double now = clock_();
    for (auto& [id, effect] : effects_) {
        if (!effect.paused) continue;
        effect.paused = false;
        // Started at 10.0 for 0.5, paused at 10.2 and resumed at 20.0, an effect ends at 20.3.
        effect.endsAt = now + effect.remaining;
    }
    record(SoundEvent::Kind::ResumeAllEffects);
}

bool RecordingAudio::isEffectPlaying(int id) const {
    const auto found = effects_.find(id);
    return found != effects_.end() && !found->second.paused && !hasEnded(found->second, clock_());
}

bool RecordingAudio::isEffectPaused(int id) const {
    const auto found = effects_.find(id);
    return found != effects_.end() && found->second.paused;
}

void RecordingAudio::playBackgroundMusic(const std::string& file, bool loop) {
    findSoundFile(file);
    musicFile_ = file;
    musicPaused_ = false;
    record(SoundEvent::Kind::PlayMusic, file, loop);
}

void RecordingAudio::stopBackgroundMusic() {
    musicFile_.clear();
    musicPaused_ = false;
    record(SoundEvent::Kind::StopMusic);
}

void RecordingAudio::pauseBackgroundMusic() {
    if (!musicFile_.empty()) musicPaused_ = true;
    record(SoundEvent::Kind::PauseMusic);
}

void RecordingAudio::resumeBackgroundMusic() {
    musicPaused_ = false;
    record(SoundEvent::Kind::ResumeMusic);
}

void RecordingAudio::setBackgroundMusicVolume(float volume) {
    // Set before recording, as record() copies musicVolume_ into the event.
    musicVolume_ = clampVolume(volume);
    record(SoundEvent::Kind::SetMusicVolume);
}

}  // namespace engine
