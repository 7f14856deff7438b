// The director runs the frame loop: it owns the running scene, the
// scheduler and the input queue, and knows the view.
//
// One frame (mainLoop): count it (FrameCount.h); deliver queued input
// (touches, Back, lifecycle) to the running scene; tick the scheduler by the animation interval (actions, then
// particle systems); switch scenes if one was asked for; draw; drain the
// autorelease pool; after a switch, drop the textures nobody holds any more
// (if asked, a few a frame after it, and only then call the switch hook), and
// in other frames upload pictures decoded ahead once none is left to drop.
// A replacement asked for inside a handler takes effect at the switch point,
// so the rest of the handler still runs.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/render/DrawContext.h"
#include "engine/scene/FrameTiming.h"
#include "engine/scene/Scheduler.h"

namespace engine {

class ActionHost;
class GLView;
class Menu;
class Node;
class Scene;
class Touch;

class Director {
public:
    enum class Projection { TwoD };
    enum class Lifecycle { Background,
                           Foreground };

    static Director* getInstance();

    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return view_; }
    void setProjection(Projection projection) { projection_ = projection; }
    Projection getProjection() const { return projection_; }
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }
    void startAnimation() { animating_ = true; }
    void stopAnimation() { animating_ = false; }
    bool isAnimating() const { return animating_; }

    void runWithScene(Scene* scene);
    // Takes effect at the next switch point; a later call in the same frame wins.
    void replaceScene(Scene* scene);
    Scene* getRunningScene() const { return running_.get(); }
    Scene* getNextScene() const { return next_.get(); }
    // Asks the host to end the game: the running scene is dropped at the switch point.
    void end() { endRequested_ = true; }
    bool isEnded() const { return ended_; }

    // The design size (640 x 960 for the game); the view's if there is one.
    Size getWinSize() const;
    Size getVisibleSize() const { return getWinSize(); }
    // View pixels (origin top left) to design points.
    Vec2 convertToGL(Vec2 viewPoint) const;

    // Input, queued by the host and delivered at the start of the next frame.
    void queueTouchBegan(int id, Vec2 viewPoint);
    void queueTouchMoved(int id, Vec2 viewPoint);
    void queueTouchEnded(int id, Vec2 viewPoint);
    void queueTouchCancelled(int id, Vec2 viewPoint);
    void queueBackKey();
    void queueLifecycle(Lifecycle event);

    // One frame.
    void mainLoop();
    // Whether frames draw (headless runs draw only when a picture is wanted).
    void setDrawingEnabled(bool enabled) { drawing_ = enabled; }
    bool isDrawingEnabled() const { return drawing_; }
    // Draws the running scene now (into the view's renderer).
    void drawScene();
    // How the last frame went (wall clock), for frame-time records.
    const FrameTiming& lastFrameTiming() const { return lastTiming_; }
    // Adds to what happened in the frame running now (between frames: the next one).
    void noteFrameEvent(const std::string& what);
    // Called after each scene switch, the new scene running; null for none.
    void setSceneSwitchHook(std::function<void()> hook) { switchHook_ = std::move(hook); }
    // Pictures a switch leaves unused go a few a frame in the frames after it,
    // rather than all in the switch frame (runs without a frame budget); the
    // switch hook then runs once they are gone.
    void setSpreadRelease(bool spread) { spreadRelease_ = spread; }
    // A host with time to spare before the next frame does that frame's share
    // of the work a switch leaves and of the work ahead now (doShare); the
    // next frame then does none of it.
    void shareBetweenFrames();

    Scheduler& getScheduler() { return scheduler_; }
    void setActionHost(ActionHost* host) { actionHost_ = host; }
    ActionHost* actionHost() const { return actionHost_; }
    // Game time: the sum of the intervals of the frames that ticked.
    double getTotalTime() const { return totalTime_; }
    uint64_t getTotalFrames() const { return frames_; }

    // Graphics defaults (clear colour, no clip, screen target).
    void setGLDefaultValues();
    // The graphics context was lost: drop cached drawing state, reload textures.
    void recoverGraphics();

    // Drops the running scene and everything queued (tests, end of the game).
    void reset();

private:
    Director() = default;
    enum class InputKind { Began,
                           Moved,
                           Ended,
                           Cancelled,
                           Back,
                           Background,
                           Foreground };
    struct InputEvent {
        InputKind kind;
        int id = 0;
        Vec2 view;
    };
    void deliver(const InputEvent& event);
    void deliverTouch(const InputEvent& event);
    void setNextScene();
    void runFrame();
    // In a switch's frame: marks (or, not spread, frees) what the old scene left.
    void releaseLeftBehind();
    // A frame's share, one of these: a few pictures left unused freed, the
    // switch hook, a strip of a photo being saved (stripRead: read already),
    // uploads of pictures decoded ahead.
    void doShare(bool stripRead);
    // A strip, unless pictures are being freed or the hook is due; true if read.
    bool readStripWhenFree();

    GLView* view_ = nullptr;
    Projection projection_ = Projection::TwoD;
    double interval_ = 1.0 / 60;
    bool animating_ = true;
    bool drawing_ = true;
    bool endRequested_ = false;
    bool ended_ = false;
    RefPtr<Scene> running_;
    RefPtr<Scene> next_;
    Scheduler scheduler_;
    ActionHost* actionHost_ = nullptr;
    std::unique_ptr<DrawContext> drawContext_;
    std::deque<InputEvent> input_;
    std::map<int, RefPtr<Touch>> touches_;   // fingers down
    std::map<int, RefPtr<Menu>> claimedBy_;  // fingers a menu took
    std::map<int, uint64_t> touchScene_;     // the scene each finger went down in
    uint64_t sceneGeneration_ = 0;           // counts scene switches
    double totalTime_ = 0;
    uint64_t frames_ = 0;
    FrameTiming timing_;  // of the frame running now
    FrameTiming lastTiming_;
    double presentCpuMicros_ = 0;  // of the frame running now, left out of its cpuMicros
    std::function<void()> switchHook_;
    bool spreadRelease_ = false;
    bool hookDue_ = false;              // spread: the switch hook waits for the release
    bool sharedBetweenFrames_ = false;  // the next frame's share is done
};

}  // namespace engine
