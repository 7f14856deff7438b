// The running scene at a moment of play, composed on demand as the player
// sees it, each picture composed once until the game moves on.
#pragma once

#include <map>
#include <string>

#include "Hotspots.h"
#include "engine/scene/Composition.h"
#include "hosts/scenario/ScenarioSession.h"

namespace composition {

class Frame {
public:
    Frame(scenario::Session& session, const Hotspots& hotspots);

    engine::Node* root() const;
    // Null when the running scene has no such node.
    engine::Node* node(const std::string& name) const;
    const Hotspots& hotspots() const { return hotspots_; }

    // The whole frame; what one node's subtree draws; what is drawn over it.
    const engine::Image& whole();
    const engine::Image& alone(const engine::Node* node);
    const engine::Image& above(const engine::Node* node);
    // The whole frame as it would look without the node, composed anew.
    engine::Image without(engine::Node* node);

    // The game runs one frame on; every composition is made anew.
    void advance();
    double gameTime() const { return session_.gameTime(); }

private:
    const engine::Image& cached(std::map<const engine::Node*, engine::Image>& cache, const engine::Node* node,
                                bool onlyAbove);

    scenario::Session& session_;
    const Hotspots& hotspots_;
    engine::Composer composer_;
    std::map<const engine::Node*, engine::Image> alone_, above_, whole_;
};

}  // namespace composition
