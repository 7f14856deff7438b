// The main menu: a pulsing title, a spinning play button that leads to the
// character selection, rate, more-games and privacy buttons that open pages
// through the host, and the quit confirmation that the Back key brings up.
#pragma once

#include <string>
#include <vector>

#include "app/Screen.h"

namespace engine {
class MenuItemImage;
class Ref;
}  // namespace engine

class HelloWorld : public Screen<HelloWorld> {
public:
    bool init() override;
    const char* screenName() const override { return "HelloWorld"; }
    void describeState(StateFields& out) const override;

    void onKeyBackClicked() override;
    void onTouchesBegan(const std::vector<engine::Touch*>& touches) override;
    void onTouchesMoved(const std::vector<engine::Touch*>& touches) override;

    void replaybtnTapped(engine::Ref* sender);
    void rateusbtnTapped(engine::Ref* sender);
    void morefunbtnTapped(engine::Ref* sender);
    void OnPrivacyPolicyButtonClicked(engine::Ref* sender);
    void openURL(const std::string& address);

private:
    // Scale 0 while hidden; the yes and no buttons count only at 1.0 or more.
    bool quitPopupShown() const;

    engine::Sprite* quitPopup = nullptr;
    engine::Sprite* noButton = nullptr;
    engine::Sprite* yesButton = nullptr;
    engine::MenuItemImage* privacyButton = nullptr;
};
