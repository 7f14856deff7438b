/*
 * Drives the game a frame at a time for a scenario and reports what happens as event lines.
 * Touches and keys go to the Frontend and are followed by one frame; after a frame the session
 * records its timing, if asked to, and looks for a changed scene or the end of the game. Sounds,
 * host calls and log lines arrive through callbacks set in the constructor. The session and
 * DirectorFrontend both work on the one Director instance, which also supplies the game time.
 */
#include "ScenarioSession.h"

#include <cstdio>
#include <filesystem>

#include "engine/audio/RecordingAudio.h"
#include "engine/base/Log.h"
#include "engine/platform/GLView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace scenario {
namespace {

std::string at(double time) {
    char text[32];
    std::snprintf(text, sizeof text, " at %.3f", time);
    return text;
}

std::string quoted(const std::string& text) { return "\"" + text + "\""; }

// Pictures from the headless surface.
class HeadlessFrontend : public DirectorFrontend {
public:
    void attach(HeadlessGame& game) override { game_ = &game; }
    bool screenshot(const std::string& path) override { return game_->host().screenshot(path); }

private:
    HeadlessGame* game_ = nullptr;
};

}  // namespace

// Only queues the input; Session::touch runs the frame that follows it.
void DirectorFrontend::touch(TouchPhase phase, Vec2 view) {
    Director* director = Director::getInstance();
    switch (phase) {
        case TouchPhase::Down:
            director->queueTouchBegan(0, view);
            break;
        case TouchPhase::Move:
            director->queueTouchMoved(0, view);
            break;
        case TouchPhase::Up:
            director->queueTouchEnded(0, view);
            break;
    }
}

void DirectorFrontend::key(Key key) {
    Director* director = Director::getInstance();
    switch (key) {
        case Key::Back:
            director->queueBackKey();
            break;
        case Key::Background:
            director->queueLifecycle(Director::Lifecycle::Background);
            break;
        case Key::Foreground:
            director->queueLifecycle(Director::Lifecycle::Foreground);
            break;
    }
}

void DirectorFrontend::frame() { Director::getInstance()->mainLoop(); }

// The game must exist before the frontend is attached and the listeners are set on its host and
// bridge. Lines logged while the game is being built come before the sink is added, so they give
// no event. The callbacks capture this, so they must be taken off before the session goes.
Session::Session(const Options& options, std::unique_ptr<Frontend> frontend)
    : frontend_(frontend ? std::move(frontend) : std::make_unique<HeadlessFrontend>()),
      outDir_(options.outDir),
      quiet_(options.quiet) {
    HeadlessHost::Options host;
    host.assetPaths = options.assetPaths;
    host.writablePath = options.dataDir;  // empty: the host makes a fresh one and removes it after
    game_ = std::make_unique<HeadlessGame>(host);
    frontend_->attach(*game_);
    logSink_ = addLogSink([this](const std::string& line) { event("log " + quoted(line) + at(gameTime())); });
    game_->host().audio().setListener([this](const SoundEvent& sound) { event("sound " + sound.line()); });
    game_->bridge().setListener([this](const host::HostCall& call) {
        event("host " + call.method + " " + quoted(call.argument) + at(call.time));
    });
}

// The callbacks go first, so that nothing the game does while it is torn down can call into a
// half-destroyed session.
Session::~Session() {
    game_->host().audio().setListener(nullptr);
    game_->bridge().setListener(nullptr);
    removeLogSink(logSink_);
    // Left to themselves, members are destroyed in reverse order of declaration, which would take
    // frontend_ before game_; the explicit resets turn that round.
    game_.reset();
    frontend_.reset();  // a window outlives the game that drew into it
}

void Session::print(const std::string& line) {
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    // Without the flush, output to a pipe stays in the buffer, and a program waiting for its
    // answer before sending the next command would hang.
    std::fflush(stdout);
}

void Session::event(const std::string& what) const {
    if (!quiet_) print("event: " + what);
}

// The result is assigned before it is tested, so a failed open also drops a log that was already
// being recorded.
bool Session::recordFrameTimes(const std::string& path) { return (frameTimes_ = FrameTimeLog::open(path)) != nullptr; }

std::string Session::frameTimesReport() const { return frameTimes_ ? frameTimes_->report() : ""; }

double Session::gameTime() const { return Director::getInstance()->getTotalTime(); }

void Session::surface(int width, int height) {
    game_->surface(width, height);
    launched_ = true;
    frame();
}

void Session::frame() {
    frontend_->frame();
    // Must follow the frontend's frame, because the timing read here is that of the last frame
    // run.
    if (frameTimes_) frameTimes_->record(Director::getInstance()->lastFrameTiming(), game_->screenName());
    noticeSceneChange();
}

void Session::frames(int count) {
    for (int i = 0; i < count; ++i) frame();
}

// The end is reported once, guarded by ended_. A scene is reported when the pointer differs from
// the last one seen; a null scene is remembered but prints nothing, so scene A, then none, then A
// again gives two scene events.
void Session::noticeSceneChange() {
    Director* director = Director::getInstance();
    if (director->isEnded() && !ended_) {
        ended_ = true;
        event("end of the game" + at(gameTime()));
    }
    const Scene* running = director->getRunningScene();
    if (running == shownScene_) return;
    shownScene_ = running;
    if (!running) return;
    const std::string name = game_->screenName();
    event("scene " + (name.empty() ? std::string("(no screen layer)") : quoted(name)) + at(gameTime()));
}

void Session::touch(TouchPhase phase, Vec2 design) {
    // Kept in design units, as the caller gave it, while the frontend receives view pixels.
    lastTouch_ = design;
    frontend_->touch(phase, Director::getInstance()->getOpenGLView()->designToView(design));
    frame();
}

void Session::press(Key key) {
    frontend_->key(key);
    frame();
}

bool Session::screenshot(const std::string& path) { return frontend_->screenshot(path); }

// A point is passed through unchanged. A node is looked up at each call, so the centre reflects
// where it is now: a box from x 100 to 300 gives 200. On failure design is left untouched.
Outcome Session::locate(const Place& place, Vec2& design) const {
    if (place.node.empty()) {
        design = place.point;
        return ok();
    }
    const Node* node = game_->host().find(place.node);
    if (!node) return failed("no node named " + place.node + " in the running scene");
    const Rect box = node->getWorldBoundingBox();
    design = Vec2(box.midX(), box.midY());
    return ok();
}

std::string Session::outputPath(const std::string& name) const {
    const std::filesystem::path path(name);
    // Absolute names ignore outDir_, and without an outDir_ a relative name stays relative to the
    // working directory. With outDir_ "out", "a.png" becomes "a.png" inside "out".
    if (path.is_absolute() || outDir_.empty()) return name;
    return (std::filesystem::path(outDir_) / path).string();
}

}  // namespace scenario
