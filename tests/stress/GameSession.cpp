/*
 * Runs the headless game through repeated launches over one asset tree and one writable folder. A
 * launch tears down the previous game before it builds the next, so pointers into the old scene
 * tree or host do not survive it. game() and host() need a launch first.
 */
#include "stress/GameSession.h"

#include <cstdlib>
#include <filesystem>

#include "app/Registry.h"
#include "engine/audio/SdlMixerAudio.h"
#include "engine/runtime/EngineRuntime.h"
#include "engine/scene/Director.h"
#include "screens/ScreenList.h"

using namespace engine;

GameSession::GameSession(Setup setup) : setup_(std::move(setup)), writable_(setup_.writable) {
    if (writable_.empty()) {
        writable_ = makeTemporaryDirectory("storkbay-stress-");
        ownsWritable_ = true;
    }
    registerScreens();
}

GameSession::~GameSession() {
    // The game goes before the folder it writes to.
    shutDown();
    if (ownsWritable_) {
        std::error_code ignored;
        std::filesystem::remove_all(writable_, ignored);
    }
}

void GameSession::shutDown() {
    // The recorder goes back before the host that owns it is destroyed.
    if (recorder_) AudioEngine::setInstance(std::move(recorder_));
    game_.reset();
}

void GameSession::launch() {
    shutDown();
    HeadlessHost::Options options;
    options.assetPaths = {setup_.assets};
    options.writablePath = writable_;
    game_ = std::make_unique<HeadlessGame>(options);
    if (setup_.realAudio) {
        // The final 0 keeps a driver already set in the environment.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        // setInstance() hands back the instance it replaces, which shutDown() later restores.
        recorder_ = AudioEngine::setInstance(std::make_unique<SdlMixerAudio>());
    }
    game_->surface(setup_.width, setup_.height);
    host().frame();
    ++launches_;
}

void GameSession::goTo(const std::string& screen) {
    Director::getInstance()->replaceScene(registry::makeScene(screen));
    host().frame();
}
