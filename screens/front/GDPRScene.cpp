#include "screens/front/GDPRScene.h"

#include "app/Config.h"
#include "app/HostBridge.h"
#include "engine/actions/Callbacks.h"
#include "engine/actions/Composites.h"
#include "engine/actions/Ease.h"
#include "engine/actions/Tweens.h"
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "engine/storage/UserDefault.h"

using namespace engine;

int currentAccountTag = 0;
// Never destroyed: at exit a scene still held must not reach a director already gone.
RefPtr<Scene>& sceneName = *new RefPtr<Scene>;

namespace {
constexpr const char* kConsentKey = "UserConsent";
}

Scene* GDPRScene::scene(int accountTag, Scene* next) {
    currentAccountTag = accountTag;
    // A consent screen that never moved on still held a scene: it goes now.
    sceneName = next;
    return Screen<GDPRScene>::scene();
}

bool GDPRScene::init() {
    if (!ScreenLayer::init()) return false;
    if (UserDefault::getInstance().getBoolForKey(kConsentKey, false)) {
        // Nothing is drawn: a blank moment, then the menu.
        runAction(Sequence::create({DelayTime::create(0.2f), CallFunc::create([this] { isAgreeButtonClicked(); })}));
    } else {
        getUserConsent();
    }
    // The popup's buttons are menu items; the screen has no touch handlers and no Back key.
    setTouchEnabled(true);
    return true;
}

void GDPRScene::getUserConsent() {
    build({.member = &backdrop, .name = "backdrop", .at = {0.5f, 0.5f}});
    backdrop->setTextureRect(Rect(0, 0, windowSize.width, windowSize.height));
    backdrop->setColor(Color3B{0, 0, 0});
    const Size area = backdrop->getContentSize();
    // Starts above the top edge and slides down to the centre.
    build({.member = &consentPopup,
           .name = "consentPopup",
           .file = "GDPRView/gdpr_popup.png",
           .at = {0.5f * area.width, 0.5f * area.height + windowSize.height},
           .inPoints = true,
           .parent = &backdrop});
    const Size card = consentPopup->getContentSize();
    MenuItemImage* privacy = button("privacyButton", "GDPRView/privacy_policy.png", {0.3f * card.width, 0.15f * card.height},
                                    [this](Ref* sender) { onPrivacyPolicyButtonClicked(sender); });
    privacy->setTag(currentAccountTag);
    MenuItemImage* agree = button("agreeButton", "GDPRView/i_agree.png", {0.7f * card.width, 0.15f * card.height},
                                  [this](Ref* sender) { onAgreeButtonClicked(sender); });
    Menu* menu = Menu::create({privacy, agree});
    menu->setName("menu");
    consentPopup->addChild(menu);
    consentPopup->runAction(EaseBackInOut::create(MoveTo::create(0.7f, {0.5f * area.width, 0.5f * area.height})));
}

void GDPRScene::onAgreeButtonClicked(Ref*) {
    UserDefault::getInstance().setBoolForKey(kConsentKey, true);
    isAgreeButtonClicked();
}

void GDPRScene::isAgreeButtonClicked() {
    // The held scene goes to the director once; a second press before the
    // switch (two taps in one frame) must not hand over a released scene.
    if (!sceneName) return;
    showAdmobBannerAd();
    Director::getInstance()->replaceScene(sceneName.get());
    sceneName.reset();
}

void GDPRScene::showAdmobBannerAd() { host::setBannerVisibility("true"); }

void GDPRScene::onPrivacyPolicyButtonClicked(Ref* sender) {
    const std::string page = config::privacyPage(static_cast<Node*>(sender)->getTag());
    if (!page.empty()) openURL(page);
}

void GDPRScene::openURL(const std::string& address) { host::openURL(address); }

void GDPRScene::describeState(StateFields& out) const {
    addFlag(out, "asking", consentPopup != nullptr);
    addFlag(out, "holdsNextScene", sceneName != nullptr);
}
