/*
 * Looks up the game's state by name and turns it into JSON. The flag functions and describeGame
 * draw on the same three sources, asked afresh on each call: the fields the running screen
 * describes, the registry's statics and the stored consent. describeGame adds the director's clock
 * and frame count, and hands the running scene to describeNode, which calls itself for the
 * children.
 */
#include "GameState.h"

#include "Numbers.h"
#include "app/HeadlessGame.h"
#include "app/Registry.h"
#include "app/ScreenLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/UserDefault.h"

using json = nlohmann::ordered_json;

namespace scenario {
namespace {

constexpr const char* kConsentKey = "UserConsent";

// Without a running screen the list is empty, so callers need no check of their own.
StateFields screenFields(const HeadlessGame& game) {
    StateFields fields;
    if (const ScreenLayer* screen = game.screen()) screen->describeState(fields);
    return fields;
}

// Restores the field's own type, so that a flag is dumped as true or false and a counter as a
// whole number.
json fieldValue(const StateField& field) {
    switch (field.kind) {
        case StateField::Kind::Bool:
            return field.value != 0;
        case StateField::Kind::Int:
            return static_cast<long long>(field.value);
        case StateField::Kind::Float:
            return field.value;
    }
    return field.value;
}

bool storedConsent() { return engine::UserDefault::getInstance().getBoolForKey(kConsentKey, false); }

// Floats as their shortest decimal (0.8, not 0.800000011920929).
double decimal(float value) {
    // Goes through text: a float 0.8 becomes "0.8", which reads back as the double nearest to 0.8
    // and is printed as such.
    double out = value;
    parseNumber(floatText(value), out);
    return out;
}

json pair(float a, float b) { return json::array({decimal(a), decimal(b)}); }

}  // namespace

// The first source that has the name wins, so a screen's field hides a static of the same name. An
// empty result means an unknown name, which a plain 0 could not be told from.
std::optional<double> findFlag(const HeadlessGame& game, const std::string& name) {
    for (const StateField& field : screenFields(game))
        if (field.name == name) return field.value;
    if (const int* value = registry::findStatic(name)) return *value;
    if (name == kConsentKey) return storedConsent() ? 1.0 : 0.0;
    return std::nullopt;
}

// Must cover the same three sources as findFlag, or a failure message would leave out names that
// work.
std::string knownFlags(const HeadlessGame& game) {
    std::string names;
    auto add = [&](const std::string& name) { names += (names.empty() ? "" : ", ") + name; };
    for (const StateField& field : screenFields(game)) add(field.name);
    for (const auto& [name, variable] : registry::statics()) add(name);
    add(kConsentKey);
    return names;
}

json describeNode(const engine::Node& node) {
    const engine::Rect box = node.getWorldBoundingBox();
    json out = {
        {"name", node.getName()},
        {"kind", node.kind()},
        {"position", pair(node.getPositionX(), node.getPositionY())},
        {"anchor", pair(node.getAnchorPoint().x, node.getAnchorPoint().y)},
        {"scaleX", decimal(node.getScaleX())},
        {"scaleY", decimal(node.getScaleY())},
        {"rotation", decimal(node.getRotation())},
        {"opacity", node.getOpacity()},
        {"visible", node.isVisible()},
        {"tag", node.getTag()},
        {"zOrder", node.getLocalZOrder()},
        {"contentSize", pair(node.getContentSize().width, node.getContentSize().height)},
        {"worldBox",
         {{"x", decimal(box.origin.x)},
          {"y", decimal(box.origin.y)},
          {"width", decimal(box.size.width)},
          {"height", decimal(box.size.height)}}},
    };
    // The flip keys are present just for sprites, so a reader of the dump must not expect them on
    // other nodes.
    if (const auto* sprite = dynamic_cast<const engine::Sprite*>(&node)) {
        out["flipX"] = sprite->isFlippedX();
        out["flipY"] = sprite->isFlippedY();
    }
    json children = json::array();
    for (const engine::Node* child : node.getChildren()) children.push_back(describeNode(*child));
    out["children"] = std::move(children);
    return out;
}

json describeGame(const HeadlessGame& game) {
    engine::Director* director = engine::Director::getInstance();
    json flags = json::object();
    for (const StateField& field : screenFields(game)) flags[field.name] = fieldValue(field);
    json statics = json::object();
    for (const auto& [name, variable] : registry::statics()) statics[name] = *variable;
    // Between scenes this may be null; the dump then has "scene": null rather than no such key.
    const engine::Scene* scene = director->getRunningScene();
    return {
        {"time", director->getTotalTime()},
        {"frames", director->getTotalFrames()},
        {"screen", game.screenName()},
        {"ended", director->isEnded()},
        {"flags", std::move(flags)},
        {"statics", std::move(statics)},
        {"stored", {{kConsentKey, storedConsent()}}},
        {"scene", scene ? describeNode(*scene) : json(nullptr)},
    };
}

}  // namespace scenario
