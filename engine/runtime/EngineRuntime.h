// Brings the engine's singletons up and down: the log output, the asset and
// writable folders, the action manager on the scheduler, the view and the
// audio back end. Hosts (the window program, the headless runner, the
// native entry points, tests) all start the engine through here.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class ActionManager;
class AudioEngine;
class GLView;

struct EngineSetup {
    std::vector<std::string> assetPaths;
    // Empty: a fresh folder under the system's temporary directory.
    std::string writablePath;
};

class EngineRuntime {
public:
    static void start(const EngineSetup& setup);
    // Drops the running scene, every action, texture and sprite frame, and the view.
    static void stop();
    static bool isStarted();
    static ActionManager& actions();
    // The view the director draws into; the runtime keeps it alive.
    static void setView(std::unique_ptr<GLView> view);
    static GLView* view();
};

// A fresh, empty folder under the temporary directory, ending in '/'.
std::string makeTemporaryDirectory(const std::string& prefix);

}  // namespace engine
