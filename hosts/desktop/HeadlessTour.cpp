/*
 * Builds the tour as scenario text: a launch with its picture, then four lines for each registered
 * screen that go there, check the arrival, wait a second and take a numbered screenshot.
 */
#include "HeadlessTour.h"

#include <cstdio>

#include "app/Registry.h"

namespace desktop {

std::vector<std::string> headlessTour() {
    std::vector<std::string> lines = {"launch", "wait 1", "screenshot tour-00-launch.png"};
    int n = 0;
    for (const std::string& screen : registry::screenNames()) {
        char shot[128];
        std::snprintf(shot, sizeof shot, "tour-%02d-%s.png", ++n, screen.c_str());
        lines.insert(lines.end(),
                     {"goto " + screen, "expect screen " + screen, "wait 1", std::string("screenshot ") + shot});
    }
    return lines;
}

}  // namespace desktop
