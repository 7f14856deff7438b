// The operating-room door.
#include "DeliveryFixture.h"

using engine::Vec2;

class DoorTest : public DeliveryTest {
protected:
    void SetUp() override {
        DeliveryTest::SetUp();
        SurgeryScene::operation = 1;  // as the surgery leaves it
        open("OperationScene1");
    }
};

TEST_F(DoorTest, AskForTheAdThenShowThePopupAfterOneSecond) {
    EXPECT_EQ(audio().timesPlayed("sounds/OperationScene.wav"), 1);
    EXPECT_EQ(position("nextButton"), Vec2(560, 820));
    EXPECT_EQ(sprite("nextButton")->getLocalZOrder(), 5);
    EXPECT_FALSE(sprite("light")->isVisible());

    EXPECT_NEAR(framesUntil([&] { return game->bridge().count(host::kInterstitialMethod, "mid") == 1; }), 12, 1);
    host().tap(position("nextButton"));
    EXPECT_STREQ(game->screenName(), "OperationScene1") << "the next button is still hidden";

    EXPECT_NEAR(14 + framesUntil([&] { return sprite("nextButton")->isVisible(); }), 60, 1);
    EXPECT_TRUE(sprite("popup")->isVisible());
    EXPECT_FALSE(sounding("sounds/OperationScene.wav")) << "cut short";
    EXPECT_EQ(audio().timesPlayed("sounds/sparkle.wav"), 1);
    EXPECT_EQ(audio().timesPlayed("sounds/pop_sounds.wav"), 1);
    EXPECT_FALSE(sprite("light")->isVisible());
}

// The popup breathes between 1.0 and 1.2 until the screen is left; the next
// button does not.
TEST_F(DoorTest, PopupKeepsPulsing) {
    host().wait(1.0);
    float smallest = 9, largest = 0;
    for (int frame = 0; frame < 300; ++frame) {
        host().frame();
        smallest = std::min(smallest, sprite("popup")->getScale());
        largest = std::max(largest, sprite("popup")->getScale());
        EXPECT_EQ(sprite("nextButton")->getScale(), 1.0f);
    }
    EXPECT_FLOAT_EQ(smallest, 1.0f);
    EXPECT_FLOAT_EQ(largest, 1.2f);
}

TEST_F(DoorTest, NextLeadsToTheNewborn) {
    host().wait(1.05);
    host().tap(position("nextButton"));
    EXPECT_EQ(audio().timesPlayed("sounds/btn_click.wav"), 1);
    EXPECT_STREQ(game->screenName(), "BabyScene");
}

// Reached other than from the surgery (a direct start), the door still opens
// its way on, but asks for no advertisement.
TEST_F(DeliveryTest, DoorWithoutTheSurgeryStillLeadsOn) {
    open("OperationScene1");
    host().wait(1.05);
    EXPECT_TRUE(sprite("popup")->isVisible());
    EXPECT_TRUE(sprite("nextButton")->isVisible());
    EXPECT_EQ(game->bridge().calls().size(), 0u);
}
