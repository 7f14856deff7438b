// The scenario runner refuses, before anything runs, every line it cannot do
// as written: numbers that are not finite or out of range, and control bytes,
// which are shown rather than cutting the message short.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hosts/scenario/ScenarioCommands.h"
#include "hosts/scenario/ScenarioRunner.h"
#include "hosts/scenario/ScenarioScript.h"
#include "hosts/scenario/ScenarioSession.h"

namespace {

using namespace std::string_literals;

// Strings rather than character pointers, because a line may hold a zero byte, which would end a C
// string early. line and shown differ only where a control byte is printed as an escape.
struct BadLine {
    std::string line;
    std::string shown;  // the line as printed
    std::string why;
};

// These must stay above kBadLines, which joins them into its messages: such globals in one file
// are initialised from top to bottom.
const std::string kWholeFrames = "must be a whole number from 0 to 1000000";
const std::string kSide = "must be a whole number from 1 to 8192";
const std::string kPlace = "must be from -1000000 to 1000000";
const std::string kInt = "VALUE must be a whole number from -2147483648 to 2147483647";

// Limits are tried just outside, such as 8193 and -2147483649, as well as far outside. Where two
// values are bad, as in "launch 1e10 1e10", the first is named. Columns count from 1 and go on
// into a script comment: in the last line the bad byte is the tenth. The s suffix on the zero-byte
// line keeps the text after the zero.
const std::vector<BadLine> kBadLines = {
    {"wait inf", "wait inf", "\"inf\" is not a finite number"},
    {"wait nan", "wait nan", "\"nan\" is not a finite number"},
    {"wait 3.5e7", "wait 3.5e7", "SECONDS must be from 0 to 3600"},
    {"wait -1", "wait -1", "SECONDS must be from 0 to 3600"},
    {"frames 1e10", "frames 1e10", "N " + kWholeFrames},
    {"frames 2147483647", "frames 2147483647", "N " + kWholeFrames},
    {"frames 2.5", "frames 2.5", "N " + kWholeFrames},
    {"launch 1e10 1e10", "launch 1e10 1e10", "W " + kSide},
    {"launch 640 0", "launch 640 0", "H " + kSide},
    {"surface 640 8193", "surface 640 8193", "H " + kSide},
    {"drag 1 1 2 2 2000000000", "drag 1 1 2 2 2000000000", "STEPS must be a whole number from 1 to 1000000"},
    {"drag 1 1 2 2 0", "drag 1 1 2 2 0", "STEPS must be a whole number from 1 to 1000000"},
    {"tap 1e300 5", "tap 1e300 5", "X (or @name) " + kPlace},
    {"down 5 -infinity", "down 5 -infinity", "\"-infinity\" is not a finite number"},
    {"set Selection::charSelected 1e300", "set Selection::charSelected 1e300", kInt},
    {"set Selection::charSelected -2147483649", "set Selection::charSelected -2147483649", kInt},
    {"expect node @door pos 1e39 0", "expect node @door pos 1e39 0", "\"1e39\" is beyond what a node holds (a float)"},
    {"expect node @door opacity nan", "expect node @door opacity nan", "\"nan\" is not a finite number"},
    {"expect flag Selection::charSelected inf", "expect flag Selection::charSelected inf",
     "\"inf\" is neither a finite number nor true or false"},
    {"expect sound \"a.mp3\" 1e10", "expect sound \"a.mp3\" 1e10", "N " + kWholeFrames},
    {"tap 1\0 2"s, "tap 1\\x00 2", "a control byte (\\x00) in column 6"},
    {"\x1b[2Jlaunch", "\\x1b[2Jlaunch", "a control byte (\\x1b) in column 1"},
    {"wait 1 # \x7f", "wait 1 # \\x7f", "a control byte (\\x7f) in column 10"},
};

TEST(ScenarioBadLines, RefusedWithTheLineItsNumberAndWhy) {
    scenario::Session session(scenario::Session::Options{{STORK_ASSET_DIR}, {}, {}});
    for (const BadLine& bad : kBadLines) {
        testing::internal::CaptureStdout();
        const int status = scenario::runScript(session, {"consent yes", bad.line});
        const std::string output = testing::internal::GetCapturedStdout();
        EXPECT_EQ(status, scenario::kBadScript) << bad.shown;
        EXPECT_EQ(output, "fail: line 2: " + bad.shown + ": " + bad.why + "\n");
    }
    // One session serves every case, so this covers them all: no script got as far as a launch,
    // not even those whose bad line is a launch.
    EXPECT_FALSE(session.launched());
}

// The bounds themselves are allowed, and so are tabs and a Windows line end.
TEST(ScenarioBadLines, TheLimitsThemselvesAreRead) {
    // The lines are split and read but not run, so an hour's wait or a million frames cost nothing
    // here.
    for (const std::string text :
         {"wait 3600", "frames 1000000", "launch 8192 1", "surface 1 8192", "drag 1 1 2 2 1000000",
          "tap -1000000 1e6", "set Selection::charSelected -2147483648", "expect node @door pos -3.4e38 3.4e38",
          "wait\t0\r"}) {
        scenario::Line line;
        std::string error;
        // An assertion rather than an expectation: readCommand needs the words that a successful
        // split leaves in line.
        ASSERT_TRUE(scenario::splitLine(text, 1, line, error)) << text << ": " << error;
        EXPECT_TRUE(scenario::readCommand(line.words, error)) << text << ": " << error;
    }
}

}  // namespace
