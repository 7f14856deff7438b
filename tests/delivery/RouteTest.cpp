// The route the three statics give the delivery, on the first pass and on
// every later one, and the Back key of each screen.
#include "DeliveryFixture.h"

class RouteTest : public DeliveryTest {
protected:
    std::string screen() { return game->screenName(); }
    void waitFor(const char* name) {
        ASSERT_GT(framesUntil([&] { return screen() == name; }), 0) << name;
    }
};

TEST_F(RouteTest, FirstPassVisitsEachScreenOnceInTurn) {
    open("SurgeryScene");
    EXPECT_NE(host().find("markerButton"), nullptr);
    markTheCut();
    disinfect();
    cutTheLines();
    removeTheBlood();
    spreadTheCut();
    clampTheWound();
    waitFor("OperationScene1");
    EXPECT_EQ(SurgeryScene::operation, 1);
    EXPECT_EQ(BabyScene::screen, 0);

    host().wait(1.05);
    host().tap(position("nextButton"));
    ASSERT_EQ(screen(), "BabyScene");
    EXPECT_NE(host().find("cord"), nullptr) << "the cord first";
    EXPECT_EQ(BabyScene::screen, 1);
    EXPECT_EQ(SurgeryScene::game, 0);

    clampAndCutTheCord();
    waitFor("SurgeryScene");
    EXPECT_EQ(SurgeryScene::game, 1);
    EXPECT_NE(host().find("stitchingMachine"), nullptr) << "the closing";

    stitchTheCut();
    waitFor("BabyScene");
    EXPECT_NE(host().find("germSpot"), nullptr) << "the germ spot";

    host().tap(position("germSpot"));
    waitFor("GermsLayer");
}

// Nothing resets the statics: the next pass skips the section and the cord.
TEST_F(RouteTest, LaterPassesGoStraightToTheSecondVisits) {
    BabyScene::screen = 1;
    SurgeryScene::game = 1;
    SurgeryScene::operation = 1;
    open("SurgeryScene");
    EXPECT_EQ(host().find("markerButton"), nullptr);
    EXPECT_NE(host().find("stitchingMachine"), nullptr);
    open("BabyScene");
    EXPECT_NE(host().find("germSpot"), nullptr);
}

TEST_F(RouteTest, BackKeys) {
    struct Case {
        const char* from;
        int newbornSeen;
        const char* to;
        const char* shows;  // a node of the layout the target builds
    };
    const Case cases[] = {
        {"OperationScene1", 0, "SurgeryScene", "markerButton"},  // still the first pass: the section again
        {"BabyScene", 1, "SurgeryScene", "stitchingMachine"},
        {"GermsLayer", 1, "BabyScene", "germSpot"},
    };
    for (const Case& c : cases) {
        BabyScene::screen = c.newbornSeen;
        SurgeryScene::game = c.newbornSeen;
        open(c.from);
        host().wait(0.5);  // in the middle of whatever it does
        host().back();
        EXPECT_EQ(screen(), c.to) << c.from;
        EXPECT_NE(host().find(c.shows), nullptr) << c.from;
    }
    // The check-up is another screen group's; Back reaches it all the same.
    open("SurgeryScene");
    host().back();
    EXPECT_EQ(screen(), "CheckUpScene");
}
