// The game's application object: the engine calls its three lifecycle
// operations. Creating one registers it as the instance.
#pragma once

namespace engine {

class Application {
public:
    Application();
    virtual ~Application();
    static Application* getInstance();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;

    // The application loop's start: runs the launch operation once. Frames are
    // then driven by the host, one Director::mainLoop() each.
    int run();
};

}  // namespace engine
