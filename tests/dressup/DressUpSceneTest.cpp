/*
 * Drives the dress-up screen through its menus, wardrobe, praise, photo and exits, and checks
 * nodes, counters, sounds and the saved picture along the way. The fixture opens the screen before
 * a test body runs. Tests then either tap through the host, so that fold timing and hit areas take
 * part, or call the show methods directly where only the wardrobe matters. Counters are read by
 * name and sounds from a record, which has to be cleared first where a test counts only what
 * follows. Loops over separate cases reopen the screen to start from fresh counters.
 */
#include <cstdlib>
#include <filesystem>
#include <functional>

#include <gmock/gmock.h>

#include "app/Random.h"
#include "dressup/DressupFixture.h"
#include "engine/particles/ParticleSystem.h"
#include "screens/dressup/DressUpScene.h"
#include "support/LogCapture.h"

using namespace engine;
using ::testing::EndsWith;

namespace {

constexpr int kFoldFrames = 66;  // 1.1 s
// Fractions of the screen height for icons 0 to 4 of an open menu, measured from the bottom: icon
// 0 stands highest, near 686 of 960, and icon 4 lowest, near 86.
constexpr float kSpreadY[] = {0.714583f, 0.566667f, 0.408333f, 0.245833f, 0.089583f};
// The folded icons lie one on another here, at about (60, 794) for the mother and (588, 794) for
// the child.
const Vec2 kMomStack{0.09375f * 640, 0.827083f * 960};
const Vec2 kChildStack{0.91875f * 640, 0.827083f * 960};
// In the order of the praise variants: variant a plays entry a and shows picture a + 1, so
// reordering the list breaks the test of the variants.
const char* const kPraiseSounds[] = {"sounds/10 - that's amazing.wav", "sounds/awesome.wav", "sounds/15 - Fabulous.wav",
                                     "sounds/Great.wav", "sounds/WOW.wav"};

std::string iconName(const char* menu, int k) { return std::string(menu) + "[" + std::to_string(k) + "]"; }

class DressUpTest : public DressupTest {
protected:
    void SetUp() override {
        DressupTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running, so the tests may use scene
        // without a check of their own.
        scene = open<DressUpScene>("DressUpScene");
        ASSERT_NE(scene, nullptr);
    }
    // Adds up all five sounds, because the variant is random and any of them marks one praise.
    int praises() {
        int total = 0;
        for (const char* sound : kPraiseSounds) total += played(sound);
        return total;
    }
    // Touches the menu's button and waits for the fold to end.
    void openMenu(const char* button) {
        host().tap(boxCentre(button));
        // The tap's own frame already advances the fold, so these frames carry it to its end.
        host().frames(kFoldFrames);
    }
    // Children of the screen under that name.
    int wornUnder(const std::string& name) {
        // Counts direct children, duplicates included, which a lookup by name would not reveal.
        int count = 0;
        for (Node* child : scene->getChildren()) count += child->getName() == name;
        return count;
    }
    // The next praise shows variant a: the generator is set to a state that draws it.
    static void drawVariantNext(int a) {
        // Tries seeds from 1 until the first number drawn gives a: 0.375, for example, makes 37,
        // and 37 % 5 is variant 2. The trial uses that number up, so the same seed is set again
        // before returning. Nothing may draw between this call and the praise, and a must be from
        // 0 to 4 or the loop never ends.
        for (long seed = 1;; ++seed) {
            srand48(seed);
            if (static_cast<int>(100 * randomUnit()) % 5 == a) {
                srand48(seed);
                return;
            }
        }
    }
    void putOnAll() { dressInEverything(*scene); }

    DressUpScene* scene = nullptr;
};

TEST_F(DressUpTest, BuildsTheStageRowByRow) {
    struct Row {
        const char* name;
        const char* file;
        float fx, fy;
        int z;
        bool visible;
    };
    // Positions are fractions of W and H. The rows with fx 2.600169 put a node near x 1664, far
    // off a 640-wide screen: those categories start with nothing to see, though their node already
    // exists under its name.
    const Row rows[] = {
        {"momButton", "mommy/22.png", 0.100169f, 0.826137f, 14, true},
        {"childButton", "baby/11.png", 0.900169f, 0.826137f, 14, true},
        {"momBody", "model/body.png", 0.587669f, 0.426137f, 0, true},
        {"dress", "dress/1.png", 0.600169f, 0.301723f, 0, true},
        {"childBody", "model/body-2.png", 0.378294f, 0.399054f, 1, true},
        {"shirt", "baby shirts/2.png", 0.387669f, 0.411553f, 2, true},
        {"modelMouth", "model/mouth.png", 0.375169f, 0.401137f, 2, true},
        {"sadFace", "model/sad.png", 0.375169f, 0.401137f, 2, false},
        {"neutralFace", "model/simple.png", 0.375169f, 0.401137f, 2, true},
        {"smileFace", "model/smile.png", 0.375169f, 0.401137f, 2, false},
        {"momHand1", "model/hand-1.png", 0.612669f, 0.405304f, 4, true},
        {"momHand2", "model/hand-2.png", 0.600169f, 0.42822f, 2, true},
        {"bracelet", "model/hand-2.png", 2.600169f, 0.42822f, 2, true},
        {"necklace", "model/hand-2.png", 2.600169f, 0.42822f, 2, true},
        {"momGlasses", "model/hand-2.png", 2.600169f, 0.42822f, 2, true},
        {"childGlasses", "model/hand-2.png", 2.600169f, 0.42822f, 2, true},
        {"diaper", "model/hand-2.png", 2.600169f, 0.42822f, 2, true},
        {"toy", "model/hand-2.png", 2.600169f, 0.42822f, 2, true},
        {"hair", "hairs/2.png", 0.665417f, 0.70776f, 3, true},
        {"cap", "model/hand-2.png", 2.600169f, 0.42822f, 2, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Sprite* node = sprite(row.name);
        ASSERT_NE(node, nullptr);
        EXPECT_THAT(pictureOf(row.name), EndsWith(std::string("mommy and baby dressup scene/") + row.file));
        EXPECT_EQ(node->getPosition(), Vec2(row.fx * W, row.fy * H));
        EXPECT_EQ(node->getLocalZOrder(), row.z);
        EXPECT_EQ(node->isVisible(), row.visible);
    }
    EXPECT_FLOAT_EQ(sprite("momButton")->getScaleY(), 1.3f);
    EXPECT_FLOAT_EQ(sprite("childButton")->getScaleX(), 1.3f);
    EXPECT_EQ(sprite("background")->getPosition(), Vec2(320, 480));
    // Icon k counts from 0, its picture file and tag from 1.
    for (int k = 0; k < 5; ++k) {
        EXPECT_THAT(pictureOf(iconName("momIcons", k)), EndsWith("mommy/" + std::to_string(k + 1) + ".png"));
        EXPECT_THAT(pictureOf(iconName("childIcons", k)), EndsWith("baby/" + std::to_string(k + 1) + ".png"));
        EXPECT_EQ(sprite(iconName("momIcons", k))->getPosition(), kMomStack);
        EXPECT_EQ(sprite(iconName("childIcons", k))->getPosition(), kChildStack);
        EXPECT_EQ(sprite(iconName("momIcons", k))->getTag(), k + 1);
        EXPECT_EQ(sprite(iconName("childIcons", k))->getLocalZOrder(), 13);
    }
    Sprite* next = sprite("nextButton");
    EXPECT_THAT(pictureOf("nextButton"), EndsWith("checkup scene/next.png"));
    EXPECT_EQ(next->getPosition(), Vec2(0.37625f * W, 0.820416f * H));
    EXPECT_FALSE(next->isVisible());
    host().wait(1);
    EXPECT_NEAR(next->getScale(), 0.8f, 0.005f) << "pulses while hidden";

    auto* stars = dynamic_cast<ParticleSystem*>(host().find("stars"));
    ASSERT_NE(stars, nullptr);
    EXPECT_FALSE(stars->isActive());
    EXPECT_EQ(stars->getPosition(), Vec2(320, 480));
    EXPECT_FLOAT_EQ(stars->getScale(), 0.9f);
    EXPECT_EQ(stars->getLocalZOrder(), 20);
    EXPECT_EQ(stars->getSettings().startColor, (Color4F{1, 1, 1, 1}));
    EXPECT_EQ(stars->getSettings().endColor, (Color4F{0, 0, 1, 1}));
}

TEST_F(DressUpTest, StartingHairFollowsTheChosenMotherAndTheFirstTapShowsPictureOne) {
    // The opening picture follows the mother, but the hair counter still starts at 0, so the first
    // tap goes to picture 1: mother 3 changes from 3.png to 1.png, while for mother 1 the picture
    // stays the same.
    for (int mother : {1, 2, 3}) {
        SCOPED_TRACE(mother);
        scene = open<DressUpScene>("DressUpScene", mother);
        EXPECT_THAT(pictureOf("hair"), EndsWith("hairs/" + std::to_string(mother) + ".png"));
        scene->showHairs();
        EXPECT_THAT(pictureOf("hair"), EndsWith("hairs/1.png"));
    }
}

TEST_F(DressUpTest, SwapsToTheDressUpMusicWithEverythingAtZero) {
    // Emptied while a dress-up screen is already running, so the first two events are those of the
    // switch: the old music has to stop before the new one starts.
    audio().clear();
    Director::getInstance()->replaceScene(registry::makeScene("DressUpScene"));
    host().frame();
    const std::vector<SoundEvent>& events = audio().events();
    ASSERT_GE(events.size(), 2u);
    EXPECT_EQ(events[0].kind, SoundEvent::Kind::StopMusic);
    EXPECT_EQ(events[1].kind, SoundEvent::Kind::PlayMusic);
    EXPECT_EQ(events[1].file, "sounds/BabyDressing.wav");
    EXPECT_TRUE(events[1].loop);
    EXPECT_EQ(audio().backgroundMusicFile(), "sounds/BabyDressing.wav");
    for (const char* flag : {"isMomMenuOpen", "isChildMenuOpen"}) EXPECT_EQ(state(flag), 0) << flag;
    for (const char* flag : {"isMomButtonArmed", "isChildButtonArmed"}) EXPECT_EQ(state(flag), 1) << flag;
    for (const char* name : {"hair", "dress", "momGlasses", "bracelet", "necklace", "cap", "shirt", "childGlasses",
                             "diaper", "toy"}) {
        EXPECT_EQ(state(std::string(name) + "Index"), 0) << name;
        EXPECT_EQ(state(std::string(name) + "Used"), 0) << name;
    }
}

TEST_F(DressUpTest, MenusSpreadDownTheEdgesAndOpenAtTheEndOfTheFold) {
    struct Menu {
        const char* button;
        const char* icons;
        const char* open;
        const char* armed;
        float spreadX;
        Vec2 stack;
    };
    for (const Menu& menu : {Menu{"momButton", "momIcons", "isMomMenuOpen", "isMomButtonArmed", 0.084375f, kMomStack},
                             Menu{"childButton", "childIcons", "isChildMenuOpen", "isChildButtonArmed", 0.915625f,
                                  kChildStack}}) {
        SCOPED_TRACE(menu.button);
        // Only the press is sent here, and the release follows once the menu is open: the press
        // alone disarms the button and starts the fold.
        host().touchDown(boxCentre(menu.button));
        EXPECT_EQ(state(menu.armed), 0);
        // The frame that delivers the touch ticks too.
        const int ticks = 1 + framesUntil([&] { return state(menu.open) == 1; });
        // The tolerance of one frame leaves room for rounding when 66 steps of 1/60 s are added up
        // to 1.1 s.
        EXPECT_NEAR(ticks, kFoldFrames, 1);
        EXPECT_EQ(state(menu.armed), 1);
        host().touchUp(boxCentre(menu.button));
        for (int k = 0; k < 5; ++k) {
            Sprite* icon = sprite(iconName(menu.icons, k));
            EXPECT_EQ(icon->getPosition(), Vec2(menu.spreadX * W, kSpreadY[k] * H)) << k;
            EXPECT_EQ(icon->getScaleY(), 1.0f) << k;
        }
        // The last icon squashes to 0.6 in the fold's last 0.2 s.
        host().touchDown(boxCentre(menu.button));
        // The touch's own frame and these 59 make 60, or 1.0 s: the middle of the last 0.2 s of
        // the 1.1 s fold, where the squash is deepest. Seven more frames then pass the end at 66.
        host().frames(kFoldFrames - 7);
        EXPECT_NEAR(sprite(iconName(menu.icons, 4))->getScaleY(), 0.6f, 0.01f);
        EXPECT_EQ(state(menu.open), 1) << "still open while folding in";
        host().frames(7);
        EXPECT_EQ(state(menu.open), 0);
        for (int k = 0; k < 5; ++k) EXPECT_EQ(sprite(iconName(menu.icons, k))->getPosition(), menu.stack) << k;
        host().touchUp(menu.stack);
    }
}

TEST_F(DressUpTest, WhileTheMothersButtonIsDisarmedTheChildsButtonIsDeadButNotTheOtherWayRound) {
    host().tap(boxCentre("momButton"));
    // Ignored outright: the child's button is not even disarmed, and its menu is still shut after
    // the mother's has opened.
    host().tap(boxCentre("childButton"));
    EXPECT_EQ(state("isChildButtonArmed"), 1);
    host().frames(kFoldFrames);
    EXPECT_EQ(state("isMomMenuOpen"), 1);
    EXPECT_EQ(state("isChildMenuOpen"), 0);
    EXPECT_EQ(sprite("childIcons[0]")->getPosition(), kChildStack);

    // A second touch on a folding button does nothing either: the mother's menu folds in once.
    host().tap(boxCentre("childButton"));
    // The child's menu is folding out now, and the mother's button works all the same. Had its
    // second tap counted too, the menu would not simply end up shut after one fold.
    host().tap(boxCentre("momButton"));
    host().tap(boxCentre("momButton"));
    host().frames(kFoldFrames);
    EXPECT_EQ(state("isChildMenuOpen"), 1);
    EXPECT_EQ(state("isMomMenuOpen"), 0);
}

TEST_F(DressUpTest, IconsReactOnlyWhileTheMenuIsOpenAndOffTheStack) {
    const Vec2 hairIcon{0.084375f * W, kSpreadY[0] * H};
    const Vec2 necklaceIcon{0.084375f * W, kSpreadY[4] * H};
    host().tap(boxCentre("momButton"));
    // 45 frames are 0.75 s, short of the 1.1 s at which the menu counts as open, so standing in
    // place is not enough for an icon to react.
    host().frames(45);  // the hair icon has arrived, the menu is not open yet
    ASSERT_EQ(sprite("momIcons[0]")->getPosition(), hairIcon);
    host().tap(hairIcon);
    EXPECT_EQ(state("hairIndex"), 0);
    EXPECT_EQ(played("sounds/sparkle.wav"), 0);
    host().frames(kFoldFrames);
    host().tap(hairIcon);
    EXPECT_EQ(state("hairIndex"), 1);

    // Folding in: the necklace icon waits 0.4 s before it leaves, and reacts meanwhile.
    host().tap(boxCentre("momButton"));
    // The 0.4 s are 24 frames, so this tap has to follow the button's at once.
    host().tap(necklaceIcon);
    EXPECT_EQ(state("necklaceIndex"), 1);
    // The hair icon stands on the stack from 0.5 s; a touch on its upper part
    // (clear of the icon flying in behind it) is ignored.
    host().frames(28);
    ASSERT_EQ(sprite("momIcons[0]")->getPosition(), kMomStack);
    host().tap(kMomStack + Vec2(0, 40));
    EXPECT_EQ(state("hairIndex"), 1);
    EXPECT_EQ(state("dressIndex"), 0);
}

TEST_F(DressUpTest, EveryIconPutsOnItsOwnCategory) {
    // One menu after the other, with a full fold between: the child's button would be dead while
    // the mother's is disarmed.
    openMenu("momButton");
    openMenu("childButton");
    const char* const mom[] = {"hair", "dress", "momGlasses", "bracelet", "necklace"};
    const char* const child[] = {"cap", "shirt", "childGlasses", "diaper", "toy"};
    for (int k = 0; k < 5; ++k) {
        host().tap(boxCentre(iconName("momIcons", k)));
        EXPECT_EQ(state(std::string(mom[k]) + "Used"), 1) << mom[k];
        // In the last round this is the toy, the tenth category and so the tap that completes the
        // set.
        host().tap(boxCentre(iconName("childIcons", k)));
        EXPECT_EQ(state(std::string(child[k]) + "Used"), 1) << child[k];
    }
    EXPECT_EQ(played("sounds/sparkle.wav"), 11) << "ten taps, one of them completing";
    EXPECT_TRUE(sprite("nextButton")->isVisible());
}

TEST_F(DressUpTest, EachCategoryCyclesThroughItsSetWithPraiseOnTheOddCounters) {
    struct Category {
        // A pointer to the show method lets one loop drive all ten categories. firstRoundPraises
        // is listed, not computed: 20 hairs and 10 caps both give 6, 13 necklaces give 5. Place
        // and z-order are those of a worn picture and can differ from the opening ones: the shirt
        // starts at 2 and is worn at 3.
        void (DressUpScene::*show)();
        const char* name;
        int count;
        const char* folder;
        float fx, fy;
        int z;
        int firstRoundPraises;
    };
    const Category categories[] = {
        {&DressUpScene::showHairs, "hair", 20, "hairs", 0.665417f, 0.70776f, 3, 6},
        {&DressUpScene::showDresses, "dress", 14, "dress", 0.600169f, 0.301723f, 0, 6},
        {&DressUpScene::showMomGlasses, "momGlasses", 10, "glasses 2", 0.656042f, 0.743827f, 2, 6},
        {&DressUpScene::showBrac, "bracelet", 20, "braslate", 0.640417f, 0.318827f, 3, 6},
        {&DressUpScene::showNecklace, "necklace", 13, "necklace", 0.671667f, 0.556327f, 1, 5},
        {&DressUpScene::showCap, "cap", 10, "baby cap", 0.290417f, 0.610494f, 3, 6},
        {&DressUpScene::showShirt, "shirt", 10, "baby shirts", 0.387669f, 0.411553f, 3, 6},
        {&DressUpScene::showChildGlasses, "childGlasses", 10, "glasses", 0.305521f, 0.533541f, 2, 6},
        {&DressUpScene::showDiaper, "diaper", 10, "diaper", 0.431042f, 0.360494f, 3, 6},
        {&DressUpScene::showToys, "toy", 10, "toys", 0.555782f, 0.524491f, 3, 6},
    };
    for (const Category& c : categories) {
        SCOPED_TRACE(c.name);
        // The totals below count this category's taps alone, so each category starts on a newly
        // opened screen.
        scene = open<DressUpScene>("DressUpScene");
        // Two taps past the end show the wrap: with 10 pictures, tap 10 gives 9 % 10 + 1 = 10, tap
        // 11 gives 1 and tap 12 gives 2.
        for (int tap = 1; tap <= c.count + 2; ++tap) {
            std::invoke(c.show, scene);
            const int picture = (tap - 1) % c.count + 1;
            EXPECT_EQ(state(std::string(c.name) + "Index"), picture);
            EXPECT_THAT(pictureOf(c.name), EndsWith(std::string(c.folder) + "/" + std::to_string(picture) + ".png"));
            Sprite* worn = sprite(c.name);
            EXPECT_EQ(wornUnder(c.name), 1) << "the old picture leaves the layer";
            EXPECT_EQ(worn->getPosition(), Vec2(c.fx * W, c.fy * H));
            EXPECT_EQ(worn->getLocalZOrder(), c.z);
            if (tap == c.count || tap == c.count + 1) {
                EXPECT_EQ(praises(), c.firstRoundPraises) << "the first round, then picture 1 again unpraised";
            }
        }
        EXPECT_EQ(praises(), c.firstRoundPraises + 1) << "picture 2 again, praised";
        EXPECT_EQ(played("sounds/sparkle.wav"), c.count + 2);
        EXPECT_EQ(state(std::string(c.name) + "Used"), 1);
    }
}

TEST_F(DressUpTest, PraisePicksItsPictureSoundAndCornerAtRandom) {
    // A picture of 380 x 200 reaches 190 and 100 from its centre. That makes (-190, -100) just
    // outside the lower-left corner, and gives 640 - 190 = 450 and 960 - 100 = 860 among the
    // starting points.
    struct Variant {
        Vec2 from;  // after its move-to of 0 s
        const char* sound;
    };
    // The praise pictures are 380 x 200.
    const Variant variants[] = {{{320, 480}, kPraiseSounds[0]},
                                {{0, 0}, kPraiseSounds[1]},
                                {{640 - 190, 0}, kPraiseSounds[2]},
                                {{0, 960 - 100}, kPraiseSounds[3]},
                                {{640 - 190, 960 - 100}, kPraiseSounds[4]}};
    for (int a = 0; a < 5; ++a) {
        SCOPED_TRACE(a);
        host().clearRecords();
        drawVariantNext(a);
        scene->createEffect();
        Sprite* praise = sprite("praisePicture");
        ASSERT_NE(praise, nullptr);
        EXPECT_EQ(wornUnder("praisePicture"), 1) << "the last praise is taken away";
        EXPECT_THAT(pictureOf("praisePicture"), EndsWith("mommy and baby dressup scene/" + std::to_string(a + 1) + ".png"));
        EXPECT_EQ(praise->getLocalZOrder(), 10);
        EXPECT_EQ(played(variants[a].sound), 1);
        EXPECT_TRUE(dynamic_cast<ParticleSystem*>(host().find("stars"))->isActive());
        EXPECT_TRUE(sprite("smileFace")->isVisible());
        EXPECT_FALSE(sprite("neutralFace")->isVisible());
        // Variant 0 stays in the centre and begins at scale 0; the others wait outside the screen
        // until the first tick of their move-to.
        if (a == 0) {
            EXPECT_EQ(praise->getPosition(), Vec2(320, 480));
            EXPECT_EQ(praise->getScale(), 0);
        } else {
            EXPECT_EQ(praise->getPosition(), Vec2(-190, -100)) << "outside the lower-left corner";
        }
        // The move-to of 0 s hands the rest of the first tick on to the fly-in.
        host().frame();
        // 1/12 is one frame of a fly-in of 0.2 s, or 12 frames. Variant 1 gets from (0, 0) to
        // about (26.7, 40) in that tick; variant 0 starts at the centre, so the sum leaves it
        // there.
        const Vec2 flown = variants[a].from + (Vec2(320, 480) - variants[a].from) * (1.0f / 12);
        EXPECT_NEAR(praise->getPosition().x, flown.x, 0.01f);
        EXPECT_NEAR(praise->getPosition().y, flown.y, 0.01f);
        host().wait(0.2);
        EXPECT_EQ(praise->getPosition(), Vec2(320, 480));
        host().wait(0.85);
        EXPECT_EQ(praise->getScale(), 0) << "stays behind at scale 0";
        EXPECT_EQ(praise->getParent(), scene);
    }
}

TEST_F(DressUpTest, UsingAllTenShowsTheNextButtonAndOnlyCapTapsPassTheTestAgain) {
    // The starting hair, dress and shirt do not count; nine categories are not enough.
    for (auto show : {&DressUpScene::showHairs, &DressUpScene::showDresses, &DressUpScene::showMomGlasses,
                      &DressUpScene::showBrac, &DressUpScene::showNecklace, &DressUpScene::showShirt,
                      &DressUpScene::showChildGlasses, &DressUpScene::showDiaper, &DressUpScene::showToys})
        std::invoke(show, scene);
    EXPECT_FALSE(sprite("nextButton")->isVisible());
    // Cleared so that the two sparkles counted are the cap's own: one for the tap, one for
    // completing the ten.
    host().clearRecords();
    scene->showCap();
    EXPECT_EQ(played("sounds/sparkle.wav"), 2);
    EXPECT_TRUE(sprite("nextButton")->isVisible());
    EXPECT_EQ(sprite("nextButton")->getTag(), 1);
    // The completing tap leaves 9 here, not the 1 of a plain use, so code that reads this value
    // must not expect only 0 and 1.
    EXPECT_EQ(state("capUsed"), 9);

    const struct {
        void (DressUpScene::*show)();
        int sparkles;
    } after[] = {{&DressUpScene::showHairs, 1}, {&DressUpScene::showToys, 1}, {&DressUpScene::showCap, 2}, {&DressUpScene::showToys, 1}, {&DressUpScene::showCap, 2}};
    // Toy taps between the cap taps show that the second sparkle depends on the category and not
    // on how many taps have gone by.
    for (const auto& tap : after) {
        SCOPED_TRACE(&tap - after);
        host().clearRecords();
        std::invoke(tap.show, scene);
        EXPECT_EQ(played("sounds/sparkle.wav"), tap.sparkles);
    }
}

TEST_F(DressUpTest, TheNextButtonSavesTheModelsAloneAndLeadsToThePhoto) {
    // Makes the next button visible, which it has to be for the tap to count.
    putOnAll();
    host().tap(boxCentre("nextButton"));
    EXPECT_TRUE(host().logged("File doest not exist at path......creating it..."));
    EXPECT_FALSE(host().logged("File alreay exist deleting previous first"));
    EXPECT_STREQ(game->screenName(), "ScreenShotScene");

    std::optional<Image> photo = savedPhoto();
    ASSERT_TRUE(photo);
    ASSERT_EQ(photo->width, 640);
    ASSERT_EQ(photo->height, 960);
    auto alphaAt = [&](Vec2 p) {
        // Image rows run from the top and scene heights from the bottom, so the row is 959 - y:
        // (5, 5) is in row 954, and its alpha is the last of the four bytes, at (954 * 640 + 5) *
        // 4 + 3. The point must lie within the picture, as no range is checked.
        const int x = static_cast<int>(p.x), y = photo->height - 1 - static_cast<int>(p.y);
        return photo->rgba[(static_cast<size_t>(y) * photo->width + x) * 4 + 3];
    };
    EXPECT_EQ(alphaAt({5, 5}), 0) << "the background is left out";
    EXPECT_EQ(alphaAt(kMomStack), 0) << "so are the menus";
    EXPECT_EQ(alphaAt({0.37625f * W, 0.820416f * H}), 0) << "and the next button";
    EXPECT_EQ(alphaAt({0.587669f * W, 0.426137f * H}), 255) << "the mother in her dress";
    EXPECT_EQ(alphaAt({0.378294f * W, 0.399054f * H}), 255) << "the baby";
    EXPECT_FALSE(std::filesystem::exists(photoPath() + ".part"));
}

TEST_F(DressUpTest, EveryVisitReplacesThePicture) {
    // A 4 x 4 picture needs 4 * 4 * 4 = 64 bytes. Its width tells it apart from the new one, which
    // is 640 wide.
    ASSERT_TRUE(savePng(Image{4, 4, std::vector<uint8_t>(64, 200)}, photoPath()));
    scene->takeScreenShot();
    EXPECT_TRUE(host().logged("File alreay exist deleting previous first"));
    EXPECT_FALSE(host().logged("File doest not exist"));
    // The direct call does not leave the screen, so the nodes hidden for the picture can still be
    // inspected; they are not shown again afterwards.
    for (const char* hidden : {"background", "nextButton", "momButton", "childButton", "momIcons[2]", "childIcons[4]",
                               "stars"})
        EXPECT_FALSE(host().find(hidden)->isVisible()) << hidden;
    ASSERT_TRUE(savedPhoto());
    EXPECT_EQ(savedPhoto()->width, 640);
}

// A link left under the old partial name would take the picture elsewhere, a
// directory there or in place of the picture would stop every later save.
TEST_F(DressUpTest, LeftoversInTheFolderNeitherBlockNorRedirectThePicture) {
    const std::string partial = photoPath() + ".part", victim = photoPath() + " victim";
    const struct {
        const char* what;
        std::function<void()> make;
    } kLeftovers[] = {
        {"a link under the old partial name", [&] { std::filesystem::create_symlink(victim, partial); }},
        {"a directory under the old partial name", [&] { std::filesystem::create_directories(partial + "/inside"); }},
        {"an empty directory in place of the picture", [&] { std::filesystem::create_directory(photoPath()); }},
    };
    for (const auto& leftover : kLeftovers) {
        SCOPED_TRACE(leftover.what);
        // What the last round left, its saved picture included, would be in the way when make()
        // creates an entry under the same name. remove_all deletes a link itself and not what it
        // points to.
        for (const std::string& path : {partial, photoPath()}) std::filesystem::remove_all(path);
        ASSERT_TRUE(savePng(Image{4, 4, std::vector<uint8_t>(64, 200)}, victim));
        // Decoded before the save, so that a save which followed the link would show as changed
        // pixels.
        const std::optional<Image> before = decodeImageFile(victim);
        leftover.make();
        scene = open<DressUpScene>("DressUpScene");
        scene->takeScreenShot();
        ASSERT_TRUE(savedPhoto());
        EXPECT_EQ(savedPhoto()->width, 640);
        EXPECT_EQ(decodeImageFile(victim)->rgba, before->rgba) << "nothing written through the link";
        EXPECT_FALSE(host().logged("cannot save"));
    }
}

TEST_F(DressUpTest, AFullDirectoryInPlaceOfThePictureIsReportedOnceAndPlayGoesOn) {
    // The entry inside is what matters: an empty directory is replaced, as the test above shows,
    // and a full one has to be left alone with its contents.
    std::filesystem::create_directories(photoPath() + "/someone's");
    // Stands outside the loop so that the count of one covers all three visits.
    LogCapture log;
    for (int visit = 0; visit < 3; ++visit) {
        scene = open<DressUpScene>("DressUpScene");
        putOnAll();
        host().tap(boxCentre("nextButton"));
        EXPECT_STREQ(game->screenName(), "ScreenShotScene");
        EXPECT_EQ(host().find("photo"), nullptr) << "the backdrop shows alone";
    }
    EXPECT_EQ(log.countContaining("starDiva.png: cannot save: cannot replace the file"), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(photoPath() + "/someone's"));
}

TEST_F(DressUpTest, TheNextButtonCountsWhileVisibleWhateverItsTag) {
    // First a tap while the button is hidden, which must do nothing; then visibility alone is
    // switched on, without touching the tag.
    host().tap(boxCentre("nextButton"));
    EXPECT_STREQ(game->screenName(), "DressUpScene");
    sprite("nextButton")->setVisible(true);
    host().tap(boxCentre("nextButton"));
    EXPECT_STREQ(game->screenName(), "ScreenShotScene");
}

TEST_F(DressUpTest, BackLeavesForTheClothingScreenFromAnyState) {
    // No further frames are waited for, so Back arrives while the menu is still folding and its
    // button is disarmed.
    host().tap(boxCentre("momButton"));
    host().back();
    EXPECT_TRUE(host().logged("showing startapp interstial here....."));
    expectMovedTo("BabyClothScene");
}

}  // namespace
