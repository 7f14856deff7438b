// What every screen shares: the window size read at build time, the layout
// builder that reads like a screen's layout table, touch points in design
// space, box tests, the sparkle burst, and a description of its state for
// dumps.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

namespace engine {
class MenuItemImage;
class ParticleSystem;
class Ref;
}  // namespace engine

// Flags, counters and statics by name, for state dumps and scenario checks.
struct StateField {
    std::string name;
    double value;
    enum class Kind { Bool,
                      Int,
                      Float } kind;
};
using StateFields = std::vector<StateField>;

void addFlag(StateFields& out, const std::string& name, bool value);
void addCounter(StateFields& out, const std::string& name, int value);
void addNumber(StateFields& out, const std::string& name, double value);

// One row of a layout table. Positions are fractions of the window size
// (or design points with inPoints), in the parent's own space.
struct SpriteRow {
    engine::Sprite** member = nullptr;  // where the screen keeps it (may be null)
    const char* name = nullptr;         // the member's name, or the role
    const char* file = nullptr;         // null: a sprite without picture
    const char* frame = nullptr;        // a sprite frame from the cache instead of a file
    engine::Vec2 at{};
    bool inPoints = false;
    engine::Sprite** parent = nullptr;  // null: the screen layer itself
    int z = 0;
    std::optional<int> tag{};
    engine::Vec2 anchor{0.5f, 0.5f};
    bool flipX = false, flipY = false;
    uint8_t opacity = 255;
    bool visible = true;
    float scaleX = 1, scaleY = 1;
    float rotation = 0;
};

class ScreenLayer : public engine::Layer {
public:
    // The class name, as scenarios and dumps call the screen.
    virtual const char* screenName() const = 0;
    virtual void describeState(StateFields&) const {}

    // The particle files the screens' sparkles are built from: those of the
    // family's rooms and those of the clinic; and the dress-up's stars.
    static constexpr const char* kRoomSparkles = "particles/rainbow magicals.plist";
    static constexpr const char* kClinicSparkles = "checkup scene/rainbow magicals.plist";
    static constexpr const char* kClothStars = "cloth_stars.plist";

protected:
    // The base layer's initialisation, then the window size.
    bool init() override;

    engine::Sprite* build(const SpriteRow& row);
    void build(std::initializer_list<SpriteRow> rows);
    // An image button of one picture for every state, named and placed in its menu's space.
    static engine::MenuItemImage* button(const char* name, const char* file, engine::Vec2 at,
                                         std::function<void(engine::Ref* sender)> onRelease);
    engine::Vec2 w(float fx, float fy) const { return {fx * windowSize.width, fy * windowSize.height}; }

    // The first touch of the set, converted from view pixels to design points.
    static engine::Vec2 touchPoint(const std::vector<engine::Touch*>& touches);
    // p (in the node's parent's space) lies in the node's box.
    static bool hits(const engine::Node* node, engine::Vec2 p);
    // p in design space converted into parent's space first.
    static bool hitsIn(const engine::Node* parent, const engine::Node* node, engine::Vec2 designPoint);

    // The sparkle burst: at the window's centre, stopped until reset. Without a
    // duration the particle file's own applies. The file is kept (KeptParticleFiles.h).
    engine::ParticleSystem* makeSparkles(const char* file, float scale, float life, std::optional<float> duration, int z);

    engine::Size windowSize;
};

// The running scene's screen layer (its first ScreenLayer child), or null.
ScreenLayer* runningScreen();
