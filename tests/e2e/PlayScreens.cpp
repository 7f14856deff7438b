#include "PlayScreens.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "GameDriver.h"
#include "engine/scene/Node.h"

using engine::Vec2;

namespace play {
namespace {

// Waits for what the screen must show before the next touch; a screen that
// never gets there is reported with the step.
void await(GameDriver& g, const char* what, const std::function<bool()>& done, double limit = 10) {
    if (!g.waitUntil(done, limit)) ADD_FAILURE() << g.screen() << ": never " << what;
}
bool flag(GameDriver& g, const char* name) { return g.state(name) == 1; }

// A finger that stays on what it carries: steps of at most 10 points.
void carry(GameDriver& g, Vec2 from, Vec2 to) {
    const int steps = std::max(1, static_cast<int>(std::ceil((to - from).length() / 10)));
    g.drag(from, to, steps);
}
void carry(GameDriver& g, const std::string& node, Vec2 to) { carry(g, g.centre(node), to); }

}  // namespace

// ----------------------------------------------------------------- front

void agreeToConsent(GameDriver& g) {
    g.wait(0.7);  // the popup slides in
    g.tap("agreeButton");
}

void pressPlay(GameDriver& g) { g.tap("playButton"); }

void chooseFrontMother(GameDriver& g) { g.tap("characters[1]"); }

void startCarouselTurn(GameDriver& g) {
    g.drag(g.centre("characters[1]"), {380, 300}, 4);
    g.frames(3);
}

void chooseMotherOne(GameDriver& g) {
    startCarouselTurn(g);
    await(g, "brought mother 1 to the front", [&] { return g.find("characters[0]")->getScale() == 1; });
    g.tap("characters[0]");
}

// ------------------------------------------------------------ mother's care

namespace {

// At the mouth, then the 2 s of eating or drinking before the next wish.
void feed(GameDriver& g, const char* food) {
    carry(g, food, g.centre("faceSimple"));
    g.wait(2.1);
}

}  // namespace

void feedApple(GameDriver& g) {
    g.wait(0.5);  // the apple's wish slides in
    carry(g, "appleButton", g.centre("faceSimple"));
}

void feedEverything(GameDriver& g) {
    feedApple(g);
    g.wait(2.6);  // chewing, then the banana's wish slides in
    feed(g, "bananaButton");
    // A strawberry is picked up by a touch and follows the finger anywhere.
    g.tap("strawberryButton1");
    g.drag({500, 500}, g.centre("faceSimple"));
    g.wait(2.1);
    feed(g, "strawberryButton2");
    feed(g, "cherryButton1");
    feed(g, "cherryButton2");
    feed(g, "cherryButton3");
    feed(g, "juiceBox1");
    g.wait(0.5);  // the first box leaves before the second wish
    feed(g, "juiceBox2");
    await(g, "showed the next button", [&] { return g.visible("nextButton"); });
    g.tap("nextButton");
}

void putMotherOnScale(GameDriver& g) {
    g.wait(1);  // the hint's first turn
    g.drag(g.centre("mother"), {300, 518}, 15);
}

void weigh(GameDriver& g) {
    putMotherOnScale(g);
    await(g, "showed the next button", [&] { return g.visible("nextButton"); });
    g.tap("nextButton");
}

// ---------------------------------------------------------------- check-up

namespace {

// The tray is free again once the task is done.
void finishTask(GameDriver& g, const char* done) {
    await(g, done, [&] { return flag(g, done) && flag(g, "canTakeTool"); });
}

constexpr Vec2 kSyringeOut{553.69f, 570.46f};
constexpr Vec2 kArm{540, 420};
constexpr Vec2 kMouth{300, 620};
constexpr Vec2 kHeart{380, 500};
constexpr Vec2 kMaskOnMouth{330, 700};
constexpr Vec2 kTissueInBox{360, 225};
constexpr Vec2 kProbe{390, 190};
constexpr Vec2 kBellyMarker{260, 290};
constexpr Vec2 kBelly{320, 243};

void giveInjection(GameDriver& g) {
    g.tap("injectionIcon");
    await(g, "let the syringe be filled", [&] { return flag(g, "syringeFillable"); });
    g.tap(kSyringeOut);
    await(g, "let the syringe be taken", [&] { return flag(g, "syringeGrabbable"); });
    g.drag(kSyringeOut, kArm, 12);
    finishTask(g, "injectionDone");
}

void takeTemperature(GameDriver& g) {
    g.drag(g.centre("thermometerIcon"), kMouth);
    finishTask(g, "thermometerDone");
    g.wait(0.2);  // it turns back upright
}

void giveOxygenAndWipeTheNose(GameDriver& g) {
    startOxygenPump(g);
    finishTask(g, "oxygenDone");
    g.wait(1.5);  // the nose runs
    g.tap("tissueBoxIcon");
    g.wait(1.1);          // the tissue tray comes up
    g.tap(kTissueInBox);  // takes the tissue, which then follows the finger
    g.drag({316, 660}, {316, 700}, 90);
    finishTask(g, "tissueDone");
}

void scanTheBaby(GameDriver& g) {
    g.tap("ultrasoundIcon");
    g.down(kProbe);
    g.wait(0.35);  // the monitor shows the baby
    g.move(kProbe + Vec2(50, 0));
    g.move(kProbe + Vec2(80, 0));
    g.up(kProbe + Vec2(80, 0));
    finishTask(g, "ultrasoundDone");
}

void creamCottonAndSpray(GameDriver& g) {
    g.drag(g.centre("creamIcon"), kBellyMarker);
    g.wait(0.4);  // the dab drops
    g.drag({150, 450}, kBelly, 5);
    finishTask(g, "creamDone");
    g.drag(g.centre("cottonIcon"), kBelly, 5);
    finishTask(g, "cottonDone");
    g.drag(g.centre("sprayIcon"), kBelly, 5);
    await(g, "counted the spray", [&] { return flag(g, "sprayDone"); });
}

}  // namespace

void listenToHeart(GameDriver& g) {
    await(g, "showed the first page", [&] { return g.visible("downArrow"); });
    g.drag(g.centre("stethoscopeIcon"), kHeart);
}

void takeEcg(GameDriver& g) {
    if (g.visible("downArrow")) {
        g.tap("downArrow");
        g.wait(1.5);  // the second page slides in
    }
    g.tap("ecgIcon");
}

void startOxygenPump(GameDriver& g) {
    await(g, "showed the first page", [&] { return g.visible("downArrow"); });
    g.drag(g.centre("oxygenIcon"), kMaskOnMouth);
    g.wait(1.1);  // the machine slides in
    g.tap("machineSwitch");
}

void finishAllTenTasks(GameDriver& g) {
    await(g, "showed the first page", [&] { return g.visible("downArrow"); });
    giveInjection(g);
    takeTemperature(g);
    listenToHeart(g);
    finishTask(g, "stethoscopeDone");
    giveOxygenAndWipeTheNose(g);
    takeEcg(g);
    finishTask(g, "ecgDone");
    scanTheBaby(g);
    creamCottonAndSpray(g);
    await(g, "showed the next button", [&] { return g.visible("nextButton"); });
}

void doAllTenTasks(GameDriver& g) {
    finishAllTenTasks(g);
    g.tap("nextButton");
}

// ---------------------------------------------------------------- delivery

namespace {

// Where the finger holds each tool so that its working end meets the mark
// (the offsets are the tools' own, see the surgery's scenario).
constexpr Vec2 kTongsOnStain{411.69f, 356.5f};
constexpr Vec2 kTongsOnCotton{538.69f, 153.5f};
constexpr Vec2 kTongsInDisinfectant{329.69f, 176.5f};
// Each rub over the stain darkens it by 3 of 255.
constexpr int kRubsToFill = 85, kFirstRubs = 10;
constexpr Vec2 kScalpelOnLines[] = {{495, 301}, {411, 301}, {313, 303}, {218, 301}};
constexpr Vec2 kRemoverOnDrops[] = {{489.6f, 377.6f}, {415, 371.6f}, {333, 370.6f}, {236.6f, 371.6f}, {176, 404.8f}, {437.2f, 403.2f}, {361, 406.8f}, {274, 406.4f}};
// While zoomed, the tray is hit in the stage's own space, not where it is drawn.
constexpr Vec2 kZoomedTray{310, 118.07f};
constexpr Vec2 kMachine{500, 220};
// The finger for each of the ten stitch points, right to left; the last two
// points are one, so the tenth takes a move that keeps the needle over it.
constexpr float kStitchFingerX[] = {449.78f, 435.78f, 425.78f, 413.78f, 403.78f,
                                    385.78f, 371.78f, 351.78f, 325.78f, 326.28f};
constexpr float kStitchFingerY = 175.8f;
constexpr Vec2 kScissorsOnCutPoint{310.15f, 364.1f};
// The eight germs that start together.
constexpr Vec2 kGermsStart{448, 768};

}  // namespace

void markTheCut(GameDriver& g) {
    g.wait(1.1);  // the tray rises
    g.tap("markerButton");
    g.tap("marker");
    await(g, "readied the second stroke", [&] { return flag(g, "isSecondStrokeReady"); });
    g.tap("marker");
    await(g, "brought the tongs", [&] { return flag(g, "isTongsActive"); });
    g.wait(2.1);  // the tongs and the cotton come in
}

void startRubbing(GameDriver& g) {
    markTheCut(g);
    g.down(g.centre("tongs"));
    g.move(kTongsOnStain);
    g.move(kTongsOnCotton);
    g.move(kTongsInDisinfectant);
    for (int rub = 0; rub < kFirstRubs; ++rub) g.move(kTongsOnStain + Vec2(rub % 2 ? 40.0f : 0, 0));
}

void performSection(GameDriver& g) {
    startRubbing(g);
    for (int rub = kFirstRubs; rub < kRubsToFill; ++rub) g.move(kTongsOnStain + Vec2(rub % 2 ? 40.0f : 0, 0));
    g.up(kTongsOnStain);
    await(g, "brought the scalpel", [&] { return flag(g, "isScalpelActive"); });
    g.wait(2.1);  // it comes in

    g.down(g.centre("scalpel"));
    for (Vec2 line : kScalpelOnLines) g.move(line);
    g.wait(0.6);  // the last line shows in full
    g.up(kScalpelOnLines[3]);
    await(g, "brought the blood remover", [&] { return flag(g, "isRemoverAvailable"); });

    g.down(g.centre("bloodRemover"));
    for (Vec2 drop : kRemoverOnDrops) g.move(drop);
    g.wait(1.1);  // the last drop shrinks away
    g.up(kRemoverOnDrops[7]);
    await(g, "armed the spreaders", [&] { return flag(g, "isPicker2LowerButtonActive"); });
    g.wait(1.2);  // their buttons come in

    for (const char* tool : {"picker2LowerButton", "picker2Lower", "picker2UpperButton", "picker2Upper"}) g.tap(tool);
    await(g, "armed the clamps", [&] { return flag(g, "isPicker1AButtonActive"); });
    g.tap(kZoomedTray);
}

void openTheDoor(GameDriver& g) {
    await(g, "showed the next button", [&] { return g.visible("nextButton"); });
    g.tap("nextButton");
}

void placeFirstClamp(GameDriver& g) { g.drag(g.centre("clampOne"), g.centre("cord")); }

void cutTheCord(GameDriver& g) {
    placeFirstClamp(g);
    await(g, "freed the second clamp", [&] { return flag(g, "isClampTwoAvailable"); });
    g.drag(g.centre("clampTwo"), g.centre("cord"));
    await(g, "freed the scissors", [&] { return flag(g, "isScissorsAvailable"); });
    g.drag(g.centre("scissors"), kScissorsOnCutPoint);
}

namespace {

void stitch(GameDriver& g, int from, int to) {
    for (int i = from; i < to; ++i) {
        g.move({kStitchFingerX[i], kStitchFingerY});
        g.wait(1.05);  // the needle turns
    }
}

}  // namespace

void startStitching(GameDriver& g) {
    await(g, "closed the cut", [&] { return flag(g, "isStitching"); });
    g.wait(1.05);  // the machine comes in
    g.down(kMachine);
    g.move(kMachine + Vec2(-5, -5));
    stitch(g, 0, 3);
}

void stitchTheCut(GameDriver& g) {
    startStitching(g);
    stitch(g, 3, 10);
    g.up({kStitchFingerX[9], kStitchFingerY});
}

void tapGermSpot(GameDriver& g) { g.tap("germSpot"); }

void killFirstGerms(GameDriver& g) { g.tap(kGermsStart); }

namespace {

// A point of the germ's box where a tap fires: taps in the bottom 22 and the
// top 138 points do nothing. None while the germ is dead or out of reach.
std::optional<Vec2> reachablePoint(const engine::Node* germ, const engine::Rect& area) {
    if (!germ || germ->getOpacity() != 255) return std::nullopt;
    const engine::Rect box = germ->getWorldBoundingBox();
    const float x = box.midX();
    const float low = std::max(box.minY(), area.minY()), high = std::min(box.maxY(), area.maxY());
    if (low > high || x < area.minX() || x > area.maxX()) return std::nullopt;
    return Vec2(x, (low + high) / 2);
}

}  // namespace

// Germs move on random legs; each is tapped where it is now, until none is left.
void killAllGerms(GameDriver& g) {
    const engine::Rect area = g.find("touchArea")->getWorldBoundingBox();
    await(
        g, "lost its last germ", [&] {
            for (int i = 1; i <= 18 && g.state("germList") > 0; ++i)
                if (auto p = reachablePoint(g.find("germs[" + std::to_string(i) + "]"), area)) g.tap(*p);
            return g.state("germList") == 0;
        },
        30);
}

// ------------------------------------------------------------ newborn care

void startDraggingTape(GameDriver& g) {
    g.wait(1);  // tray and tape rise
    const Vec2 from = g.centre("tape"), to = g.centre("tapeTarget");
    g.down(from);
    for (int i = 1; i <= 4; ++i) g.move(from + (to - from) * (static_cast<float>(i) / 8.0f));
}

void tapeTheWound(GameDriver& g) {
    g.wait(1);  // tray and tape rise
    g.drag(g.centre("tape"), g.centre("tapeTarget"), 8);
    await(g, "armed the next button", [&] { return g.find("nextButton")->getTag() == 1; });
    g.tap("nextButton");
}

void startOxygen(GameDriver& g) {
    await(g, "armed the oxygen switch", [&] { return flag(g, "isOxygenArmed"); });
    g.tap("machineSwitch");
    g.wait(2.1);  // the oxygen reaches the baby and the pump starts
}

void treatTheBaby(GameDriver& g) {
    startOxygen(g);
    await(g, "armed the injection button", [&] { return flag(g, "isInjectionButtonArmed"); });
    g.wait(2);  // it rises with the tray
    g.tap("injectionButton");
    await(g, "brought the syringe to the vial", [&] { return g.state("fillStep") == 1; });
    g.tap("syringe");
    await(g, "filled the syringe", [&] { return flag(g, "isSyringeFilled"); });
    carry(g, "syringe", g.centre("injectionTarget"));
    g.wait(4.05);  // syringe and vial leave, the cotton comes
    g.down(g.centre("cotton"));
    g.move({385, 491});
    g.up({385, 491});
    // Every move over the dirt wipes one step of 255.
    g.drag(g.centre("dirt"), {395, 491}, 253);
    g.down(g.centre("dirt"));
    g.move({380, 491});
    g.up({380, 491});
}

void chooseSwaddle(GameDriver& g) { g.tap("swaddleGrid[2]"); }

void clotheTheBaby(GameDriver& g) {
    chooseSwaddle(g);
    g.tap("nextButton");  // the mouth items replace the swaddles
    g.tap("mouthGrid[1]");
    g.tap("nextButton");
}

// --------------------------------------------------------- dress-up, photo

void openMotherMenu(GameDriver& g) {
    g.tap("momButton");
    g.wait(0.5);
}

namespace {

void dress(GameDriver& g, int hairTaps) {
    g.tap("momButton");
    g.wait(1.1);  // the menu folds out
    g.tap("childButton");
    g.wait(1.1);
    for (int tap = 1; tap < hairTaps; ++tap) g.tap("momIcons[0]");
    for (int i = 0; i < 5; ++i) g.tap("momIcons[" + std::to_string(i) + "]");
    for (int i = 0; i < 5; ++i) g.tap("childIcons[" + std::to_string(i) + "]");
    await(g, "showed the next button", [&] { return g.visible("nextButton"); });
    g.tap("nextButton");
}

}  // namespace

void dressBoth(GameDriver& g) { dress(g, 1); }
void dressBothWithSecondHair(GameDriver& g) { dress(g, 2); }

void goHome(GameDriver& g) { g.tap("homeButton"); }

}  // namespace play
