// The surgery's first visit: the section, step by step, by touches alone.
#include "DeliveryFixture.h"
#include "engine/render/SpriteFrameCache.h"

using engine::Vec2;

namespace {

// Positions below are fractions of this 640 by 960 stage, so (0.5, 0.2) of it is the point (320,
// 192).
constexpr float kW = 640, kH = 960;

}  // namespace

// Opening the scene is the only step taken here, so these values are the starting state that the
// later steps change: opacity 0 for lines and scalpel, scale 0 for the drops.
TEST_F(DeliveryTest, FirstVisitIsBuiltWhileTheNewbornIsUnseen) {
    open("SurgeryScene");
    EXPECT_EQ(SurgeryScene::operation, 1);
    EXPECT_EQ(SurgeryScene::game, 0);
    EXPECT_EQ(sprite("babyPicture")->getTag(), 1);
    EXPECT_EQ(sprite("incision")->getTag(), 1);
    EXPECT_TRUE(sprite("babyPicture")->isVisible());
    EXPECT_EQ(sprite("cutFrames")->getSpriteFrame(),
              engine::SpriteFrameCache::getInstance()->spriteFrameByName("d1.png"));
    EXPECT_EQ(host().find("stitchingMachine"), nullptr);

    const Vec2 lines[] = {
        {0.773438f, 0.301042f}, {0.642187f, 0.301042f}, {0.489063f, 0.303125f}, {0.340625f, 0.301042f}};
    for (int i = 0; i < 4; ++i) {
        engine::Sprite* line = sprite("cutLines[" + std::to_string(i + 1) + "]");
        EXPECT_EQ(line->getPosition(), Vec2(lines[i].x * kW, lines[i].y * kH));
        EXPECT_EQ(line->getTag(), i + 1);
        EXPECT_EQ(line->getOpacity(), 0);
        EXPECT_EQ(line->getRotation(), 90);
    }
    for (int i = 1; i <= 8; ++i) {
        engine::Sprite* drop = sprite("bloodDrops[" + std::to_string(i) + "]");
        EXPECT_EQ(drop->getScale(), 0);
        // Drops 5 to 8 are flipped on both axes, which amounts to a half turn of the picture.
        EXPECT_EQ(drop->isFlippedX(), i > 4);
        EXPECT_EQ(drop->isFlippedY(), i > 4);
    }
    engine::Sprite* scalpel = sprite("scalpel");
    EXPECT_EQ(scalpel->getAnchorPoint(), Vec2(0.8f, 0.8f));
    EXPECT_EQ(scalpel->getOpacity(), 0);
    EXPECT_FLOAT_EQ(scalpel->getScale(), 0.6f);
    EXPECT_EQ(scalpel->getRotation(), -45);
    EXPECT_TRUE(scalpel->isFlippedX());
    EXPECT_EQ(sprite("secondTray")->getLocalZOrder(), 14);
    EXPECT_EQ(sprite("tongsCleanCotton")->getParent(), sprite("tongs"));
    EXPECT_EQ(position("tongsCleanCotton"), Vec2(36, 270));
    EXPECT_EQ(position("background"), Vec2(320, 480));
    EXPECT_EQ(state("isMarkerButtonActive"), 1);
    EXPECT_EQ(audio().timesPlayed("sounds/ToolsComingGoing.mp3"), 1);
}

// The build stops what the screen before left playing, but not the music.
TEST_F(DeliveryTest, BuildStopsEffectsAndKeepsTheMusic) {
    audio().playEffect("sounds/Baby Cry-1.wav", true);
    host().frame();
    open("SurgeryScene");
    EXPECT_FALSE(sounding("sounds/Baby Cry-1.wav"));
    EXPECT_TRUE(audio().isBackgroundMusicPlaying());
}

// The target is compared exactly, so the count ends on the frame that lands the tray on its final
// point. One second is 60 frames, with one frame of slack for when the move starts.
TEST_F(DeliveryTest, TrayAndMarkerButtonRiseInOneSecond) {
    open("SurgeryScene");
    const Vec2 trayTop(0.5f * kW, 0.054493f * kH);
    const int frames = framesUntil([&] { return position("tray") == trayTop; });
    EXPECT_NEAR(frames, 60, 1);
    EXPECT_EQ(position("markerButton"), Vec2(0.262292f * kW, 0.11466f * kH));
}

// Tests 12 and 13 run on the same touch when it lies in both boxes.
TEST_F(DeliveryTest, OneTouchTakesTheMarkerAndStartsTheFirstStroke) {
    open("SurgeryScene");
    // Waits out the one-second rise, so the button rests at about (168, 110) and the tap at (150,
    // 110) falls on it.
    host().wait(1.1);
    host().tap({150, 110});
    EXPECT_FALSE(sprite("markerButton")->isVisible());
    EXPECT_TRUE(sprite("marker")->isVisible());
    EXPECT_EQ(state("isMarkerReady"), 0);
    const int frames = framesUntil([&] { return state("isSecondStrokeReady") == 1; });
    EXPECT_NEAR(frames, 90 - 1, 1);  // the tap took one frame of the 1.5 s
    // One tap gives two clicks, one for taking the marker and one for starting the stroke.
    EXPECT_EQ(audio().timesPlayed("sounds/click.mp3"), 2);
}

TEST_F(DeliveryTest, MarkerStrokesFadeInTheLinesAndBringTheTools) {
    open("SurgeryScene");
    markTheCut();
    EXPECT_EQ(sprite("markLineLeft")->getOpacity(), 255);
    EXPECT_EQ(sprite("markLineRight")->getOpacity(), 255);
    // Below the stage's lower edge at 0, so the marker has left the view.
    EXPECT_EQ(position("marker").y, -211);
    EXPECT_EQ(position("tongs"), Vec2(0.767187f * kW, 0.246876f * kH));
    EXPECT_EQ(position("bowl"), Vec2(0.425f * kW, 0.110417f * kH));
    EXPECT_EQ(audio().timesPlayed("sounds/sparkle.wav"), 1);
    // The build has already played this sound once; the arrival of the tongs and bowl makes the
    // second.
    EXPECT_EQ(audio().timesPlayed("sounds/ToolsComingGoing.mp3"), 2);
}

// Follows the cotton through its fixed order: picked from the tray, dipped, then rubbed. Each
// stage is also tried too early, to show that a touch out of turn changes nothing.
TEST_F(DeliveryTest, TongsPickDipAndRubEightyFiveTimes) {
    open("SurgeryScene");
    markTheCut();
    host().touchDown(boxCentre("tongs"));
    EXPECT_EQ(sprite("tongs")->getTag(), 1);
    EXPECT_EQ(sprite("tongs")->getRotation(), -110);
    EXPECT_EQ(sprite("tongs")->getScale(), 1.0f);
    // Read once after the grab and reused for every later move, so it serves as the cotton's place
    // within the tongs. fingerFor turns it into the finger position that brings the cotton over a
    // target.
    const Vec2 held = position("tongsCleanCotton");
    const Vec2 stain = position("disinfectantStain");

    // Over the stain and the liquid first: nothing, the cotton is still on the tray.
    host().touchMove(fingerFor("tongs", held, stain));
    host().touchMove(fingerFor("tongs", held, position("disinfectant")));
    EXPECT_EQ(sprite("disinfectantStain")->getOpacity(), 0);
    EXPECT_FALSE(sprite("tongsDippedCotton")->isVisible());

    host().touchMove(fingerFor("tongs", held, position("trayCotton")));
    EXPECT_FALSE(sprite("trayCotton")->isVisible());
    EXPECT_TRUE(sprite("tongsCleanCotton")->isVisible());
    host().touchMove(fingerFor("tongs", held, stain));
    EXPECT_EQ(sprite("disinfectantStain")->getOpacity(), 0) << "clean cotton does not rub";

    host().touchMove(fingerFor("tongs", held, position("disinfectant")));
    EXPECT_TRUE(sprite("tongsDippedCotton")->isVisible());
    EXPECT_EQ(audio().timesPlayed("sounds/dipsound.mp3"), 1);

    // Swinging 9 points to either side makes each call a real move that stays over the stain. A
    // rub adds 3 to the opacity, so 84 rubs give 252 and the 85th reaches 255.
    for (int rub = 1; rub <= 84; ++rub)
        host().touchMove(fingerFor("tongs", held, stain + Vec2(rub % 2 ? 9.0f : -9.0f, 0)));
    EXPECT_EQ(sprite("disinfectantStain")->getOpacity(), 252);
    EXPECT_TRUE(sounding("sounds/towelrub.wav"));
    EXPECT_EQ(audio().timesPlayed("sounds/towelrub.wav"), 1);

    // Let go one rub short: the tongs stay, the rub stops, and starts again at the next rub.
    host().touchUp(position("tongs"));
    EXPECT_EQ(sprite("tongs")->getTag(), 0);
    EXPECT_FALSE(sounding("sounds/towelrub.wav"));
    EXPECT_EQ(state("isTongsActive"), 1);
    host().touchDown(boxCentre("tongs"));
    host().touchMove(fingerFor("tongs", held, stain));
    EXPECT_EQ(sprite("disinfectantStain")->getOpacity(), 255);
    EXPECT_EQ(audio().timesPlayed("sounds/towelrub.wav"), 2);
    // A rub past the 85th leaves the opacity at its ceiling of 255.
    host().touchMove(fingerFor("tongs", held, stain + Vec2(5, 0)));
    EXPECT_EQ(sprite("disinfectantStain")->getOpacity(), 255);

    host().touchUp(position("tongs"));
    // The step closes on release, and only with a full stain: the earlier release at 252 left the
    // tongs active, this one at 255 hands over to the scalpel.
    EXPECT_EQ(state("isTongsActive"), 0);
    EXPECT_EQ(state("isScalpelActive"), 1);
    EXPECT_EQ(sprite("scalpel")->getOpacity(), 255);
    EXPECT_FALSE(sounding("sounds/towelrub.wav"));
    host().wait(2.1);
    EXPECT_EQ(position("scalpel"), Vec2(0.5f * kW, 0.2f * kH));
    // After 2.1 of the 3 seconds, 178.5 of the 255 has gone, which leaves about 76.
    EXPECT_NEAR(sprite("disinfectantStain")->getOpacity(), 255 - 255 * 2.1 / 3, 2) << "fading out over 3 s";
}

TEST_F(DeliveryTest, ScalpelTipCutsOneLineAMoveAndReleasesItsDrops) {
    open("SurgeryScene");
    markTheCut();
    disinfect();
    host().touchDown(boxCentre("scalpel"));
    EXPECT_EQ(sprite("scalpel")->getScale(), 1.0f);
    EXPECT_EQ(sprite("scalpel")->getRotation(), -110);

    // The finger on the line itself leaves the tip 12 points below it, off the line.
    const Vec2 line1 = position("cutLines[1]");
    // With the tip 12 points under the finger, 25 points above the line puts the tip 13 too high
    // and misses; 12 points above puts it right on the line.
    host().touchMove(line1 + Vec2(0, 25));
    EXPECT_EQ(sprite("cutLines[1]")->getOpacity(), 0);
    host().touchMove(line1 + Vec2(0, 12));
    // The fade covers 245 steps of opacity in 30 ticks, about 8.2 a tick, so the first tick shows
    // 18.
    EXPECT_EQ(sprite("cutLines[1]")->getOpacity(), 18) << "from 10, one tick into its 0.5 s fade-in";
    EXPECT_EQ(sprite("cutLines[1]")->getTag(), 11);
    EXPECT_TRUE(sounding("sounds/cutsound.mp3"));

    const Vec2 drop1(0.711874f * kW, 0.287084f * kH), drop6(0.679999f * kW, 0.313751f * kH);
    host().wait(0.6);
    EXPECT_EQ(sprite("cutLines[1]")->getOpacity(), 255);
    EXPECT_EQ(position("bloodDrops[1]"), drop1 + Vec2(16, 0));
    EXPECT_EQ(position("bloodDrops[6]"), drop6 + Vec2(-16, 0));
    EXPECT_EQ(sprite("bloodDrops[1]")->getScale(), 1.0f);
    EXPECT_EQ(sprite("bloodDrops[6]")->getScale(), 1.0f);
    EXPECT_EQ(sprite("bloodDrops[2]")->getScale(), 0.0f);

    // A line is cut once; the cut sound started once per grab.
    host().touchMove(line1 + Vec2(2, 12));
    EXPECT_EQ(sprite("cutLines[1]")->getTag(), 11);
    EXPECT_EQ(audio().timesPlayed("sounds/cutsound.mp3"), 1);

    // Line 4 lets out drops 4 and 5; the lines go in any order.
    host().touchMove(position("cutLines[4]") + Vec2(0, 12));
    host().touchMove(position("cutLines[2]") + Vec2(0, 12));
    host().touchMove(position("cutLines[3]") + Vec2(0, 12));
    EXPECT_EQ(sprite("cutLines[4]")->getTag(), 11);

    // Let go before the last line is full: the scalpel stays held, and any drag moves it.
    host().touchUp(position("scalpel"));
    EXPECT_EQ(sprite("scalpel")->getTag(), 1);
    EXPECT_FALSE(sounding("sounds/cutsound.mp3"));
    // Outlasts the 0.5 s fade of the last line. The next release then finds all four lines full
    // and ends the step, which the earlier release could not.
    host().wait(0.6);
    host().touchDown({600, 900});
    host().touchMove({600, 880});
    expectNear(position("scalpel"), Vec2(600, 880));
    host().touchUp({600, 880});
    EXPECT_EQ(state("isScalpelActive"), 0);
    EXPECT_EQ(state("isRemoverAvailable"), 1);
    EXPECT_TRUE(sprite("bloodRemover")->isVisible());
    EXPECT_EQ(sprite("scalpel")->getTag(), 0);
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(sprite("bloodDrops[" + std::to_string(i) + "]")->getScale(), 1.0f) << i;
}

// The two far-off drags aim past opposite corners and so test all four limits: x stays within 132
// to 636 and y within 258 to 586.
TEST_F(DeliveryTest, BloodRemoverStaysInItsAreaAndSucksBehindAGate) {
    open("SurgeryScene");
    markTheCut();
    disinfect();
    cutTheLines();
    host().touchDown(boxCentre("bloodRemover"));
    EXPECT_EQ(state("isRemoverHeld"), 1);
    host().touchMove({5, 950});
    EXPECT_EQ(position("bloodRemover"), Vec2(0.20625f * kW, 0.610416f * kH));
    host().touchMove({700, -50});
    EXPECT_EQ(position("bloodRemover"), Vec2(0.99375f * kW, 0.26875f * kH));

    const Vec2 tip = position("removerTip");
    // Moves the wand so that its tip, not its centre, lies on the given drop.
    auto over = [&](int drop) {
        host().touchMove(fingerFor("bloodRemover", tip, position("bloodDrops[" + std::to_string(drop) + "]")));
    };
    over(1);
    EXPECT_EQ(audio().timesPlayed("sounds/Sucking Sound.wav"), 1);
    // The catch sets the scale to 0.9 at once, and one of 60 ticks takes off 0.015, leaving 0.885.
    EXPECT_FLOAT_EQ(sprite("bloodDrops[1]")->getScale(), 0.9f - 0.9f / 60) << "from 0.9, one tick into its 1 s shrink";
    over(2);
    EXPECT_EQ(audio().timesPlayed("sounds/Sucking Sound.wav"), 1) << "the gate is shut for 3 s";
    EXPECT_LT(sprite("bloodDrops[2]")->getScale(), 1.0f) << "caught all the same";

    // Released early: drops are still shrinking, the step stays open.
    host().touchUp(position("bloodRemover"));
    EXPECT_EQ(state("isRemoverOut"), 1);
    host().touchDown({600, 900});  // a drag that began elsewhere still moves the held wand
    for (int drop = 3; drop <= 8; ++drop) over(drop);
    host().touchUp(position("bloodRemover"));
    EXPECT_EQ(sprite("bloodRemover")->getTag(), 0);

    // 3 s after the first full-size catch the gate opens again: a shrinking drop sounds it, opens nothing new.
    host().wait(3.0);
    // The last release cleared the tag, so the wand has to be grabbed by its own box again; a drag
    // begun elsewhere would no longer move it.
    host().touchDown(boxCentre("bloodRemover"));
    over(8);
    EXPECT_EQ(audio().timesPlayed("sounds/Sucking Sound.wav"), 2);
    host().touchUp(position("bloodRemover"));
    // The 3 s wait has outlasted every drop's 1 s shrink, so this release ends the step, unlike
    // the two before it.
    EXPECT_EQ(state("isRemoverOut"), 0);
    const int frames = framesUntil([&] { return state("isPicker2LowerButtonActive") == 1; });
    EXPECT_NEAR(frames, 60, 1);
    // Far beyond the 640-wide stage: the wand has gone out to the right by the time the spreader
    // button becomes active.
    EXPECT_EQ(position("bloodRemover").x, 1111);
}
