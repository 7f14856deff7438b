// The clothing screen: the two grids, the choices, the next button that
// swaps the grids and then leads on, the two voices, and Back.
#include "NewbornFixture.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Scene.h"

using engine::Vec2;

namespace {

// Centres of the five thumbnails, 128 points apart. Thumbnails are numbered from 1, so number 3 is
// kGridX[2], at x 326.
constexpr float kGridX[5] = {70, 198, 326, 454, 582};

// Opens the clothing screen afresh for each test. Both grids share the same five places, so
// tapThumbnail names no grid: the visible one takes the tap, and a test must swap the grids before
// it can choose a mouth item.
class ClothingTest : public NewbornTest {
protected:
    void SetUp() override {
        NewbornTest::SetUp();
        open("BabyClothScene");
    }
    // Gives the node's name, such as swaddleGrid[3] for the third swaddle.
    static std::string thumbnail(const char* grid, int i) { return std::string(grid) + "[" + std::to_string(i) + "]"; }
    void tapThumbnail(int i) { host().tap({kGridX[i - 1], 66}); }
    // Every play of the file since the last clear, by game time.
    std::vector<double> playTimes(const std::string& file) {
        std::vector<double> times;
        for (const engine::SoundEvent& event : audio().events())
            if (event.isPlay() && event.file == file) times.push_back(event.time - marked);
        return times;
    }
    // Nodes of the running scene with that name.
    int countNamed(const std::string& name) {
        int count = 0;
        // A std::function, because the lambda calls itself by name and so must capture walk by
        // reference.
        std::function<void(engine::Node*)> walk = [&](engine::Node* node) {
            // The comparison adds 0 or 1, and the node that the walk starts from is counted too.
            count += node->getName() == name;
            for (engine::Node* child : node->getChildren()) walk(child);
        };
        walk(engine::Director::getInstance()->getRunningScene());
        return count;
    }
    // The order matters: the next button is hidden and ignores taps until a swaddle is chosen.
    // Afterwards the mouth grid is up and the button is hidden again.
    void chooseSwaddleAndSwap(int n) {
        tapThumbnail(n);
        host().tap(position("nextButton"));
    }
};

TEST_F(ClothingTest, LaysOutTheStageAndBothGridsOnTheSameFivePlaces) {
    // The swaddle and mouth pictures wait hidden at the centre of the screen; a choice moves them
    // to their own places.
    expectLayout({
        {.name = "background", .at = {320, 480}},
        {.name = "eyeInside", .at = {318, 660}},
        {.name = "eyeBall", .at = {316, 660}},
        {.name = "baby", .at = {320, 480}},
        {.name = "eyelid", .at = {318, 661.9997f}},
        {.name = "tray", .at = {320, 73.99968f}},
        {.name = "m2Picture", .at = {320, 606}, .z = 2, .visible = false},
        {.name = "m1Picture", .at = {320, 606}, .z = 2},
        {.name = "swaddleFace", .at = {320, 622.0003f}, .z = 1, .visible = false},
        {.name = "swaddlePicture", .at = {320, 480}, .visible = false},
        {.name = "mouthPicture", .at = {320, 480}, .visible = false},
        {.name = "nextButton", .at = {560, 820}, .z = 5, .visible = false},
    });
    for (int i = 1; i <= 5; ++i) {
        SCOPED_TRACE(i);
        for (const char* grid : {"swaddleGrid", "mouthGrid"}) {
            expectNear(position(thumbnail(grid, i)), {kGridX[i - 1], 66});
            // The tag carries the thumbnail's number in both grids, from 1 to 5.
            EXPECT_EQ(sprite(thumbnail(grid, i))->getTag(), i);
        }
        EXPECT_TRUE(sprite(thumbnail("swaddleGrid", i))->isVisible());
        EXPECT_FALSE(sprite(thumbnail("mouthGrid", i))->isVisible());
        // Thumbnails come from the grid folder, while the item put on the face comes from the
        // folder above it.
        EXPECT_EQ(pictureOf(thumbnail("mouthGrid", i)), std::string(STORK_ASSET_DIR) + "/babyroomscene/fff/grid/" +
                                                            std::to_string(i) + ".png");
    }
    auto* sparkles = dynamic_cast<engine::ParticleSystem*>(host().find("sparkles"));
    ASSERT_NE(sparkles, nullptr);
    EXPECT_FALSE(sparkles->isActive());
    EXPECT_FLOAT_EQ(sparkles->getScale(), 0.7f);
}

TEST_F(ClothingTest, TheBabyAndTheMotherSpeakEverySevenAndNineSeconds) {
    // Just past 35 = 5 * 7 and 36 = 4 * 9, so five and four plays are due; the next would come at
    // 42 and 45 s.
    host().wait(36.1);
    const std::vector<double> child = playTimes("sounds/gugu_gaga_boy.wav");
    const std::vector<double> mama = playTimes("sounds/mama_boy.wav");
    ASSERT_EQ(child.size(), 5u);
    ASSERT_EQ(mama.size(), 4u);
    // The first play comes after a full interval, not at 0. Each play is held to its own multiple
    // within a frame and a half, so a small delay in every round would add up and fail here.
    for (size_t i = 0; i < child.size(); ++i) EXPECT_NEAR(child[i], 7.0 * static_cast<double>(i + 1), 1.5 / 60);
    for (size_t i = 0; i < mama.size(); ++i) EXPECT_NEAR(mama[i], 9.0 * static_cast<double>(i + 1), 1.5 / 60);
}

TEST_F(ClothingTest, ASwaddleWrapsTheBabyAndAnotherReplacesIt) {
    tapThumbnail(3);
    EXPECT_EQ(state("isSwaddleChosen"), 1);
    // The swaddle takes the place of the bare baby: body, eyelid and mouth are hidden and the
    // swaddled face is shown instead.
    EXPECT_FALSE(sprite("baby")->isVisible());
    EXPECT_FALSE(sprite("eyelid")->isVisible());
    EXPECT_FALSE(sprite("m1Picture")->isVisible());
    EXPECT_TRUE(sprite("swaddleFace")->isVisible());
    EXPECT_TRUE(sprite("nextButton")->isVisible());
    EXPECT_TRUE(sprite("swaddlePicture")->isVisible());
    EXPECT_EQ(pictureOf("swaddlePicture"), std::string(STORK_ASSET_DIR) + "/babyroomscene/swaddle/3.png");
    expectNear(position("swaddlePicture"), {318.69184f, 529.8278f});
    EXPECT_TRUE(dynamic_cast<engine::ParticleSystem*>(host().find("sparkles"))->isActive());
    EXPECT_EQ(played("sounds/btn_click.wav"), 1);
    EXPECT_EQ(played("sounds/sparkle_short.wav"), 1);

    tapThumbnail(5);
    EXPECT_EQ(pictureOf("swaddlePicture"), std::string(STORK_ASSET_DIR) + "/babyroomscene/swaddle/5.png");
    // Looking a picture up by name could not tell one node from two, so the whole scene is counted
    // to show that the old swaddle is gone and not merely covered.
    EXPECT_EQ(countNamed("swaddlePicture"), 1);
    EXPECT_EQ(played("sounds/sparkle_short.wav"), 2);
    // Between the thumbnails nothing is hit.
    host().tap({134, 66});
    // x 134 is midway between the centres at 70 and 198; the two clicks are those of the two
    // choices above.
    EXPECT_EQ(played("sounds/btn_click.wav"), 2);
}

TEST_F(ClothingTest, NextSwapsTheGridsWithFiveClicksAtOnce) {
    tapThumbnail(2);
    // Removes the click of the swaddle's own thumbnail, which would make the count six.
    audio().clear();
    host().tap(position("nextButton"));
    const std::vector<double> clicks = playTimes("sounds/btn_click.wav");
    ASSERT_EQ(clicks.size(), 5u);
    // Compared exactly, since all five are played in the same frame and carry the same game time.
    for (double time : clicks) EXPECT_EQ(time, clicks.front());
    EXPECT_FALSE(sprite("nextButton")->isVisible());
    EXPECT_EQ(state("isSwaddleChosen"), 0);
    for (int i = 1; i <= 5; ++i) {
        EXPECT_FALSE(sprite(thumbnail("swaddleGrid", i))->isVisible()) << i;
        EXPECT_TRUE(sprite(thumbnail("mouthGrid", i))->isVisible()) << i;
    }
    // The choice flag is back to 0, but the chosen swaddle stays on the baby.
    EXPECT_EQ(pictureOf("swaddlePicture"), std::string(STORK_ASSET_DIR) + "/babyroomscene/swaddle/2.png");

    // The hidden button does nothing now; the thumbnails under the finger are
    // mouth items.
    audio().clear();
    host().tap(position("nextButton"));
    EXPECT_EQ(played("sounds/btn_click.wav"), 0);
    tapThumbnail(4);
    // Swaddle 4 lies hidden under the same point; the picture still being number 2 shows that a
    // hidden thumbnail takes no tap.
    EXPECT_EQ(pictureOf("swaddlePicture"), std::string(STORK_ASSET_DIR) + "/babyroomscene/swaddle/2.png");
    EXPECT_EQ(pictureOf("mouthPicture"), std::string(STORK_ASSET_DIR) + "/babyroomscene/fff/4.png");
}

TEST_F(ClothingTest, AMouthItemGoesOnTheFaceAndNextThenLeadsOnSilencingTheVoices) {
    chooseSwaddleAndSwap(1);
    tapThumbnail(4);
    tapThumbnail(1);
    EXPECT_EQ(state("isMouthChosen"), 1);
    EXPECT_TRUE(sprite("nextButton")->isVisible());
    EXPECT_EQ(pictureOf("mouthPicture"), std::string(STORK_ASSET_DIR) + "/babyroomscene/fff/1.png");
    // As with the swaddles, item 1 has replaced item 4 instead of joining it.
    EXPECT_EQ(countNamed("mouthPicture"), 1);
    expectNear(position("mouthPicture"), {326.69183f, 559.8278f});
    // Above the swaddled face, which has z-order 1.
    EXPECT_EQ(sprite("mouthPicture")->getLocalZOrder(), 2);

    audio().clear();
    // Only the press is sent, so the click and the move on must not wait for the finger to lift.
    // This time there is one click, against five at the swap.
    host().touchDown(position("nextButton"));
    EXPECT_EQ(played("sounds/btn_click.wav"), 1);
    expectMovedTo("DressUpScene");
}

// Its voices do not come back over the dress-up.
TEST_F(ClothingTest, LeavingByNextStopsTheRepeatingVoices) {
    chooseSwaddleAndSwap(1);
    tapThumbnail(1);
    host().tap(position("nextButton"));
    audio().clear();
    // Twenty seconds would hold two rounds of each voice, at 7 and 14 s and at 9 and 18 s, so a
    // timer left running could not go unnoticed.
    host().wait(20);
    EXPECT_EQ(played("sounds/gugu_gaga_boy.wav"), 0);
    EXPECT_EQ(played("sounds/mama_boy.wav"), 0);
}

TEST_F(ClothingTest, BackGoesToAFreshTreatment) {
    tapThumbnail(1);
    host().back();
    host().frame();
    EXPECT_STREQ(game->screenName(), "BabyBathScene2");
    // The flag is 1 until the dirt has been rubbed clean, so the treatment starts with its cotton
    // unused.
    EXPECT_EQ(state("isCottonAvailable"), 1);
}

}  // namespace
