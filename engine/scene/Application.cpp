/*
 * Keeps the application constructed last reachable, and turns its launch result into 0 or 1.
 */
#include "engine/scene/Application.h"

namespace engine {
namespace {
Application* instance = nullptr;
}

Application::Application() { instance = this; }

Application::~Application() {
    // A newer application may have registered since; its entry must stay.
    if (instance == this) instance = nullptr;
}

Application* Application::getInstance() { return instance; }

int Application::run() { return applicationDidFinishLaunching() ? 0 : 1; }

}  // namespace engine
