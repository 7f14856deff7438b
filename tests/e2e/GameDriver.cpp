/*
 * Runs the headless game one frame at a time and files what each frame produced under visits_,
 * which gains an entry when the running scene changes. launch() has to come first, because it
 * fills game_, which the frame, input and lookup methods dereference. The input methods queue an
 * event on the Director and then run a frame, so touches, waits and conditions all pass through
 * frame() and its bookkeeping. The lookups read the game as the last frame left it.
 */
#include "GameDriver.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "app/Registry.h"
#include "app/ScreenLayer.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/platform/GLView.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "screens/ScreenList.h"
#include "support/GameLaunch.h"

using engine::Director;
using engine::Vec2;

namespace {

// How the engine's loaders report an asset they were asked for and could not use.
constexpr const char* kAssetFaults[] = {
    "texture: missing picture",
    "texture: could not",
    "sprite sheet: ",
    "sprite: no sprite frame",
    "animation: no sprite frame",
    "audio: missing sound",
    "audio: cannot decode",
    "particles ",
    "image ",
    "plist ",
    "FileUtils: refused asset",
};

}  // namespace

GameDriver::GameDriver() { registerScreens(); }

// The listener captures this and sits in a shared cache, so it is removed before the members it
// writes to are destroyed.
GameDriver::~GameDriver() { engine::TextureCache::getInstance()->setAskedListener(nullptr); }

void GameDriver::launch(const std::string& dataDir, std::optional<bool> consent) {
    // As in a new process, every game-wide static starts at 0, and so does
    // the random generator's state (nothing seeds it).
    for (const auto& [name, variable] : registry::statics()) *variable = 0;
    unsigned short unseeded[3] = {0, 0, 0};
    seed48(unseeded);
    picturesAsked_.clear();
    // Installed before launchGame(), so pictures asked for during startup are held until the first
    // frame() credits them to the visit it opens.
    engine::TextureCache::getInstance()->setAskedListener([this](const std::string& name) { picturesAsked_.push_back(name); });
    launchGame(game_, dataDir, consent);
    // Old visits hold scene pointers of the previous game; a new scene at a reused address would
    // otherwise pass for the one already running.
    visits_.clear();
    hostCallsSeen_ = 0;
    frame();
}

engine::RecordingAudio& GameDriver::audio() const { return game_->host().audio(); }

double GameDriver::time() const { return Director::getInstance()->getTotalTime(); }

void GameDriver::frame() {
    game_->host().frame();
    // Calls of this frame belong to the screen that ran as it began.
    const auto& calls = game_->bridge().calls();
    // The index advances even with no visit open, so calls made up to the end of the first frame
    // are dropped, not credited to the first visit later.
    for (; hostCallsSeen_ < calls.size(); ++hostCallsSeen_)
        if (!visits_.empty()) visits_.back().hostCalls.push_back(calls[hostCallsSeen_]);
    const size_t before = visits_.size();
    noticeSceneChange();
    // What a switch frame asks for is the new screen's build.
    if (!visits_.empty()) {
        std::vector<std::string>& to = visits_.size() > before ? visits_.back().picturesAtEntry : visits_.back().picturesLater;
        to.insert(to.end(), picturesAsked_.begin(), picturesAsked_.end());
    }
    picturesAsked_.clear();
}

void GameDriver::noticeSceneChange() {
    const engine::Scene* running = Director::getInstance()->getRunningScene();
    // At most one visit opens per frame, and none while no scene runs.
    if (!running || (!visits_.empty() && visits_.back().scene == running)) return;
    const engine::RecordingAudio& sound = audio();
    visits_.push_back(Visit{screen(), running, time(), sound.isBackgroundMusicPlaying() ? sound.backgroundMusicFile() : std::string(), sound.getBackgroundMusicVolume(), {}, {}, {}});
}

void GameDriver::frames(int count) {
    for (int i = 0; i < count; ++i) frame();
}

// wait(0.35) is 21 frames; rounding keeps a product just below a whole number from losing one.
void GameDriver::wait(double seconds) { frames(static_cast<int>(std::lround(seconds * 60))); }

bool GameDriver::waitUntil(const std::function<bool()>& done, double limit) {
    // The condition is tested before each frame, so one that already holds costs none; a limit of
    // 20 allows 1200 frames. Frames that done() runs itself are not counted.
    for (int frame = 0; frame < static_cast<int>(limit * 60); ++frame) {
        if (done()) return true;
        this->frame();
    }
    return done();
}

bool GameDriver::waitForSceneChange(double limit) {
    // Counted from this call on: a change made by an earlier tap does not end the wait, so callers
    // check screen() first.
    const size_t before = visits_.size();
    return waitUntil([&] { return visits_.size() > before; }, limit);
}

namespace {

Vec2 toView(Vec2 design) { return Director::getInstance()->getOpenGLView()->designToView(design); }

}  // namespace

void GameDriver::down(Vec2 p) {
    Director::getInstance()->queueTouchBegan(0, toView(p));
    frame();
}

void GameDriver::move(Vec2 p) {
    Director::getInstance()->queueTouchMoved(0, toView(p));
    frame();
}

void GameDriver::up(Vec2 p) {
    Director::getInstance()->queueTouchEnded(0, toView(p));
    frame();
}

void GameDriver::tap(Vec2 p) {
    down(p);
    up(p);
}

void GameDriver::tap(const std::string& node) { tap(centre(node)); }

void GameDriver::drag(Vec2 from, Vec2 to, int steps) {
    down(from);
    // Starts at 1 because down() already touched from; the last step lands on to. With 10 steps
    // the finger moves a tenth of the way each frame.
    for (int i = 1; i <= steps; ++i) move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    up(to);
}

void GameDriver::back() {
    Director::getInstance()->queueBackKey();
    frame();
}

engine::Node* GameDriver::find(const std::string& name) const { return game_->host().find(name); }

Vec2 GameDriver::centre(const std::string& name) const {
    const engine::Node* node = find(name);
    if (!node) return {-1000, -1000};  // off the screen: touches nothing
    const engine::Rect box = node->getWorldBoundingBox();
    return {box.midX(), box.midY()};
}

bool GameDriver::visible(const std::string& name) const {
    const engine::Node* node = find(name);
    return node && node->isVisible();
}

double GameDriver::state(const std::string& field) const {
    if (ScreenLayer* layer = game_->screen()) {
        StateFields fields;
        layer->describeState(fields);
        for (const StateField& f : fields)
            if (f.name == field) return f.value;
    }
    // NaN equals nothing, so a check such as state(name) == 1 is simply false for an unknown
    // field.
    return std::numeric_limits<double>::quiet_NaN();
}

std::string GameDriver::screen() const { return game_->screenName(); }

std::vector<std::string> GameDriver::assetFaults() const {
    std::vector<std::string> faults;
    for (const std::string& line : log_.lines)
        for (const char* fault : kAssetFaults)
            if (line.rfind(fault, 0) == 0) {
                faults.push_back(line);
                // One matching prefix is enough; stopping here keeps a line from being listed
                // twice.
                break;
            }
    return faults;
}
