// The whole game headless, played frame by frame the way a child plays it.
// Every frame is watched: a change of the running scene opens a new visit
// (with the music playing as it came), host calls go to the visit that was
// running when the frame began, pictures asked for to the visit running when
// it ended, and log lines that report an asset asked for
// and missing are kept.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/HeadlessGame.h"
#include "engine/base/Geometry.h"
#include "support/LogCapture.h"

namespace engine {
class Node;
class RecordingAudio;
class Scene;
}  // namespace engine

class GameDriver {
public:
    struct Visit {
        std::string screen;          // "" for a scene without a screen layer
        const engine::Scene* scene;  // compared only, never followed
        double enteredAt;
        std::string music;  // playing as it came; "" none
        float musicVolume;
        std::vector<host::HostCall> hostCalls;
        // Picture names asked of the texture cache, in order, cached or not:
        // in the frame it came in (its build), and in the frames after.
        std::vector<std::string> picturesAtEntry, picturesLater;
    };

    GameDriver();
    ~GameDriver();

    // A fresh game, as a new process would start it, on dataDir (empty: a
    // fresh folder of its own), with the stored "UserConsent" (none stored
    // when absent), after its first frame.
    void launch(const std::string& dataDir, std::optional<bool> consent);

    // Frames, one 1/60 s each.
    void frame();
    void frames(int count);
    void wait(double seconds);
    // Frames until done() holds, at most limit seconds; false if it never did.
    bool waitUntil(const std::function<bool()>& done, double limit = 20);
    // Frames until another scene runs.
    bool waitForSceneChange(double limit = 20);

    // Input in design points, one frame each (a tap is two, a drag steps + 2).
    void down(engine::Vec2 p);
    void move(engine::Vec2 p);
    void up(engine::Vec2 p);
    void tap(engine::Vec2 p);
    void tap(const std::string& node);
    void drag(engine::Vec2 from, engine::Vec2 to, int steps = 10);
    void back();

    // The running scene's nodes by name; centre: of the world box, where a finger touches it.
    engine::Node* find(const std::string& name) const;
    engine::Vec2 centre(const std::string& name) const;
    bool visible(const std::string& name) const;
    // A flag or counter of the running screen (NaN when it has none of that name).
    double state(const std::string& field) const;
    std::string screen() const;

    HeadlessGame& game() { return *game_; }
    engine::RecordingAudio& audio() const;
    const std::vector<Visit>& visits() const { return visits_; }
    double time() const;
    // Log lines that report an asset asked for and not found or not usable.
    std::vector<std::string> assetFaults() const;

private:
    void noticeSceneChange();

    std::unique_ptr<HeadlessGame> game_;
    LogCapture log_;
    std::vector<Visit> visits_;
    size_t hostCallsSeen_ = 0;
    std::vector<std::string> picturesAsked_;  // in this frame
};
