// The consent screen, first at every start: asks once for consent with a
// popup sliding in from above, remembers it as "UserConsent", and on later
// starts passes straight on. Either way it asks the host for the banner and
// then shows the menu scene the launch handed it.
#pragma once

#include <string>

#include "app/Screen.h"
#include "engine/base/RefPtr.h"

namespace engine {
class Ref;
class Scene;
}  // namespace engine

// Set by the scene factory: the privacy button's tag, and the scene shown
// after consent (held until it goes to the director).
extern int currentAccountTag;
extern engine::RefPtr<engine::Scene>& sceneName;

class GDPRScene : public Screen<GDPRScene> {
public:
    static engine::Scene* scene(int accountTag, engine::Scene* next);

    bool init() override;
    const char* screenName() const override { return "GDPRScene"; }
    void describeState(StateFields& out) const override;

    void getUserConsent();
    void onAgreeButtonClicked(engine::Ref* sender);
    void isAgreeButtonClicked();
    void showAdmobBannerAd();
    void onPrivacyPolicyButtonClicked(engine::Ref* sender);
    void openURL(const std::string& address);

private:
    engine::Sprite* backdrop = nullptr;
    engine::Sprite* consentPopup = nullptr;
};
