/*
 * Takes the game from the host's first surface to its first scene, then through pauses and lost
 * graphics contexts. The view maker and the launch scenes wait in two slots that must be filled
 * before the first surface arrives. That surface makes the view and runs the application object;
 * later ones find a view attached and only resize and recover it.
 */
#include "app/GameApplication.h"

#include <memory>

#include "app/SoundEffects.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Notifications.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Director.h"
#include "engine/storage/UserDefault.h"

using namespace engine;

namespace {

// Built on first use, so it can be filled from another file's static initialisers, whatever order
// those run in.
GameApplication::LaunchScenes& launchScenes() {
    static GameApplication::LaunchScenes scenes;
    return scenes;
}

std::function<void(int, int)>& viewMaker() {
    static std::function<void(int, int)> maker;
    return maker;
}

constexpr int kAccountTag = 1;

}  // namespace

void GameApplication::setLaunchScenes(LaunchScenes scenes) { launchScenes() = std::move(scenes); }

bool GameApplication::applicationDidFinishLaunching() {
    Director* director = Director::getInstance();
    // The host's view is already attached (surfaceCreated); the rest in launch order.
    director->setOpenGLView(director->getOpenGLView());
    director->setProjection(Director::Projection::TwoD);
    director->getOpenGLView()->setDesignResolutionSize(640, 960, ResolutionPolicy::ExactFit);
    director->setAnimationInterval(1.0 / 60);
    AudioEngine::getInstance()->playBackgroundMusic(sounds::kMenuMusic, true);
    // The menu is built before the consent scene because it is handed over as the scene that
    // follows it. A slot without a factory gives null here instead of a call to an empty function,
    // which would throw.
    Scene* menu = launchScenes().menu ? launchScenes().menu() : nullptr;
    Scene* consent = launchScenes().consent ? launchScenes().consent(kAccountTag, menu) : nullptr;
    if (consent) director->runWithScene(consent);
    return true;
}

// Each stop here has its counterpart in applicationWillEnterForeground(); anything added to one
// needs its match in the other, or it stays paused after the return.
void GameApplication::applicationDidEnterBackground() {
    Director::getInstance()->stopAnimation();
    AudioEngine::getInstance()->pauseBackgroundMusic();
    AudioEngine::getInstance()->pauseAllEffects();
    // A paused game may be ended without a word: the settings go to disk now.
    UserDefault::getInstance().flush();
}

void GameApplication::applicationWillEnterForeground() {
    Director::getInstance()->startAnimation();
    AudioEngine::getInstance()->resumeBackgroundMusic();
    AudioEngine::getInstance()->resumeAllEffects();
}

void setViewMaker(std::function<void(int, int)> makeView) { viewMaker() = std::move(makeView); }

void surfaceCreated(int width, int height) {
    Director* director = Director::getInstance();
    // An attached view is what tells a first surface from a later one, so a host that attaches its
    // view before calling this gets the recovery path and no launch.
    if (!director->getOpenGLView()) {
        // The slot may be empty, as setViewMaker(nullptr) leaves it, and calling an empty function
        // would throw.
        if (viewMaker()) viewMaker()(width, height);
        if (GLView* view = director->getOpenGLView())
            view->setFrameSize(static_cast<float>(width), static_cast<float>(height));
        // Made once and kept for the life of the process.
        static GameApplication* application = new GameApplication();
        application->run();
        return;
    }
    // The context was lost: recover drawing only; the running screen goes on.
    if (GLView* view = director->getOpenGLView())
        view->setFrameSize(static_cast<float>(width), static_cast<float>(height));
    director->recoverGraphics();
    postNotification("event_come_to_foreground");
    director->setGLDefaultValues();
}
