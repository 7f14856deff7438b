// The front screens' tests start the game themselves: the real launch path,
// with or without a stored consent, on surfaces of any size.
#pragma once

#include <optional>
#include <string>

#include "support/ScreenFixture.h"

class FrontGame : public ScreenFixture {
protected:
    void SetUp() override {}

    // Surface reported, first frame run: the consent screen is running.
    // consent: the stored "UserConsent" (none stored when absent).
    void launch(std::optional<bool> consent, int width = 640, int height = 960, const std::string& writable = {}) {
        start(consent, width, height, writable);
        host().frame();
    }
    // A later start: the menu after the 0.2 s pass-through.
    void launchToMenu() {
        launch(true);
        host().wait(0.2);
        ASSERT_STREQ(game->screenName(), "HelloWorld");
    }
    void launchToSelection() {
        launchToMenu();
        host().tap(centre("playButton"));
        ASSERT_STREQ(game->screenName(), "Selection");
    }

    // Frames of 1/60 s until the time has passed.
    static int framesFor(double seconds) { return static_cast<int>(seconds * 60 + 0.5); }
};
