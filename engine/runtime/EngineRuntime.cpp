/*
 * Starts and stops the engine's shared singletons around one process-wide record, which owns the
 * action manager and the view. Starting sets the log output and file paths, clears the remembered
 * failures and has the director's scheduler tick the actions. Stopping empties the director,
 * actions and caches first and lets go of the view last. The view is set separately, and the
 * director only borrows it.
 */
#include "engine/runtime/EngineRuntime.h"

#include <cstdlib>
#include <filesystem>

#include <SDL.h>

#include "engine/actions/ActionManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/particles/KeptParticleFiles.h"
#include "engine/platform/GLView.h"
#include "engine/render/PictureReadback.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/storage/FailureMemo.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/PictureWrites.h"
#include "engine/storage/UserDefault.h"

namespace engine {
namespace {

struct Runtime {
    ActionManager actions;
    std::unique_ptr<GLView> view;
    bool started = false;
};

Runtime& runtime() {
    static Runtime r;
    return r;
}

void sdlLogOutput(const char* line) { SDL_Log("%s", line); }

}  // namespace

std::string makeTemporaryDirectory(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "XXXXXX")).string();
    // mkdtemp replaces the six X's in place, so pattern then holds the real name; on failure the
    // result is empty, with no slash added.
    if (!mkdtemp(pattern.data())) return {};
    return pattern + "/";
}

void EngineRuntime::start(const EngineSetup& setup) {
    Runtime& r = runtime();
    // A second start tears the first run down, view included, so the host must call setView again
    // afterwards.
    if (r.started) stop();
    setLogOutput(sdlLogOutput);
    FileUtils& files = FileUtils::getInstance();
    files.setSearchPaths(setup.assetPaths);
    files.setWritablePath(setup.writablePath.empty() ? makeTemporaryDirectory("storkbay-") : setup.writablePath);
    // A new run reports every broken file again, once.
    loadFailures().clear();
    writeFailures().clear();
    Director* director = Director::getInstance();
    director->setActionHost(&r.actions);
    director->getScheduler().scheduleUpdate(&r.actions, Scheduler::kActionPriority,
                                            [&r](float dt) { r.actions.update(dt); });
    director->startAnimation();
    r.started = true;
}

void EngineRuntime::stop() {
    Runtime& r = runtime();
    Director* director = Director::getInstance();
    director->reset();
    r.actions.removeAllActions();
    AutoreleasePool::current().drain();
    SpriteFrameCache::getInstance()->removeSpriteFrames();
    TextureCache::getInstance()->setPreloadBudget(0);
    director->setSpreadRelease(false);
    finishPictureReadbacks();
    forgetKeptParticleFiles();
    // A texture's destructor goes through the renderer the cache holds at that moment, so textures
    // are released before the view goes.
    TextureCache::getInstance()->removeAllTextures();
    forgetSavedPictures();
    // The settings are on disk before the host may end the process; the next run chooses again.
    UserDefault::getInstance().flush();
    UserDefault::getInstance().setWritesInBackground(false);
    director->setOpenGLView(nullptr);
    r.view.reset();
    r.started = false;
}

bool EngineRuntime::isStarted() { return runtime().started; }

ActionManager& EngineRuntime::actions() { return runtime().actions; }

void EngineRuntime::setView(std::unique_ptr<GLView> view) {
    Runtime& r = runtime();
    // The director lets go of the old view before the assignment destroys it; a null view leaves
    // it with none.
    Director::getInstance()->setOpenGLView(nullptr);
    r.view = std::move(view);
    Director::getInstance()->setOpenGLView(r.view.get());
}

GLView* EngineRuntime::view() { return runtime().view.get(); }

}  // namespace engine
