/*
 * Plays the game with seeded random input and collects what goes wrong. run() repeats step(),
 * which picks an event by weighted chance, queues it on the Director and runs frames. After each
 * of them frame() checks the scene tree, reads the new log lines and at times takes a picture.
 * When the running scene changes, one visit is closed and the next opened, and the visits fill the
 * records that report() prints. Input has to go through frame(), or its effects would go
 * unchecked.
 */
#include "stress/Monkey.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>

#include <unistd.h>

#include "app/Registry.h"
#include "app/ScreenLayer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/platform/headless/HeadlessView.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "engine/storage/ImageFile.h"
#include "stress/DressUpPlayer.h"

using namespace engine;

namespace {

constexpr float kWidth = 640, kHeight = 960;
// Frames the player may look before acting again; the long ones let timed sequences end.
constexpr int kShortLook = 30, kLongLook = 180;
// Log lines are read and then forgotten this often, so a long run stays small.
constexpr long kForgetEvery = 4096;
// Drawing is switched on at frame 58 of a visit and the picture is taken at frame 61.
constexpr int kDrawnFrom = 58, kDrawnFrames = 3;
// A child playing the dress-up to finish it looks this long between touches,
// and gives up after so many touches and looks.
constexpr int kAimedLook = 10;
constexpr long kAimedEvents = 400;

// Surfaces of a few phones and tablets.
constexpr struct {
    int width, height;
} kSurfaces[] = {{640, 960}, {1080, 1920}, {720, 1280}, {1536, 2048}, {480, 800}};

// The visit statics as a pass through the chain leaves them, in order:
// nothing yet, after the section, after the cord, after the closing.
constexpr int kVisitStates[][3] = {{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}};
// In the order of the columns of kVisitStates, since steer() pairs them by index: the row {0, 0,
// 1} sets only the last of these to 1.
const char* const kVisitStatics[] = {"BabyScene::screen", "SurgeryScene::game", "SurgeryScene::operation"};

// What the log says when an asset, the storage, the drawing or the flow failed.
const char* const kTroublePrefixes[] = {"texture:", "image ", "sprite sheet:", "sprite:", "animation:",
                                        "audio:", "particles ", "plist ", "flow:", "render texture:",
                                        "renderer:", "UserDefault:", "FileUtils:", "photo: could not", "host:",
                                        "headless view:"};

// Visits a parent before its children and includes hidden nodes, unlike the search in
// somewhereOnScreen().
void walk(Node* node, const std::function<void(Node*)>& visit) {
    visit(node);
    for (Node* child : node->getChildren()) walk(child, visit);
}

size_t countNodes(Node* root) {
    size_t count = 0;
    walk(root, [&](Node*) { ++count; });
    return count;
}

const ScreenLayer* screenOf(const Scene* scene) {
    for (Node* child : scene->getChildren())
        if (const auto* screen = dynamic_cast<const ScreenLayer*>(child)) return screen;
    return nullptr;
}

// The name must be registered, as the pointer is used at once.
int& staticNamed(const char* name) { return *registry::findStatic(name); }

// Four bytes are compared as one integer, so a difference in any channel counts, alpha included.
// An image without pixels passes as one colour.
bool oneColour(const Image& image) {
    const auto* pixels = reinterpret_cast<const uint32_t*>(image.rgba.data());
    const size_t count = image.rgba.size() / 4;
    return std::all_of(pixels, pixels + count, [&](uint32_t p) { return p == pixels[0]; });
}

}  // namespace

bool isTroubleLine(const std::string& line) {
    // Searching backwards from position 0 can match only at the start, so a prefix in the middle
    // of a line does not count.
    return std::any_of(std::begin(kTroublePrefixes), std::end(kTroublePrefixes),
                       [&](const char* prefix) { return line.rfind(prefix, 0) == 0; });
}

// The seed is read from plan_ and not from the parameter, which has been moved from by then. For
// this plan_ must be declared before random_ in the class.
Monkey::Monkey(GameSession& session, Plan plan) : session_(session), plan_(std::move(plan)), random_(plan_.seed) {
    targets_ = plan_.screens.empty() ? registry::screenNames() : plan_.screens;
}

Monkey::~Monkey() {
    // Gives back the hold taken in enterVisit() if the run did not reach its own leaveVisit().
    if (scene_) scene_->release();
}

void Monkey::run() {
    const auto start = std::chrono::steady_clock::now();
    // Opens the visit of the scene already running, before the first event.
    checkScene();
    while (events_ < plan_.events && faults_.size() < kMaxFaults) step();
    leaveVisit();
    seconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Monkey::step() {
    // While aimed play lasts it replaces the whole step, so there is no steering, Back key or
    // background in between.
    if (aimedEventsLeft_ > 0) return playWithAim();
    // Steering does not use up the event: a random one follows on the new screen, with the finger
    // still down if it was. steerEvery must not be 0.
    if (events_ % plan_.steerEvery == 0 && !inBackground_ && uniform() < plan_.steerChance) steer();
    ++events_;
    // One draw decides the event, and the limits below are cumulative. A draw of 0.98 presses Back
    // when the finger is down, but with the finger up it lifts one that was not there.
    const double r = uniform();
    if (inBackground_) {
        // Nothing touches a game in the background; the host may lose its surface.
        r < 0.95 ? comeBack() : newSurface();
        return;
    }
    if (finger_ == Finger::Down) {
        if (r < 0.975)
            movesLeft_ > 0 ? touchMoved() : touchEnded();
        else if (r < 0.985)
            back();
        else if (r < 0.995)
            goToBackground();
        else if (r < 0.9995)
            secondFingerTap();
        else
            newSurface();
    } else {
        if (r < 0.96)
            touchBegan();
        else if (r < 0.97)
            back();
        else if (r < 0.98)
            goToBackground();
        else if (r < 0.9995)
            strayLift();
        else
            newSurface();
    }
    idle();
}

void Monkey::touchBegan() {
    fingerAt_ = uniform() < 0.8 ? somewhereOnScreen() : anywhere();
    fingerGoal_ = uniform() < 0.7 ? somewhereOnScreen() : anywhere();
    // Half the touches are plain taps, as 0 moves makes the next gesture step lift the finger. The
    // others get 1 to 40 moves.
    movesLeft_ = uniform() < 0.5 ? 0 : 1 + below(40);
    // Set before frame(), because the check inside it may launch the app again and put the finger
    // up; setting it afterwards would undo that.
    finger_ = Finger::Down;
    Director::getInstance()->queueTouchBegan(0, toView(fingerAt_));
    frame();
}

void Monkey::touchMoved() {
    // Straight to the goal in the moves left, with a tremble.
    const float share = 1.0f / static_cast<float>(movesLeft_--);
    const Vec2 tremble(static_cast<float>(uniform() * 6 - 3), static_cast<float>(uniform() * 6 - 3));
    // With 4 moves left the shares are 1/4, 1/3, 1/2 and 1, which makes even steps. The last one
    // lands within 3 points of the goal on either axis, since each step starts from the trembled
    // point and the errors do not add up.
    fingerAt_ = fingerAt_ + (fingerGoal_ - fingerAt_) * share + tremble;
    fingerAt_ = {std::clamp(fingerAt_.x, 0.0f, kWidth), std::clamp(fingerAt_.y, 0.0f, kHeight)};
    Director::getInstance()->queueTouchMoved(0, toView(fingerAt_));
    frame();
}

void Monkey::touchEnded() {
    finger_ = Finger::Up;
    Director::getInstance()->queueTouchEnded(0, toView(fingerAt_));
    frame();
}

void Monkey::secondFingerTap() {
    // Both events are queued before one frame, at two unrelated points, while the first finger
    // stays down.
    Director::getInstance()->queueTouchBegan(1, toView(anywhere()));
    Director::getInstance()->queueTouchEnded(1, toView(anywhere()));
    frame();
}

void Monkey::strayLift() {
    // A finger the game never saw go down.
    Director::getInstance()->queueTouchEnded(0, toView(anywhere()));
    frame();
}

void Monkey::goToBackground() {
    // The system takes the finger before the app goes.
    if (finger_ == Finger::Down) Director::getInstance()->queueTouchCancelled(0, toView(fingerAt_));
    finger_ = Finger::Up;
    Director::getInstance()->queueLifecycle(Director::Lifecycle::Background);
    inBackground_ = true;
    frame();
}

void Monkey::comeBack() {
    Director::getInstance()->queueLifecycle(Director::Lifecycle::Foreground);
    inBackground_ = false;
    frame();
}

void Monkey::back() {
    // Cleared before the frame, so that a scene change brought by the Back key is not counted as
    // played on.
    leftByPlay_ = false;
    Director::getInstance()->queueBackKey();
    frame();
}

void Monkey::newSurface() {
    const auto& size = kSurfaces[below(static_cast<int>(std::size(kSurfaces)))];
    session_.game().surface(size.width, size.height);
    frame();
}

void Monkey::idle() {
    const double r = uniform();
    // A draw of 0.01 looks for 1 to 180 frames and one of 0.05 for 1 to 30. From 0.12 upwards, in
    // 88 of 100 cases, the next event follows at once.
    const int look = r < 0.02 ? 1 + below(kLongLook) : r < 0.12 ? 1 + below(kShortLook)
                                                                : 0;
    for (int i = 0; i < look && !Director::getInstance()->isEnded(); ++i) frame();
}

void Monkey::steer() {
    // In the other half of the cases the statics stay as play left them.
    if (uniform() < 0.5) {
        const int* state = kVisitStates[below(static_cast<int>(std::size(kVisitStates)))];
        for (int i = 0; i < 3; ++i) staticNamed(kVisitStatics[i]) = state[i];
    }
    // Past the selection a mother has always been chosen.
    int& mother = staticNamed("Selection::charSelected");
    if (mother == 0 || uniform() < 0.3) mother = 1 + below(3);
    // Built after the statics are set, so that the new screen finds them in place.
    Director::getInstance()->replaceScene(registry::makeScene(targets_[below(static_cast<int>(targets_.size()))]));
    leftByPlay_ = false;
    frame();
}

void Monkey::playWithAim() {
    ++events_;
    --aimedEventsLeft_;
    // A finger left down by random play is lifted before any aimed touch.
    if (finger_ == Finger::Down) return touchEnded();
    const ScreenLayer* screen = session_.game().screen();
    const std::string target = screen ? dressup_player::nextTouch(*screen) : std::string();
    const Node* node = target.empty() ? nullptr : session_.host().find(target);
    // Waiting for a node costs an event as well, so a button that does not show cannot hold up the
    // run beyond the 400 aimed events.
    if (!node || !node->isVisible()) {
        for (int i = 0; i < kAimedLook; ++i) frame();
        return;
    }
    const Rect box = node->getWorldBoundingBox();
    fingerAt_ = {box.midX(), box.midY()};
    movesLeft_ = 0;
    finger_ = Finger::Down;
    Director::getInstance()->queueTouchBegan(0, toView(fingerAt_));
    frame();
    // The finger is already up if that frame launched the app again.
    if (finger_ == Finger::Down) touchEnded();
    // The look ends early when a new visit sets the aimed events to 0.
    for (int i = 0; i < kAimedLook && aimedEventsLeft_ > 0; ++i) frame();
}

void Monkey::frame() {
    session_.host().frame();
    ++frames_;
    checkScene();
    // Set again only after checkScene() has used it, so back() and steer() excuse the scene change
    // of a single frame.
    leftByPlay_ = true;
    scanLog();
    // A second into a visit, when what slides in has arrived, a few frames are drawn.
    ++visitFrames_;
    // enterVisit() sets the count to 0 inside the same call, so the frame that brings a new scene
    // counts as its first.
    if (drawPending_ && visitFrames_ == kDrawnFrom) Director::getInstance()->setDrawingEnabled(true);
    if (drawPending_ && visitFrames_ == kDrawnFrom + kDrawnFrames) drawAndPhotograph();
}

void Monkey::checkScene() {
    Director* director = Director::getInstance();
    if (director->isEnded()) {
        // The player said yes to quitting: the app is started again.
        leftByPlay_ = false;
        // Must come before the launch, which tears down the engine that the held scene belongs to.
        leaveVisit();
        session_.launch();
        finger_ = Finger::Up;
        inBackground_ = false;
        // The new host starts a new log, so reading from 0 also catches the lines of the launch
        // itself.
        logSeen_ = 0;
        checkScene();
        return;
    }
    Scene* running = director->getRunningScene();
    if (!running) return fault("no running scene");
    if (dynamic_cast<TransitionScene*>(running)) fault("a transition scene is running");
    if (!running->isRunning()) fault("the running scene has not entered");
    if (director->getNextScene()) fault("a scene still waits after the switch point");
    const size_t screens = std::count_if(running->getChildren().begin(), running->getChildren().end(),
                                         [](Node* child) { return dynamic_cast<ScreenLayer*>(child); });
    if (screens != 1) fault("the running scene holds " + std::to_string(screens) + " screens");
    // Comparing addresses is enough, because the old scene is still held and a new one cannot take
    // its place in memory.
    if (running != scene_) {
        if (scene_ && leftByPlay_) ++screens_[visit_].playedOn;
        leaveVisit();
        enterVisit(running);
    }
    size_t nodes = 0, particles = 0;
    walk(running, [&](Node* node) {
        ++nodes;
        auto* system = dynamic_cast<ParticleSystem*>(node);
        if (!system) return;
        particles += system->getParticleCount();
        // A negative total is raised to 0 first; cast to size_t as it is, it would become a huge
        // limit that nothing exceeds.
        if (system->getParticleCount() > static_cast<size_t>(std::max(system->getTotalParticles(), 0)))
            fault("particles \"" + node->getName() + "\" hold more than their total");
    });
    ScreenRecord& record = screens_[visit_];
    record.maxNodes = std::max(record.maxNodes, nodes);
    record.maxParticles = std::max(record.maxParticles, particles);
}

void Monkey::enterVisit(Scene* scene) {
    // Keeps the scene alive after its replacement, for the checks in leaveVisit() and the
    // comparison in checkScene().
    scene->retain();
    scene_ = scene;
    // Fixed at the entrance, so a static that changes during the visit does not move its records
    // to another name.
    visit_ = visitName();
    ScreenRecord& record = screens_[visit_];
    // The node count is taken on the first visit under this name and is the base of the growth
    // ratio in the report.
    if (record.visits++ == 0) record.nodesAtBuild = countNodes(scene);
    aimedEventsLeft_ = visit_ == dressup_player::kScreen && uniform() < plan_.dressUpWithAim ? kAimedEvents : 0;
    if (aimedEventsLeft_ > 0) ++record.playedWithAim;
    // A visit left before its picture hands the picture on, drawing only from its own second.
    visitFrames_ = 0;
    // Also ends the drawing that a visit left between frames 58 and 61 would leave switched on.
    Director::getInstance()->setDrawingEnabled(false);
    // With a value of 10 the visits 10, 20 and so on ask for a picture. The value must not be 0.
    if (++visits_ % plan_.drawEveryVisits == 0) drawPending_ = true;
}

void Monkey::leaveVisit() {
    if (!scene_) return;
    // Still held here, the replaced scene must be idle: its actions and particles stopped.
    if (scene_ != Director::getInstance()->getRunningScene()) {
        walk(scene_, [&](Node* node) {
            if (node->isRunning()) fault("\"" + node->getName() + "\" of the replaced " + visit_ + " still runs");
            if (node->getNumberOfRunningActions() > 0)
                fault("\"" + node->getName() + "\" of the replaced " + visit_ + " still has actions");
            if (dynamic_cast<ParticleSystem*>(node) && Director::getInstance()->getScheduler().isScheduled(node))
                fault("particles \"" + node->getName() + "\" of the replaced " + visit_ + " still tick");
        });
    }
    // Judged when the visit closes, from the last state of the screen, so dressing by random
    // touches counts too.
    if (visit_ == dressup_player::kScreen)
        if (const ScreenLayer* screen = screenOf(scene_); screen && dressup_player::dressed(*screen))
            ++screens_[visit_].finished;
    scene_->release();
    scene_ = nullptr;
}

void Monkey::drawAndPhotograph() {
    drawPending_ = false;
    Director::getInstance()->setDrawingEnabled(false);
    // The process id keeps runs side by side from overwriting each other's picture.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("storkbay-monkey-" + std::to_string(getpid()) + ".png")).string();
    if (!session_.host().screenshot(path)) return fault("the screenshot failed");
    const std::optional<Image> picture = decodeImageFile(path);
    // Deleted before the result is checked, so an unreadable picture leaves no file behind.
    std::filesystem::remove(path);
    if (!picture) return fault("the screenshot cannot be read back");
    if (oneColour(*picture)) fault("the screenshot is one colour");
    ++screens_[visit_].drawn;
}

void Monkey::scanLog() {
    const std::vector<std::string>& lines = session_.host().logLines();
    for (size_t i = logSeen_; i < lines.size(); ++i)
        if (isTroubleLine(lines[i])) ++trouble_[lines[i]];
    logSeen_ = lines.size();
    // Clearing comes after the loop, so no unread line is lost, and the counts in trouble_ outlive
    // it. The index must return to 0 with the emptied log.
    if (frames_ % kForgetEvery == 0) {
        session_.host().clearRecords();
        session_.game().bridge().clear();
        logSeen_ = 0;
    }
}

Vec2 Monkey::toView(Vec2 design) const { return session_.host().view().designToView(design); }

Vec2 Monkey::anywhere() {
    return {static_cast<float>(uniform() * kWidth), static_cast<float>(uniform() * kHeight)};
}

Vec2 Monkey::somewhereOnScreen() {
    std::vector<Rect> boxes;
    std::function<void(Node*)> collect = [&](Node* node) {
        // A hidden node leaves out its whole subtree, as its children do not show either.
        if (!node->isVisible()) return;
        const Rect box = node->getWorldBoundingBox();
        if (box.size.width > 0 && box.size.height > 0) boxes.push_back(box);
        for (Node* child : node->getChildren()) collect(child);
    };
    if (Scene* scene = Director::getInstance()->getRunningScene()) collect(scene);
    if (boxes.empty()) return anywhere();
    // Every box has the same chance whatever its size, so a small button is hit as often as the
    // background. The point is at most 8 points from the centre on either axis.
    const Rect& box = boxes[static_cast<size_t>(below(static_cast<int>(boxes.size())))];
    const Vec2 p(box.midX() + static_cast<float>(uniform() * 16 - 8),
                 box.midY() + static_cast<float>(uniform() * 16 - 8));
    return {std::clamp(p.x, 0.0f, kWidth), std::clamp(p.y, 0.0f, kHeight)};
}

void Monkey::fault(const std::string& what) {
    // run() stops at the same limit, but one step can report several faults, so the list is capped
    // here too.
    if (faults_.size() < kMaxFaults)
        faults_.push_back("event " + std::to_string(events_) + ", " + (visit_.empty() ? "launch" : visit_) + ": " +
                          what);
}

std::string Monkey::visitName() const {
    std::string name = session_.game().screenName();
    // After the visit state {1, 0, 1} the surgery is on its second visit while BabyScene is still
    // on its first; {1, 1, 1} makes both the second.
    if (name == "SurgeryScene") name += staticNamed("BabyScene::screen") == 1 ? " (second visit)" : " (first visit)";
    if (name == "BabyScene") name += staticNamed("SurgeryScene::game") == 1 ? " (second visit)" : " (first visit)";
    return name;
}

std::string Monkey::report() const {
    std::string out;
    char line[200];
    std::snprintf(line, sizeof line, "%ld events, %ld frames (%.0f game s) in %.1f s: %.0f events/s, %ld launches\n",
                  events_, frames_, static_cast<double>(frames_) / 60, seconds_,
                  seconds_ > 0 ? static_cast<double>(events_) / seconds_ : 0.0, static_cast<long>(session_.launches()));
    out += line;
    for (const auto& [name, record] : screens_) {
        // The ratio sets the largest count against the first build: 60 nodes at most after 40
        // built prints x1.50. A line longer than 199 characters is cut by snprintf.
        std::snprintf(line, sizeof line,
                      "  %-28s %6ld visits, %5ld played on  %4zu nodes built, %4zu at most (x%.2f)  "
                      "%4zu particles at most  %3ld drawn\n",
                      name.c_str(), record.visits, record.playedOn, record.nodesAtBuild, record.maxNodes,
                      record.nodesAtBuild ? static_cast<double>(record.maxNodes) / static_cast<double>(record.nodesAtBuild) : 0.0,
                      record.maxParticles, record.drawn);
        out += line;
    }
    // Left out when the dress-up was not visited, since find() does not create a record as
    // operator[] would.
    if (const auto it = screens_.find(dressup_player::kScreen); it != screens_.end()) {
        const ScreenRecord& r = it->second;
        std::snprintf(line, sizeof line,
                      "  dress-up: %ld visits, %ld played to finish it, %ld finished by play, %ld reached the "
                      "photo by the next button\n",
                      r.visits, r.playedWithAim, r.finished, r.playedOn);
        out += line;
    }
    return out;
}
