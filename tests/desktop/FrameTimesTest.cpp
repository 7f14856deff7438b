// The frame-time record: a row for every frame the run took, the frame of a
// scene switch and the game's own notes marked in it, and a report whose
// worst frame names its screen and cause.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/runtime/EngineRuntime.h"
#include "engine/scene/Director.h"
#include "hosts/scenario/FrameTimeLog.h"
#include "hosts/scenario/ScenarioRunner.h"
#include "hosts/scenario/ScenarioSession.h"
#include "screens/ScreenList.h"

namespace {

// An unreadable file gives an empty list, because getline fails at once on a stream that did not
// open; the callers then stop at their size check before they index a row.
std::vector<std::string> linesOf(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Gives a test its own folder and removes it with everything in it afterwards. Members are
// initialised in the order declared, so folder has to stay above file, which is built from it.
struct FrameTimes : testing::Test {
    const std::string folder = engine::makeTemporaryDirectory("storkbay-frametimes-");
    const std::string file = folder + "/frames.csv";
    FrameTimes() { registerScreens(); }
    ~FrameTimes() override { std::filesystem::remove_all(folder); }
};

TEST_F(FrameTimes, EveryFrameHasARowAndTheSwitchIsMarked) {
    std::string report;
    {
        // The inner scope destroys the session before the file is read back, so the row checks see
        // what a finished run leaves. The report has to be copied out while the session still
        // lives.
        scenario::Session session({{STORK_ASSET_DIR}, {}, {}, true});
        ASSERT_TRUE(session.recordFrameTimes(file));
        ASSERT_EQ(scenario::runScript(session, {"consent yes", "launch", "frames 3", "goto BabyScene", "frames 2"}),
                  scenario::kPassed);
        report = session.frameTimesReport();
    }
    const std::vector<std::string> rows = linesOf(file);
    // One header and at least six frames: the script asks for 3 + 2 by number, and launch and goto
    // have to account for at least one more.
    ASSERT_GE(rows.size(), 7u);
    EXPECT_EQ(rows[0], "frame,update_us,draw_us,present_us,cpu_us,screen,events");
    int switches = 0;
    double cpuInAll = 0;
    for (size_t i = 1; i < rows.size(); ++i) {
        // rfind limited to position 0 is a prefix test. The header is row 0, so row 1 must begin
        // with "0,"; the comma keeps frame 1 from matching 10.
        EXPECT_EQ(rows[i].rfind(std::to_string(i - 1) + ",", 0), 0u) << rows[i];
        if (rows[i].find("scene change") != std::string::npos) ++switches;
        double frame = 0, update = 0, draw = 0, present = 0, cpu = 0;
        ASSERT_EQ(std::sscanf(rows[i].c_str(), "%lf,%lf,%lf,%lf,%lf", &frame, &update, &draw, &present, &cpu), 5);
        // One thread's CPU time cannot outrun the wall clock (a little for rounding).
        EXPECT_LE(cpu, update + draw + 100) << rows[i];
        cpuInAll += cpu;
    }
    EXPECT_GT(cpuInAll, 0) << "the CPU clock was read";
    EXPECT_GE(switches, 2) << "the launch's first screen and the goto";
    EXPECT_NE(rows.back().find("\"BabyScene\""), std::string::npos) << rows.back();
    EXPECT_NE(report.find(std::to_string(rows.size() - 1) + " frames"), std::string::npos) << report;
    EXPECT_NE(report.find("worst"), std::string::npos) << report;
}

TEST_F(FrameTimes, TheReportFindsTheWorstFrameAndItsCause) {
    std::string report;
    {
        std::unique_ptr<scenario::FrameTimeLog> log = scenario::FrameTimeLog::open(file);
        ASSERT_TRUE(log);
        // A quiet frame works 1000 + 500 us = 1.5 ms and lasts 5.5 ms with its 4000 us present.
        // Frame 200 works 31.5 ms, 21.0 medians; frame 201 lasts 91.5 ms, 16.6 medians; frame 202
        // uses 2.9 ms of CPU, 2.4 medians. The event text stands before the CPU time here, unlike
        // in the file's columns.
        for (int i = 0; i < 200; ++i) log->record({1000, 500, 4000, "", 1200}, "Quiet");
        log->record({30000, 1500, 100, "scene change; photo", 2000}, "Say \"cheese\"");
        log->record({1000, 500, 90000, "", 1400}, "Waiting");  // a long wait for the display is not work
        log->record({2500, 500, 4000, "", 2900}, "Busy");      // on the CPU all along
        report = log->report();
    }
    EXPECT_NE(report.find("update and draw: median 1.50 ms, p99 1.50 ms, worst 31.50 ms (21.0 times the median), "
                          "frame 200, Say \"cheese\": scene change; photo"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("whole frame: median 5.50 ms"), std::string::npos) << report;
    EXPECT_NE(report.find("worst 91.50 ms (16.6 times the median), frame 201, Waiting"), std::string::npos) << report;
    // The slow frame mostly waited: the CPU's worst is another frame.
    EXPECT_NE(report.find("update and draw on the CPU: median 1.20 ms, p99 1.20 ms, worst 2.90 ms (2.4 times the "
                          "median), frame 202, Busy"),
              std::string::npos)
        << report;
    const std::vector<std::string> rows = linesOf(file);
    // The header and 203 frames, which puts frame 200 in rows[201]. A quote inside a quoted field
    // is written twice.
    ASSERT_EQ(rows.size(), 204u);
    EXPECT_EQ(rows[201], "200,30000,1500,100,2000,\"Say \"\"cheese\"\"\",\"scene change; photo\"");
}

TEST_F(FrameTimes, ANoteBetweenFramesGoesToTheNextFrame) {
    scenario::Session session({{STORK_ASSET_DIR}, {}, {}, true});
    ASSERT_EQ(scenario::runScript(session, {"consent yes", "launch", "frames 2"}), scenario::kPassed);
    engine::Director* director = engine::Director::getInstance();
    director->noteFrameEvent("photo");
    // The last timing still belongs to the frame already run, so the note must not show there; the
    // next frame takes it, and the one after has to start empty.
    EXPECT_EQ(director->lastFrameTiming().events, "");
    session.frame();
    EXPECT_EQ(director->lastFrameTiming().events, "photo");
    session.frame();
    EXPECT_EQ(director->lastFrameTiming().events, "");
}

}  // namespace
