// The audio backend for tests and headless runs: plays nothing, records every
// call with the game time, and keeps the state a test checks (which effects
// sound or are paused, which music plays at what volume). A missing file is
// logged exactly as the SDL backend logs it, but still recorded and still
// given an id, so tests see what the game asked for.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/SoundEvent.h"

namespace engine {

class RecordingAudio : public AudioEngine {
public:
    using Clock = std::function<double()>;
    using Listener = std::function<void(const SoundEvent& event)>;

    // A one-shot effect sounds for oneShotSeconds of game time (paused time
    // not counted); a looping one until it is stopped.
    explicit RecordingAudio(Clock clock, double oneShotSeconds = 0.5);

    // Called with every event as it is recorded (the scenario runner prints it).
    void setListener(Listener listener) { listener_ = std::move(listener); }
    const std::vector<SoundEvent>& events() const { return events_; }
    // Forgets the recorded events; the playing state stays.
    void clear() { events_.clear(); }
    // Plays of file, as effect or as music, among the recorded events.
    int timesPlayed(const std::string& file) const;

    bool isEffectPaused(int id) const;
    bool isBackgroundMusicPaused() const { return !musicFile_.empty() && musicPaused_; }
    // "" when no music is loaded. Music, looping or not, plays until stopped.
    const std::string& backgroundMusicFile() const { return musicFile_; }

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
    bool isBackgroundMusicPlaying() const override { return !musicFile_.empty() && !musicPaused_; }

private:
    struct Effect {
        bool loop = false;
        bool paused = false;
        double endsAt = 0.0;     // game time a sounding one-shot ends
        double remaining = 0.0;  // a paused one-shot's time left
        uint64_t frame = 0;      // the frame it started in
    };

    void record(SoundEvent::Kind kind, const std::string& file = {}, bool loop = false, int id = 0);
    bool hasEnded(const Effect& effect, double now) const;
    void forgetEnded(double now);

    Clock clock_;
    double oneShotSeconds_;
    Listener listener_;
    std::vector<SoundEvent> events_;
    std::map<int, Effect> effects_;
    int nextId_ = 1;
    std::string musicFile_;
    bool musicPaused_ = false;
    float musicVolume_ = 1.0f;
};

}  // namespace engine
