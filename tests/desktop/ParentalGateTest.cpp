// The desktop host bridge: web addresses open only past the parental gate,
// advertisements only log and show a badge, and the game goes on either way.
#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/HostBridge.h"
#include "hosts/desktop/DesktopBridge.h"
#include "hosts/desktop/ParentalGate.h"
#include "support/EngineFixture.h"
#include "support/LogCapture.h"

using namespace engine;
using desktop::DesktopBridge;
using desktop::ParentalGate;

namespace {

constexpr const char* kAddress = "https://example.org/privacy";

// Counts the touches that reach the game underneath.
class GameLayer : public Layer {
public:
    // Without both registrations the counters would stay at 0, and the checks that the gate holds
    // input back would pass for the wrong reason.
    bool init() override {
        Layer::init();
        setTouchEnabled(true);
        setKeypadEnabled(true);
        return true;
    }
    void onTouchesBegan(const std::vector<Touch*>&) override { ++touches; }
    void onKeyBackClicked() override { ++backs; }
    int touches = 0;
    int backs = 0;
};

class DesktopBridgeTest : public EngineTest {
protected:
    // The bridge's callback only records the address in opened, so no test starts a browser. The
    // frame at the end runs the new scene once before a test touches it.
    void SetUp() override {
        EngineTest::SetUp();
        host::setBridge(std::make_unique<DesktopBridge>([this](const std::string& a) { opened.push_back(a); }, 7));
        game = makeAutoreleased<GameLayer>();
        Scene* scene = Scene::create();
        scene->addChild(game);
        Director::getInstance()->runWithScene(scene);
        host->frame();
    }
    void TearDown() override {
        // The bridge goes first, since its callback holds this and writes to opened.
        host::setBridge(nullptr);
        EngineTest::TearDown();
    }

    // Null when no gate is found, which is how the tests check that it has closed.
    ParentalGate* gate() const { return dynamic_cast<ParentalGate*>(host->find(ParentalGate::kName)); }
    // The name of the answer button showing value, or of a wrong one.
    std::string answerButton(bool right) const {
        // A gate must be showing, as its pointer is used unchecked. With choices {31, 52, 40, 28}
        // and the answer 52, true gives "gateAnswers[1]" and false the first other one,
        // "gateAnswers[0]"; without a match the name is empty.
        const std::vector<int>& choices = gate()->choices();
        for (size_t i = 0; i < choices.size(); ++i)
            if ((choices[i] == gate()->answer()) == right) return "gateAnswers[" + std::to_string(i) + "]";
        return {};
    }

    GameLayer* game = nullptr;
    std::vector<std::string> opened;
};

TEST_F(DesktopBridgeTest, OnlyTheRightAnswerOpensTheAddressAndEveryWayOutClosesTheGate) {
    enum class Way { Right,
                     Wrong,
                     Cancel,
                     Back };
    const struct {
        Way way;
        bool opens;
        const char* logged;
    } cases[] = {
        {Way::Right, true, "parental gate: passed"},
        {Way::Wrong, false, "parental gate: wrong answer"},
        {Way::Cancel, false, "parental gate: cancelled"},
        {Way::Back, false, "parental gate: closed by Back"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.logged);
        LogCapture log;
        // The addresses are cleared for each case but the game's counters are not: those have to
        // stay at 0 through all four ways out.
        opened.clear();
        host::openURL(kAddress);
        ASSERT_NE(gate(), nullptr);
        EXPECT_TRUE(opened.empty()) << "nothing opens before the answer";
        switch (c.way) {
            case Way::Right:
                host->tap(host->centreOf(answerButton(true)));
                break;
            case Way::Wrong:
                host->tap(host->centreOf(answerButton(false)));
                break;
            case Way::Cancel:
                host->tap(host->centreOf("gateCancel"));
                break;
            case Way::Back:
                host->back();
                break;
        }
        EXPECT_EQ(gate(), nullptr);
        EXPECT_EQ(opened, c.opens ? std::vector<std::string>{kAddress} : std::vector<std::string>{});
        EXPECT_EQ(log.countContaining(c.logged), 1u);
        EXPECT_EQ(game->touches, 0) << "the gate's touches never reach the game";
        EXPECT_EQ(game->backs, 0) << "nor does the Back key that closes it";
    }
    // The control for the zeros above: the same layer does count a tap once no gate is there.
    host->tap(Vec2(50, 50));
    EXPECT_EQ(game->touches, 1) << "with the gate closed the game takes touches again";
}

TEST_F(DesktopBridgeTest, GateTakesEveryTouchWhileItShows) {
    host::openURL(kAddress);
    for (Vec2 p : {Vec2(5, 5), Vec2(320, 620), Vec2(635, 955)}) host->tap(p);
    EXPECT_NE(gate(), nullptr) << "touches beside the buttons leave it open";
    EXPECT_EQ(game->touches, 0);
    EXPECT_TRUE(opened.empty());
}

TEST_F(DesktopBridgeTest, EachGateAsksANewSumWithFourDistinctChoices) {
    std::set<int> answers;
    // No gate is answered or closed in this loop, so each request from the second on meets one
    // that still shows.
    for (int shown = 0; shown < 8; ++shown) {
        host::openURL(kAddress);
        host->frame();
        ParentalGate* g = gate();
        ASSERT_NE(g, nullptr);
        const std::vector<int>& choices = g->choices();
        // A set drops duplicates, so four entries left mean four different choices; the count of 1
        // then rules out an answer that appears twice or not at all.
        EXPECT_EQ(std::set<int>(choices.begin(), choices.end()).size(), 4u);
        EXPECT_EQ(std::count(choices.begin(), choices.end(), g->answer()), 1);
        EXPECT_GE(g->answer(), 24) << "two two-digit numbers";
        answers.insert(g->answer());
    }
    EXPECT_GT(answers.size(), 1u);
    // A lookup by name gives back a single node and could hide a second gate, so the scene's
    // children are counted instead.
    int gates = 0;
    for (Node* child : Director::getInstance()->getRunningScene()->getChildren())
        gates += child->getName() == ParentalGate::kName;
    EXPECT_EQ(gates, 1) << "a new request replaces the gate that shows";
}

TEST_F(DesktopBridgeTest, GateLeavesTheGamesRandomNumbersAlone) {
    // The first draw after the seed is the reference. Were the gate to take its numbers from this
    // shared generator, the draw after openURL would be a later one in the sequence.
    srand48(2024);
    const long expected = lrand48();
    srand48(2024);
    host::openURL(kAddress);
    EXPECT_EQ(lrand48(), expected);
}

TEST_F(DesktopBridgeTest, AdvertisementsOnlyLogAndShowABadgeForAMoment) {
    LogCapture log;
    host::showInterstitial("quit");
    host::setBannerVisibility("true");
    EXPECT_EQ(log.countContaining("interstitial \"quit\""), 1u);
    EXPECT_EQ(log.countContaining("banner \"true\""), 1u);
    host->frame();
    ASSERT_NE(host->find("hostBadge"), nullptr);
    EXPECT_EQ(gate(), nullptr);
    host->wait(2.5);
    EXPECT_EQ(host->find("hostBadge"), nullptr);
    EXPECT_TRUE(opened.empty());
}

TEST_F(DesktopBridgeTest, ACallJustBeforeASceneChangeShowsOnTheNewScene) {
    Scene* next = Scene::create();
    // The switch is still pending when the banner call arrives and takes place in the frame below.
    // A badge attached to the outgoing scene would vanish with it, so the new scene's own children
    // are searched.
    Director::getInstance()->replaceScene(next);
    host::setBannerVisibility("true");
    host->frame();
    ASSERT_EQ(Director::getInstance()->getRunningScene(), next);
    EXPECT_NE(next->getChildByName("hostBadge"), nullptr);
}

}  // namespace
