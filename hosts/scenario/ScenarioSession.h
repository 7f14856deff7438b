// The game run headless for a scenario: the app's headless game on a fixed
// 1/60 s clock, every sound, host call, scene change and log line printed as
// an event line the moment it happens, and the input primitives the commands
// are made of (each input takes one frame).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "FrameTimeLog.h"
#include "app/HeadlessGame.h"
#include "engine/base/Geometry.h"

namespace engine {
class Scene;
}

namespace scenario {

struct Outcome {
    enum class Status { Ok,
                        Failed,
                        BadScript };
    Status status = Status::Ok;
    std::string message;
};
inline Outcome ok() { return {}; }
inline Outcome failed(std::string why) { return {Outcome::Status::Failed, std::move(why)}; }
inline Outcome badScript(std::string why) { return {Outcome::Status::BadScript, std::move(why)}; }

// A place: a node's name (its world box's centre) or a design point.
struct Place {
    std::string node;  // empty: point
    engine::Vec2 point;
};

enum class TouchPhase { Down,
                        Move,
                        Up };
enum class Key { Back,
                 Background,
                 Foreground };

// Where a session's input goes, how its frames run and how they are pictured:
// headless (the default), straight into the director; or a real window,
// through the window's own event queue (WindowScenario.h).
class Frontend {
public:
    virtual ~Frontend() = default;
    // Once, when the game exists (before its launch).
    virtual void attach(HeadlessGame& game) = 0;
    virtual void touch(TouchPhase phase, engine::Vec2 viewPixels) = 0;
    virtual void key(Key key) = 0;
    virtual void frame() = 0;
    virtual bool screenshot(const std::string& path) = 0;
};

// Input queued straight into the director, as a host's own input entry points
// queue a finger or a key, and frames run by the director: the headless
// frontend, and a web page's, which differ in their surface and picture.
class DirectorFrontend : public Frontend {
public:
    void touch(TouchPhase phase, engine::Vec2 viewPixels) override;
    void key(Key key) override;
    void frame() override;
};

class Session {
public:
    struct Options {
        std::vector<std::string> assetPaths;
        std::string dataDir;  // empty: a fresh folder, removed at the end
        std::string outDir;   // relative file names of dumps and screenshots
        bool quiet = false;   // no event lines
    };
    // No frontend: headless.
    explicit Session(const Options& options, std::unique_ptr<Frontend> frontend = nullptr);
    ~Session();
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    HeadlessGame& game() { return *game_; }
    bool launched() const { return launched_; }
    // The host's surface: the first launches the game, later ones recover graphics.
    void surface(int width, int height);

    void frame();
    void frames(int count);
    void touch(TouchPhase phase, engine::Vec2 design);
    engine::Vec2 lastTouch() const { return lastTouch_; }
    void press(Key key);
    // The running scene drawn and saved as a PNG.
    bool screenshot(const std::string& path);

    Outcome locate(const Place& place, engine::Vec2& design) const;
    std::string outputPath(const std::string& name) const;
    double gameTime() const;

    // One line of standard output; events are "event: " lines.
    static void print(const std::string& line);
    void event(const std::string& what) const;
    // From now on a row a frame goes to path (FrameTimeLog.h); false if it cannot be written.
    bool recordFrameTimes(const std::string& path);
    // The report of the frames recorded (empty when none were).
    std::string frameTimesReport() const;

private:
    void noticeSceneChange();

    std::unique_ptr<HeadlessGame> game_;
    std::unique_ptr<Frontend> frontend_;
    std::unique_ptr<FrameTimeLog> frameTimes_;
    std::string outDir_;
    bool quiet_ = false;
    int logSink_ = 0;
    bool launched_ = false;
    bool ended_ = false;
    const engine::Scene* shownScene_ = nullptr;  // compared only, never followed
    engine::Vec2 lastTouch_;
};

}  // namespace scenario
