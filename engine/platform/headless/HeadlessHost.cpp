/*
 * Sets up the process-wide engine and drives it one call at a time. The constructor starts the
 * runtime, then installs the recording audio and the headless view; the destructor stops the
 * engine before undoing the other settings. Input methods queue an event with the Director and
 * then run a frame, so it has been handed over when they return. Director, audio and view are
 * shared by the process, so hosts must not overlap.
 */
#include "engine/platform/headless/HeadlessHost.h"

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "engine/audio/RecordingAudio.h"
#include "engine/base/Log.h"
#include "engine/platform/headless/HeadlessView.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextureCache.h"
#include "engine/runtime/EngineRuntime.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/storage/FileUtils.h"
#include "engine/storage/ImageFile.h"
#include "engine/storage/PictureWrites.h"

namespace engine {

HeadlessHost::HeadlessHost() : HeadlessHost(Options{}) {}

HeadlessHost::HeadlessHost(Options options) : echo_(options.echoLog) {
    // Added before the engine starts, so that start-up lines are recorded too. The sink holds
    // this, so the destructor must remove it.
    logSink_ = addLogSink([this](const std::string& line) {
        log_.push_back(line);
        if (echo_) std::fprintf(stderr, "log: %s\n", line.c_str());
    });
    // A folder made for this host goes with it; one the caller named stays.
    if (options.writablePath.empty()) ownedFolder_ = options.writablePath = makeTemporaryDirectory("storkbay-");
    EngineRuntime::start(EngineSetup{options.assetPaths, options.writablePath});
    setLogOutput([](const char*) {});  // lines go to the sink; tests stay quiet
    writablePath_ = FileUtils::getInstance().getWritablePath();
    setPictureWritesWaited(true);  // every run alike: a picture is on disk when its save returns
    auto audio = std::make_unique<RecordingAudio>([] { return Director::getInstance()->getTotalTime(); });
    // Taken before the move: the engine slot owns the object, and audio_ is valid only until that
    // slot is cleared or replaced.
    audio_ = audio.get();
    AudioEngine::setInstance(std::move(audio));
    EngineRuntime::setView(std::make_unique<HeadlessView>(options.width, options.height));
    Director* director = Director::getInstance();
    director->setAnimationInterval(1.0 / 60);
    // Frames then run without drawing; screenshot() calls drawScene() itself.
    director->setDrawingEnabled(false);
    TextureCache::getInstance()->setDecodeWhenDrawn(options.decodeWhenDrawn);
}

HeadlessHost::~HeadlessHost() {
    EngineRuntime::stop();
    setPictureWritesWaited(false);
    TextureCache::getInstance()->setDecodeWhenDrawn(false);
    AudioEngine::setInstance(nullptr);
    removeLogSink(logSink_);
    setLogOutput(nullptr);
    if (!ownedFolder_.empty()) {
        std::error_code ignored;
        // This form reports errors through its argument, so a file that cannot be removed does not
        // throw out of the destructor.
        std::filesystem::remove_all(ownedFolder_, ignored);
    }
}

// The cast holds only while the view installed by the constructor is in place.
HeadlessView& HeadlessHost::view() const { return *static_cast<HeadlessView*>(EngineRuntime::view()); }
RecordingAudio& HeadlessHost::audio() const { return *audio_; }

void HeadlessHost::frame() { Director::getInstance()->mainLoop(); }

void HeadlessHost::frames(int count) {
    for (int i = 0; i < count; ++i) frame();
}

// At 1/60 s a frame, 0.25 s gives 15 frames; 0.01 s is 0.6 of a frame and rounds to 1, and 0.005 s
// rounds to none.
void HeadlessHost::wait(double seconds) {
    frames(static_cast<int>(std::lround(seconds / Director::getInstance()->getAnimationInterval())));
}

double HeadlessHost::gameTime() const { return Director::getInstance()->getTotalTime(); }

Vec2 HeadlessHost::toView(Vec2 design) const { return view().designToView(design); }

void HeadlessHost::touchDown(Vec2 design, int id) {
    Director::getInstance()->queueTouchBegan(id, toView(design));
    frame();
}

void HeadlessHost::touchMove(Vec2 design, int id) {
    Director::getInstance()->queueTouchMoved(id, toView(design));
    frame();
}

void HeadlessHost::touchUp(Vec2 design, int id) {
    Director::getInstance()->queueTouchEnded(id, toView(design));
    frame();
}

void HeadlessHost::tap(Vec2 design) {
    touchDown(design);
    touchUp(design);
}

void HeadlessHost::back() {
    Director::getInstance()->queueBackKey();
    frame();
}

void HeadlessHost::background() {
    Director::getInstance()->queueLifecycle(Director::Lifecycle::Background);
    frame();
}

void HeadlessHost::foreground() {
    Director::getInstance()->queueLifecycle(Director::Lifecycle::Foreground);
    frame();
}

// The size is set first because HeadlessView::recreateRenderer() builds from it. Unlike input,
// this is not queued and runs no frame.
void HeadlessHost::newSurface(int width, int height) {
    view().setFrameSize(static_cast<float>(width), static_cast<float>(height));
    Director::getInstance()->recoverGraphics();
}

Node* HeadlessHost::find(const std::string& name) const {
    Scene* scene = Director::getInstance()->getRunningScene();
    return scene ? scene->findNodeByName(name) : nullptr;
}

// A missing node gives a default Vec2, not an error; use find() to tell the two apart.
Vec2 HeadlessHost::centreOf(const std::string& name) const {
    Node* node = find(name);
    if (!node) return {};
    const Rect box = node->getWorldBoundingBox();
    return {box.midX(), box.midY()};
}

bool HeadlessHost::logged(const std::string& text) const {
    for (const std::string& line : log_)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

void HeadlessHost::clearRecords() {
    log_.clear();
    audio_->clear();
}

bool HeadlessHost::screenshot(const std::string& path) {
    Director* director = Director::getInstance();
    director->drawScene();
    Renderer* renderer = view().renderer();
    if (!renderer) return false;
    // The pixels must come from the view itself, not from a texture left as the target.
    renderer->setTarget(0);
    std::optional<Image> image = renderer->readPixels();
    return image && savePng(*image, path);
}

}  // namespace engine
