// The chain and Back tables against the screens of this build: every row
// leaves from and leads to a screen that exists, and a Back no row answers is
// reported instead of passing in silence.
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "app/Flow.h"
#include "app/Registry.h"
#include "screens/ScreenList.h"
#include "tests/support/LogCapture.h"

namespace {

TEST(FlowTable, EveryRowJoinsScreensOfThisBuild) {
    registerScreens();
    int rows = 0;
    for (int i = 0; const flow::ChainRow* row = flow::findChainRow(static_cast<flow::Move>(i)); ++i, ++rows) {
        EXPECT_EQ(static_cast<int>(row->move), i);
        EXPECT_TRUE(registry::hasScreen(row->from)) << row->from << " " << row->event;
        EXPECT_TRUE(registry::hasScreen(row->to)) << row->from << " " << row->event << " -> " << row->to;
    }
    EXPECT_EQ(rows, static_cast<int>(flow::Move::ScreenShotSceneHome) + 1);
    for (const std::string& name : registry::screenNames())
        if (const flow::BackRow* row = flow::findBackRow(name.c_str())) {
            EXPECT_TRUE(registry::hasScreen(row->to)) << name << " -> " << row->to;
        }
}

TEST(FlowTable, AMoveOrBackWithoutARowIsLoggedAndChangesNothing) {
    LogCapture log;
    flow::back("HelloWorld");
    flow::moveOn(static_cast<flow::Move>(999));
    EXPECT_EQ(log.countContaining("flow: no Back row for \"HelloWorld\""), 1u);
    EXPECT_EQ(log.countContaining("flow: move 999 has no row"), 1u);
}

}  // namespace
