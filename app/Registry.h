// Screens by class name and the game-wide statics by full name, so that the
// flow tables, the scenario runner and state dumps can reach them without
// including every screen.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace registry {

using SceneFactory = std::function<engine::Scene*()>;

void addScreen(const std::string& className, SceneFactory factory);
// A fresh scene of that screen; null for an unknown name.
engine::Scene* makeScene(const std::string& className);
bool hasScreen(const std::string& className);
std::vector<std::string> screenNames();

// An int static such as "Selection::charSelected".
void addStatic(const std::string& fullName, int* variable);
int* findStatic(const std::string& fullName);
const std::map<std::string, int*>& statics();

}  // namespace registry
