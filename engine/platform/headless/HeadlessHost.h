// The engine run in-process with no window and no sound card, on a fixed
// 1/60 s clock: the harness of every test and of the headless runner. Touches
// are given in design points, turned into view pixels and fed through the
// same path as a real finger. Sounds and log lines are recorded.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"

namespace engine {

class HeadlessView;
class Node;
class RecordingAudio;

class HeadlessHost {
public:
    struct Options {
        int width = 640, height = 960;
        std::vector<std::string> assetPaths;
        std::string writablePath;  // empty: a fresh temporary folder
        bool echoLog = false;      // also print log lines to standard error
        // Only screenshots draw here, so by default a picture is decoded only
        // if one shows it; off, pictures load as in a window (benchmarks).
        bool decodeWhenDrawn = true;
    };
    explicit HeadlessHost(Options options);
    HeadlessHost();
    ~HeadlessHost();
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    HeadlessView& view() const;
    RecordingAudio& audio() const;
    const std::string& writablePath() const { return writablePath_; }

    // One frame: queued input delivered, one 1/60 s tick, scene switch.
    void frame();
    void frames(int count);
    // Whole frames covering the time (rounded to the nearest frame).
    void wait(double seconds);
    double gameTime() const;

    void touchDown(Vec2 design, int id = 0);
    void touchMove(Vec2 design, int id = 0);
    void touchUp(Vec2 design, int id = 0);
    // Down, a frame, up, a frame.
    void tap(Vec2 design);
    void back();
    void background();
    void foreground();
    // The host's surface was lost and a new one of this size created.
    void newSurface(int width, int height);

    // Depth-first search of the running scene.
    Node* find(const std::string& name) const;
    Vec2 centreOf(const std::string& name) const;

    const std::vector<std::string>& logLines() const { return log_; }
    bool logged(const std::string& text) const;
    void clearRecords();

    // Draws the running scene and saves it as a PNG; false on failure.
    bool screenshot(const std::string& path);

private:
    Vec2 toView(Vec2 design) const;

    std::string writablePath_;
    std::string ownedFolder_;
    std::vector<std::string> log_;
    int logSink_ = 0;
    bool echo_ = false;
    RecordingAudio* audio_ = nullptr;  // owned by the audio engine slot
};

}  // namespace engine
