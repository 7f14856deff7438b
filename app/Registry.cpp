/*
 * Holds two tables, screen factories and pointers to static integers, each built on first use so
 * that registration works during static initialisation. Look-ups give null for an unknown name and
 * add no entry.
 */
#include "app/Registry.h"

namespace registry {
namespace {

std::map<std::string, SceneFactory>& screens() {
    static std::map<std::string, SceneFactory> table;
    return table;
}

std::map<std::string, int*>& staticTable() {
    static std::map<std::string, int*> table;
    return table;
}

}  // namespace

// Registering a name again replaces its factory.
void addScreen(const std::string& className, SceneFactory factory) { screens()[className] = std::move(factory); }

engine::Scene* makeScene(const std::string& className) {
    auto it = screens().find(className);
    return it == screens().end() ? nullptr : it->second();
}

bool hasScreen(const std::string& className) { return screens().count(className) > 0; }

// The names come out in the map's sorted order, not in order of registration.
std::vector<std::string> screenNames() {
    std::vector<std::string> names;
    for (const auto& [name, factory] : screens()) names.push_back(name);
    return names;
}

// Only the address is kept, so the variable must outlive its entry, and readers see its current
// value.
void addStatic(const std::string& fullName, int* variable) { staticTable()[fullName] = variable; }

int* findStatic(const std::string& fullName) {
    auto it = staticTable().find(fullName);
    return it == staticTable().end() ? nullptr : it->second;
}

const std::map<std::string, int*>& statics() { return staticTable(); }

}  // namespace registry
