// The game's application object: the launch sequence and the reaction to
// the app going to the background and coming back.
#pragma once

#include <functional>

#include "engine/scene/Application.h"

namespace engine {
class Scene;
}

class GameApplication : public engine::Application {
public:
    // The two scenes the launch builds, supplied by the screens' library.
    struct LaunchScenes {
        std::function<engine::Scene*()> menu;
        std::function<engine::Scene*(int accountTag, engine::Scene* next)> consent;
    };
    static void setLaunchScenes(LaunchScenes scenes);

    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

// The host reported its surface (width x height pixels). The first time:
// the view, the one application object and the launch. Later (the graphics
// context was lost): graphics recovery only, nothing restarts.
void surfaceCreated(int width, int height);
// How a host makes its view when the first surface arrives.
void setViewMaker(std::function<void(int width, int height)> makeView);
