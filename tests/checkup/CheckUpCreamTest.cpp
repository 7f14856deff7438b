// The cream tube, the cotton and the spray on the one cream blob.
#include "CheckupFixture.h"
#include "engine/particles/ParticleSystem.h"

using namespace engine;
using Face = CheckUpScene::Face;

namespace {
// The blob's own position in the screen's layout; the other point is clear of it.
constexpr Vec2 kOnBlob{320, 243};
constexpr Vec2 kAwayFromBlob{150, 450};
}  // namespace

// The blob's tag tells its stage: 1 while it waits for a dab, 0 once the cream has dropped, 2 when
// a finger has begun to spread it. Taking the tube again sets it back to 1.
TEST_F(CheckupTest, TheCreamDropsOnTheMarkerAndAFingerSpreadsIt) {
    openReady();
    toSecondPage();
    // Before any dab, rubbing the belly does nothing.
    slide(kAwayFromBlob, kOnBlob);
    host().touchUp(kOnBlob);
    EXPECT_EQ(scene->creamBlob->getTag(), 1);
    EXPECT_EQ(scene->creamBlob->getOpacity(), 0);

    const Vec2 icon = centre(scene->creamIcon);
    host().touchDown(icon);  // takes the tube and grabs it
    EXPECT_EQ(scene->creamTube->getTag(), 1);
    EXPECT_TRUE(scene->creamBubble->isVisible());
    EXPECT_TRUE(scene->marker->isVisible());
    EXPECT_NEAR(scene->marker->getPositionX(), 325.02f, 0.01);
    EXPECT_TRUE(faceIs(Face::Sad));

    const Vec2 nearMarker{260, 290};  // the tube's box reaches the marker, the finger not the blob
    moveTo(icon, nearMarker);
    // The dab falls during the move, with the finger still down; lifting it is not what drops the
    // cream.
    EXPECT_EQ(scene->creamBlob->getTag(), 0);
    EXPECT_EQ(scene->creamBlob->getOpacity(), 255);
    EXPECT_FALSE(scene->marker->isVisible());
    EXPECT_EQ(played("sounds/Water Drop Sound Medium.mp3"), 1);

    host().touchUp(nearMarker);
    // The lift frees the tube at once, but the tube is hidden and its icon back only after the
    // short way home, hence the wait before the next checks.
    EXPECT_EQ(scene->creamTube->getTag(), 0);
    EXPECT_FALSE(scene->creamBubble->isVisible());
    host().wait(0.3);
    EXPECT_FALSE(scene->creamTube->isVisible());
    EXPECT_TRUE(scene->creamIcon->isVisible());
    EXPECT_TRUE(scene->canTakeTool);

    // A bare finger spreads the dab.
    host().touchDown(kAwayFromBlob);
    // Marked just before the move that reaches the blob, because the three seconds of spreading
    // count from that contact and not from the touch down.
    mark();
    host().touchMove(kOnBlob);
    EXPECT_EQ(scene->creamBlob->getTag(), 2);
    EXPECT_TRUE(faceIs(Face::Neutral));
    runTo(3 - kFrame);
    // One frame before and one after the three seconds: the task must count at the end of the
    // spreading, not at its start.
    EXPECT_EQ(scene->creamDone, 0);
    runTo(3 + kFrame);
    EXPECT_EQ(scene->creamDone, 1);
    EXPECT_FLOAT_EQ(scene->creamBlob->getScaleX(), 1);
    EXPECT_TRUE(faceIs(Face::Smile));

    // Taking the icon again shrinks the blob back without changing its opacity.
    host().touchUp(kOnBlob);
    tap(scene->creamIcon);
    // Back at its starting size and tag, the blob can take a new dab, while the old cream stays in
    // sight.
    EXPECT_FLOAT_EQ(scene->creamBlob->getScaleX(), 0.2f);
    EXPECT_EQ(scene->creamBlob->getTag(), 1);
    EXPECT_EQ(scene->creamBlob->getOpacity(), 255);
}

// Each move over the blob takes 3 from its opacity, and 255 / 3 = 85. After 84 moves 255 - 252 = 3
// is left, the 85th brings 0, and a further move must leave it there instead of going below.
TEST_F(CheckupTest, TheCottonWipesTheCreamIn85MovesAndCountsOnceBack) {
    openReady();
    toSecondPage();
    // Puts cream on the blob directly, so that the test does not depend on the tube.
    scene->creamBlob->setOpacity(255);
    host().touchDown(centre(scene->cottonIcon));
    EXPECT_EQ(scene->cotton->getTag(), 1);
    // This move ends off the blob and takes nothing away, or the count of 84 below would be one
    // out.
    host().touchMove(kAwayFromBlob);
    for (int i = 0; i < 84; ++i) host().touchMove(kOnBlob + Vec2(i % 2 ? 0.0f : 2.0f, 0));
    EXPECT_EQ(scene->creamBlob->getOpacity(), 3);
    host().touchMove(kOnBlob);
    EXPECT_EQ(scene->creamBlob->getOpacity(), 0);
    host().touchMove(kOnBlob + Vec2(2, 0));
    EXPECT_EQ(scene->creamBlob->getOpacity(), 0);

    host().touchUp(kOnBlob);
    EXPECT_TRUE(faceIs(Face::Neutral));
    // The wiping is finished, yet the task counts only when the cotton is back in its place.
    EXPECT_EQ(scene->cottonDone, 0);
    host().wait(0.3);
    EXPECT_EQ(scene->cottonDone, 1);
    EXPECT_TRUE(scene->canTakeTool);
    EXPECT_FALSE(scene->cotton->isVisible());
    EXPECT_TRUE(scene->cottonIcon->isVisible());
}

// Two things are tracked apart: sprayDone counts from the first move of the can, while
// sprayBurstPending is used up by the first pass over the blob and is not set again on this
// screen.
TEST_F(CheckupTest, TheSprayBurstsAtTheBlobOncePerScreen) {
    openReady();
    toSecondPage();
    const Vec2 icon = centre(scene->sprayIcon);
    host().touchDown(icon);
    EXPECT_TRUE(scene->sprayBubble->isVisible());
    EXPECT_EQ(scene->spray->getTag(), 1);
    // A few points of movement, still far from the blob, are enough for the mist and for the
    // count.
    host().touchMove(icon + Vec2(5, 0));
    EXPECT_EQ(scene->sprayDone, 1);
    EXPECT_TRUE(scene->sprayMist->isVisible());
    EXPECT_TRUE(scene->sprayBurstPending);

    host().touchMove(kOnBlob);  // no cream yet: the burst comes all the same
    EXPECT_FALSE(scene->sprayBurstPending);
    // The burst borrows the screen's one sparkle emitter: it is moved to the blob and made small
    // here, and the lift must put back the place, scale and duration that the layout gave it.
    EXPECT_EQ(scene->sparkles->getPosition(), scene->creamBlob->getPosition());
    EXPECT_FLOAT_EQ(scene->sparkles->getScale(), 0.2f);
    EXPECT_TRUE(scene->sparkles->isActive());

    host().touchUp(kOnBlob);
    EXPECT_EQ(scene->sparkles->getPosition(), Vec2(320, 480));
    EXPECT_FLOAT_EQ(scene->sparkles->getScale(), 0.7f);
    EXPECT_FLOAT_EQ(scene->sparkles->getDuration(), 0.5f);
    EXPECT_FALSE(scene->sprayMist->isVisible());
    EXPECT_FALSE(scene->sprayBubble->isVisible());
    EXPECT_TRUE(faceIs(Face::Neutral));
    host().wait(0.3);
    EXPECT_EQ(played("sounds/sparkle.wav"), 1);
    EXPECT_TRUE(faceIs(Face::Smile));
    EXPECT_TRUE(scene->canTakeTool);
    EXPECT_TRUE(scene->sprayIcon->isVisible());

    // A second spraying passes over the blob without a second burst there.
    host().touchDown(centre(scene->sprayIcon));
    // A second burst would have moved the emitter to the blob, so its unchanged position shows
    // that none came.
    host().touchMove(kOnBlob);
    EXPECT_EQ(scene->sparkles->getPosition(), Vec2(320, 480));
}
