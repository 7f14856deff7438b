// A random player: a seeded stream of touches (anywhere, or on the nodes of
// the running screen, dragged from one to another), Back, background,
// foreground and new surfaces, steered now and then to a random screen so
// that every screen is visited often. Some dress-up visits are played by a
// child who means to finish it, so that the photo is reached by play too. After every frame it checks that one
// scene runs, holding one screen, that nothing of the screen before still
// runs, and how many nodes and particles the screen has; now and then it
// draws a few frames and takes a picture. It relaunches the game when the
// player quits it from the menu.
#pragma once

#include <cstdint>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "stress/GameSession.h"

namespace engine {
class Scene;
}

// A log line about an asset, the storage, drawing, the flow or the host.
bool isTroubleLine(const std::string& line);

class Monkey {
public:
    struct Plan {
        uint32_t seed = 1;
        long events = 100000;
        // Where the steering goes; empty: every registered screen.
        std::vector<std::string> screens;
        int steerEvery = 50;  // events between chances to steer
        double steerChance = 0.2;
        int drawEveryVisits = 50;   // one visit in so many is drawn and photographed
        double dressUpWithAim = 0;  // share of the dress-up visits played to finish it
    };

    // What one screen (with its visit, for the two visited twice) showed.
    struct ScreenRecord {
        long visits = 0;
        size_t nodesAtBuild = 0;  // on its first visit
        size_t maxNodes = 0;      // over every frame of every visit
        size_t maxParticles = 0;  // alive in all its particle systems together
        long drawn = 0;
        long playedOn = 0;  // left by playing it, not by Back, steering or a relaunch
        long playedWithAim = 0;
        long finished = 0;  // left with its goal met, where the player knows the goal
    };

    Monkey(GameSession& session, Plan plan);
    ~Monkey();
    Monkey(const Monkey&) = delete;
    Monkey& operator=(const Monkey&) = delete;

    void run();

    const std::map<std::string, ScreenRecord>& screens() const { return screens_; }
    // Broken rules, each with the event, the screen and what broke (at most kMaxFaults).
    const std::vector<std::string>& faults() const { return faults_; }
    // Log lines about assets, storage, drawing or the flow, with how often each came.
    const std::map<std::string, long>& troubleLines() const { return trouble_; }
    long events() const { return events_; }
    long frames() const { return frames_; }
    double seconds() const { return seconds_; }
    // The screens visited, their node counts and the throughput, as a table.
    std::string report() const;

    static constexpr size_t kMaxFaults = 20;

private:
    enum class Finger { Up,
                        Down };

    void step();
    void touchBegan();
    void touchMoved();
    void touchEnded();
    void secondFingerTap();
    void strayLift();
    void back();
    void goToBackground();
    void comeBack();
    void newSurface();
    void idle();
    void steer();
    void playWithAim();

    void frame();
    void checkScene();
    void enterVisit(engine::Scene* scene);
    void leaveVisit();
    void drawAndPhotograph();
    void scanLog();

    engine::Vec2 toView(engine::Vec2 design) const;
    engine::Vec2 anywhere();
    engine::Vec2 somewhereOnScreen();
    double uniform() { return std::uniform_real_distribution<double>(0, 1)(random_); }
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    void fault(const std::string& what);
    std::string visitName() const;

    GameSession& session_;
    Plan plan_;
    std::mt19937 random_;
    std::vector<std::string> targets_;

    Finger finger_ = Finger::Up;
    engine::Vec2 fingerAt_, fingerGoal_;
    int movesLeft_ = 0;
    bool inBackground_ = false;

    engine::Scene* scene_ = nullptr;  // the running scene as last seen, retained
    std::string visit_;
    bool leftByPlay_ = true;    // until Back, the steering or a relaunch takes the frame
    long aimedEventsLeft_ = 0;  // of this visit, played to finish it
    int visitFrames_ = 0;
    bool drawPending_ = false;  // the next visit a second long is drawn
    size_t logSeen_ = 0;

    std::map<std::string, ScreenRecord> screens_;
    std::vector<std::string> faults_;
    std::map<std::string, long> trouble_;
    long events_ = 0, frames_ = 0, visits_ = 0;
    double seconds_ = 0;
};
