// The game headless as a device runs it: launched through the surface, with
// an asset tree and a writable folder of the test's choice that outlive
// relaunches (the player quits and starts the app again).
#pragma once

#include <memory>
#include <string>

#include "app/HeadlessGame.h"

namespace engine {
class AudioEngine;
}

class GameSession {
public:
    struct Setup {
        std::string assets = STORK_ASSET_DIR;
        std::string writable;    // empty: a fresh folder, removed with the session
        bool realAudio = false;  // SDL_mixer decoding the files, instead of the recorder
        int width = 640, height = 960;
    };
    explicit GameSession(Setup setup);
    ~GameSession();
    GameSession(const GameSession&) = delete;
    GameSession& operator=(const GameSession&) = delete;

    // A fresh process's engine, the surface reported, the first frame run.
    void launch();
    // A fresh scene of that screen, running after one frame.
    void goTo(const std::string& screen);

    HeadlessGame& game() { return *game_; }
    engine::HeadlessHost& host() { return game_->host(); }
    const std::string& writablePath() const { return writable_; }
    int launches() const { return launches_; }

private:
    void shutDown();

    Setup setup_;
    std::string writable_;
    bool ownsWritable_ = false;
    std::unique_ptr<HeadlessGame> game_;
    // The host's recorder, kept aside while the real back end plays.
    std::unique_ptr<engine::AudioEngine> recorder_;
    int launches_ = 0;
};
