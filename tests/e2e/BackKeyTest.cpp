// The Back key of every screen that takes it, pressed in the middle of the
// screen's work: the target is built afresh, and nothing of the old screen
// runs on (its layer is gone, its actions, particles and call-backs with it,
// and no looping sound it started keeps sounding).
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameDriver.h"
#include "PlayScreens.h"
#include "Records.h"
#include "Route.h"
#include "app/HostBridge.h"
#include "app/ScreenLayer.h"
#include "engine/actions/ActionManager.h"
#include "engine/audio/RecordingAudio.h"
#include "engine/runtime/EngineRuntime.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "screens/delivery/BabyScene.h"
#include "screens/delivery/SurgeryScene.h"

using engine::Node;

namespace {

// Requests that some targets make by themselves soon after they are built: in kCases "main" goes
// with Selection and "mid" with CheckUpScene.
const ExpectedCall kMainAd{host::kGameClass, host::kInterstitialMethod, "main"};
const ExpectedCall kMidAd{host::kGameClass, host::kInterstitialMethod, "mid"};

// One press of Back: `from` is opened on `route`, `midway` sets it to work, and `to` must follow.
// `midway` has to leave the game on `from`. `targetCalls` is the complete list, so an empty one
// means that the target may not call the host at all.
struct BackCase {
    const char* from;
    Route route;
    std::function<void(GameDriver&)> midway;  // touches that leave the screen busy
    const char* to;
    std::vector<ExpectedCall> targetCalls;  // the target's own, in its first seconds
};

// Lets a step get some way into its work, so that Back lands in the middle of it and not at its
// start.
void waitAfter(void (*step)(GameDriver&), double seconds, GameDriver& g) {
    step(g);
    g.wait(seconds);
}

// SurgeryScene and BabyScene stand here twice because the route decides which part of their work
// is reached. In the last row Back comes 0.1 seconds after opening, before the photo screen's own
// "mid" request is due at 0.2; if that timer outlived the screen, "mid" would turn up beside the
// expected "main".
const std::vector<BackCase> kCases = {
    {"Selection", kFirstPass, play::startCarouselTurn, "HelloWorld", {}},
    {"MommyCare", kFirstPass, play::feedApple, "Selection", {kMainAd}},
    {"Weight", kFirstPass, [](GameDriver& g) { waitAfter(play::putMotherOnScale, 1, g); }, "MommyCare", {}},
    {"CheckUpScene", kFirstPass, [](GameDriver& g) { waitAfter(play::listenToHeart, 1, g); }, "Weight", {}},
    {"SurgeryScene", kFirstPass, play::startRubbing, "CheckUpScene", {kMidAd}},
    {"SurgeryScene", kSecondVisits, play::startStitching, "CheckUpScene", {kMidAd}},
    {"OperationScene1", kBeforeDoor, [](GameDriver& g) { g.wait(1.5); }, "SurgeryScene", {}},
    {"BabyScene", kBeforeDoor, [](GameDriver& g) { waitAfter(play::placeFirstClamp, 0.5, g); }, "SurgeryScene", {}},
    {"BabyScene", kSecondVisits, [](GameDriver& g) { waitAfter(play::tapGermSpot, 1, g); }, "SurgeryScene", {}},
    {"GermsLayer", kSecondVisits, play::killFirstGerms, "BabyScene", {}},
    {"BabyStichScene", kSecondVisits, play::startDraggingTape, "GermsLayer", {}},
    {"BabyBathScene2", kSecondVisits, play::startOxygen, "BabyStichScene", {}},
    {"BabyClothScene", kSecondVisits, play::chooseSwaddle, "BabyBathScene2", {}},
    {"DressUpScene", kSecondVisits, play::openMotherMenu, "BabyClothScene", {}},
    {"ScreenShotScene", kSecondVisits, [](GameDriver& g) { g.wait(0.1); }, "Selection", {kMainAd}},
};

// What a fresh build of a screen shows: its flags and the nodes of its tree
// as the player sees them (positions left out: some screens place at random).
std::vector<std::string> freshLook(GameDriver& g) {
    // Flags first, then the nodes, parent before children, so two equal builds give equal lists
    // and a difference names the node or flag.
    std::vector<std::string> lines;
    StateFields fields;
    g.game().screen()->describeState(fields);
    for (const StateField& field : fields) lines.push_back(field.name + " = " + std::to_string(field.value));
    std::function<void(const Node*)> walk = [&](const Node* node) {
        lines.push_back(node->getName() + " " + node->kind() + (node->isVisible() ? " shown" : " hidden") +
                        " opacity " + std::to_string(node->getOpacity()) + " tag " + std::to_string(node->getTag()) +
                        " z " + std::to_string(node->getLocalZOrder()) + " actions " +
                        std::to_string(node->getNumberOfRunningActions()));
        for (const Node* child : node->getChildren()) walk(child);
    };
    // Starts from the scene and not the screen's layer, so anything added beside the layer is
    // compared too.
    walk(engine::Director::getInstance()->getRunningScene());
    return lines;
}

// Nodes of the subtree that still run, step actions or are scheduled.
std::vector<std::string> stillRunning(const Node* root) {
    std::vector<std::string> found;
    const engine::Scheduler& scheduler = engine::Director::getInstance()->getScheduler();
    std::function<void(const Node*)> walk = [&](const Node* node) {
        // Any one of the three is enough, and a node is listed once. An unnamed node is given by
        // its kind so that it still shows in the failure message.
        if (node->isRunning() || node->getNumberOfRunningActions() > 0 || scheduler.isScheduled(node))
            found.push_back(node->getName().empty() ? node->kind() : node->getName());
        for (const Node* child : node->getChildren()) walk(child);
    };
    walk(root);
    return found;
}

// Counts only nodes within the running scene's tree. Set against the action manager's total, a
// surplus there means actions on nodes outside the tree: with a total of 7 and 5 counted here, 2
// are left over.
size_t actionsInRunningScene() {
    size_t count = 0;
    std::function<void(const Node*)> walk = [&](const Node* node) {
        count += node->getNumberOfRunningActions();
        for (const Node* child : node->getChildren()) walk(child);
    };
    walk(engine::Director::getInstance()->getRunningScene());
    return count;
}

class BackKeyTest : public ::testing::Test {
protected:
    void SetUp() override {
        g.launch({}, true);
        g.wait(0.2);
        // The tests start from the main menu; the one that presses Back there relies on it.
        ASSERT_EQ(g.screen(), "HelloWorld");
    }

    // A fresh screen, as the chain would build it on that route.
    void open(const char* screen, Route route = kFirstPass) {
        // The route defaults to the first pass, which is what the consent test gets.
        openOnRoute(g, screen, route);
        ASSERT_EQ(g.screen(), screen);
    }

    GameDriver g;
};

// Each row opens its screen, sets it to work, presses Back and then checks three things in turn:
// that the old layer is idle and let go, that the target stays put and makes only its own host
// calls, and that it looks the same as one built without Back.
TEST_F(BackKeyTest, FromTheMiddleOfEachScreensWorkLandsOnAFreshTargetWithNothingOfTheOldRunning) {
    for (const BackCase& c : kCases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        open(c.from, c.route);
        // With soundsBefore, taken just before Back, this marks off the sound events of the
        // screen's work, so a loop begun there can be looked for afterwards.
        const size_t soundsAtOpen = g.audio().events().size();
        c.midway(g);
        // Had the work led on to the next screen, Back would be tested from the wrong one.
        ASSERT_EQ(g.screen(), c.from) << "the work moved on by itself";
        ScreenLayer* old = g.game().screen();
        // Without this reference the layer could be destroyed with its scene, and the checks below
        // would read a dead object. It also fixes the count expected after Back: 1, this reference
        // alone.
        old->retain();  // to look at it after its scene has gone
        const size_t soundsBefore = g.audio().events().size();
        const size_t visitsBefore = g.visits().size();

        g.back();
        EXPECT_EQ(g.screen(), c.to);
        EXPECT_EQ(g.visits().size(), visitsBefore + 1) << "one scene change, no transition scene";
        EXPECT_EQ(old->referenceCount(), 1u) << "something still holds the old screen";
        EXPECT_EQ(stillRunning(old), std::vector<std::string>{});
        // The last use of the old layer; the pointer must not be read from here on.
        old->release();
        EXPECT_EQ(engine::EngineRuntime::actions().totalActionCount(), actionsInRunningScene())
            << "actions of nodes outside the running scene";
        EXPECT_EQ(loopingEffectsSounding(g.audio(), soundsAtOpen, soundsBefore), std::vector<std::string>{});
        // Taken before the wait below, since the target's own actions would change its look in
        // that time.
        const std::vector<std::string> afterBack = freshLook(g);

        // Nothing of the old screen's call-backs moves the game on or calls the host.
        const size_t visit = g.visits().size() - 1;
        // Time for a delayed call-back of the old screen to fire. If Back made the fifth visit,
        // `visit` is 4 and there must still be five visits afterwards.
        g.wait(5);
        EXPECT_EQ(g.visits().size(), visit + 1) << "moved on to " << g.screen();
        // Compared as a whole list, so an extra call fails as surely as a missing one.
        EXPECT_EQ(describe(g.visits()[visit].hostCalls), describe(c.targetCalls));

        // The route is made from the values as they stand after Back, so that the second build
        // starts from the same ones; another route could show another part of SurgeryScene or
        // BabyScene and differ for that reason alone.
        open(c.to, {BabyScene::screen, SurgeryScene::game, SurgeryScene::operation});
        EXPECT_EQ(afterBack, freshLook(g)) << "the target as Back built it, and built afresh";
    }
    // Checked once after the whole table, so a fault here is not tied to a row by the trace.
    EXPECT_EQ(g.assetFaults(), std::vector<std::string>{});
}

TEST_F(BackKeyTest, OnTheMainMenuShowsTheQuitConfirmationAndAsksForTheQuitAdvertisement) {
    const size_t visits = g.visits().size();
    g.back();
    g.wait(0.5);
    // The popup opens over the menu, so no new visit is recorded.
    EXPECT_EQ(g.visits().size(), visits);
    EXPECT_EQ(g.state("quitPopupShown"), 1);
    // The visit's whole list: the quit request is the only host call since the menu came up.
    EXPECT_EQ(describe(g.visits().back().hostCalls), describe(std::vector<ExpectedCall>{{host::kGameClass, host::kInterstitialMethod, "quit"}}));
}

TEST_F(BackKeyTest, DoesNothingOnTheConsentScreenWhileThePopupSlidesIn) {
    // Set before the screen is opened, so that it is built with no consent stored and has to ask.
    g.game().setStoredConsent(false);
    open("GDPRScene");
    // Stops part of the way through the slide, and the position is noted before Back is pressed.
    g.wait(0.3);
    const engine::Vec2 midSlide = g.find("consentPopup")->getPosition();
    const size_t visits = g.visits().size();
    g.back();
    EXPECT_EQ(g.visits().size(), visits);
    EXPECT_EQ(g.state("asking"), 1);
    g.wait(0.5);
    // A Back that froze the popup would leave y where it was; the unchanged visit count alone
    // would not reveal that.
    EXPECT_NE(g.find("consentPopup")->getPosition().y, midSlide.y) << "the slide goes on";
    EXPECT_EQ(describe(g.visits().back().hostCalls), describe(std::vector<ExpectedCall>{}));
}

}  // namespace
