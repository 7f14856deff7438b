/*
 * Builds the main menu and answers taps along two paths: menu items call their lambdas, while the
 * quit card's two buttons are plain sprites tested by hand in onTouchesBegan. The card exists from
 * init on, at scale 0, and that scale is what tells whether it is open: Back animates it up to 1,
 * No animates it down to 0, and quitPopupShown reads it. Play leaves through the flow, Yes ends
 * the director, and the other buttons open pages through the host.
 */
#include "screens/front/HelloWorld.h"

#include <cstdint>

#include "app/Config.h"
#include "app/Flow.h"
#include "app/HostBridge.h"
#include "engine/actions/Composites.h"
#include "engine/actions/Tweens.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"

using namespace engine;

namespace {

constexpr const char* kClick = "sounds/click.mp3";
// The yes and no buttons sit a hair above 88 on the card.
constexpr float kQuitButtonY = 88.00009f;
// (The builtin: the web's standard library has no std::bit_cast.)
static_assert(__builtin_bit_cast(uint32_t, kQuitButtonY) == 0x42B0000Cu);

}  // namespace

bool HelloWorld::init() {
    if (!ScreenLayer::init()) return false;
    setKeypadEnabled(true);
    build({.name = "background", .file = "main/bg.png", .at = {0.5f, 0.5f}});
    Sprite* title = build({.name = "title",
                           .file = "main/text.png",
                           .at = w(0.474822f, 0.864367f) - Vec2(0, 40),
                           .inPoints = true});
    title->runAction(RepeatForever::create(Sequence::create({ScaleTo::create(1, 0.8f), ScaleTo::create(1, 1.0f)})));

    MenuItemImage* play = button("playButton", "main/play.png", w(0.305781f, 0.717187f) - Vec2(0, 70),
                                 [this](Ref* sender) { replaybtnTapped(sender); });
    // One second of rest and two of turning: a full turn every three seconds.
    play->runAction(RepeatForever::create(Sequence::create({DelayTime::create(1), RotateBy::create(2, 360)})));
    MenuItemImage* rate = button("rateButton", "main/rateus.png", w(0.698906f, 0.74f) - Vec2(0, 70),
                                 [this](Ref* sender) { rateusbtnTapped(sender); });
    MenuItemImage* moreGames = button("moreGamesButton", "main/moregames.png", w(0.818906f, 0.74f) - Vec2(0, 70),
                                      [this](Ref* sender) { morefunbtnTapped(sender); });
    moreGames->setScale(0.62f);
    Menu* menu = Menu::create({moreGames, play, rate});
    menu->setName("menu");
    addChild(menu, 0);

    // The buttons name their parent by the member's address, since quitPopup is still null while
    // this list is put together; the card has to come before them.
    build({
        {.member = &quitPopup,
         .name = "quitPopup",
         .file = "main/are-you-sure-you-to-quit.png",
         .at = {320, 480},
         .inPoints = true,
         .z = 100,
         .scaleX = 0,
         .scaleY = 0},
        {.member = &noButton, .name = "noButton", .file = "main/no.png", .at = {410, kQuitButtonY}, .inPoints = true, .parent = &quitPopup},
        {.member = &yesButton, .name = "yesButton", .file = "main/yes.png", .at = {169, kQuitButtonY}, .inPoints = true, .parent = &quitPopup},
    });
    setTouchEnabled(true);
    setKeypadEnabled(true);

    privacyButton = button("privacyButton", "main/quillon.png", w(0.92f, 0.05f),
                           [this](Ref* sender) { OnPrivacyPolicyButtonClicked(sender); });
    // The tag is the argument OnPrivacyPolicyButtonClicked passes to config::privacyPage.
    privacyButton->setTag(1);
    Menu* privacyMenu = Menu::create({privacyButton});
    privacyMenu->setName("privacyMenu");
    addChild(privacyMenu, 0);
    return true;
}

// Needs the card init builds. No flag is kept, so the answer follows the animation: on the way
// from 0 over 1.1 and 0.9 to 1.0 it turns true near the peak, false in the dip and true again at
// the end.
bool HelloWorld::quitPopupShown() const { return quitPopup->getScale() >= 1.0f; }

// Pressing Back with the card open replays the bounce and does not close it. The last step has to
// end at 1.0 or the buttons would stay dead.
void HelloWorld::onKeyBackClicked() {
    // Pops in from whatever scale it has.
    quitPopup->runAction(Sequence::create({ScaleTo::create(0.1f, 1.1f), ScaleTo::create(0.1f, 0.9f), ScaleTo::create(0.1f, 1.0f)}));
    host::showInterstitial("quit");
}

void HelloWorld::onTouchesBegan(const std::vector<Touch*>& touches) {
    log("Touchesbegan.....");
    const Vec2 p = touchPoint(touches);
    if (!quitPopupShown()) return;
    if (hitsIn(quitPopup, yesButton, p)) Director::getInstance()->end();
    // Ends at 0, where init started, so the next Back can grow the card again; the buttons stop
    // counting once it shrinks below 1.0.
    if (hitsIn(quitPopup, noButton, p))
        quitPopup->runAction(Sequence::create({ScaleTo::create(0.1f, 1.2f), ScaleTo::create(0.1f, 0)}));
}

void HelloWorld::onTouchesMoved(const std::vector<Touch*>&) { log("TouchesMoved....."); }

void HelloWorld::replaybtnTapped(Ref*) {
    AudioEngine::getInstance()->playEffect(kClick);
    flow::moveOn(flow::Move::HelloWorldPlay);
}

void HelloWorld::rateusbtnTapped(Ref*) {
    AudioEngine::getInstance()->playEffect(kClick);
    log("rate us button tapped......");
    openURL(config::kStorePage);
}

void HelloWorld::morefunbtnTapped(Ref*) {
    AudioEngine::getInstance()->playEffect(kClick);
    log("more fun button tapped............");
    openURL(config::kDeveloperPage);
}

void HelloWorld::OnPrivacyPolicyButtonClicked(Ref* sender) {
    const std::string page = config::privacyPage(static_cast<Node*>(sender)->getTag());
    // An empty page address means there is nothing to open, and the tap does nothing.
    if (!page.empty()) openURL(page);
}

void HelloWorld::openURL(const std::string& address) { host::openURL(address); }

void HelloWorld::describeState(StateFields& out) const { addFlag(out, "quitPopupShown", quitPopupShown()); }
