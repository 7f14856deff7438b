// The audio interface the game talks to: sound effects with ids (so a
// looping one can be stopped) and one background music track. The current
// engine is reached through getInstance(); the platform layer or a test
// installs the backend it wants with setInstance().
#pragma once

#include <memory>
#include <string>

namespace engine {

class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    // The installed engine; the SDL_mixer backend when nobody installed one.
    static AudioEngine* getInstance();
    // Installs engine (null: back to the default on next use); returns the
    // previous one so a test can put it back.
    static std::unique_ptr<AudioEngine> setInstance(std::unique_ptr<AudioEngine> engine);

    // Returns an id > 0, or 0 when the file could not be played. Ids are never
    // reused, so stopping a finished effect's id touches no other sound.
    virtual int playEffect(const std::string& file, bool loop = false) = 0;
    virtual void stopEffect(int id) = 0;
    // Every effect started before the current frame (FrameCount.h). A phone's
    // sound pool starts its plays only after the frame's code has run, so a
    // stop-all cannot reach a play asked for earlier in the same frame: the
    // laugh a screen starts between two stop-alls is heard.
    virtual void stopAllEffects() = 0;
    // Every looping effect, whenever it started; one-shots play out. A screen
    // that is left calls this so that none of its loops sounds on after it.
    virtual void stopLoopingEffects() = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    // Sounding now: started, not ended, not stopped and not paused.
    virtual bool isEffectPlaying(int id) const = 0;

    // Replaces whatever music plays. The volume carries over to later tracks.
    virtual void playBackgroundMusic(const std::string& file, bool loop = true) = 0;
    virtual void stopBackgroundMusic() = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    // Clamped to 0..1.
    virtual void setBackgroundMusicVolume(float volume) = 0;
    virtual float getBackgroundMusicVolume() const = 0;
    // Sounding now: started, not ended, not stopped and not paused.
    virtual bool isBackgroundMusicPlaying() const = 0;

protected:
    // The full path of a sound asset, or "" after logging the one line that
    // reports it missing; every backend checks files through here.
    static std::string findSoundFile(const std::string& file);
    // The volume limited to 0..1 (NaN counts as 0).
    static float clampVolume(float volume);
};

}  // namespace engine
