// Points and areas on the nodes of a frame, as the holds name them:
// @name, @name ROLE (a hotspot), @name at FX FY, @name drawn.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "Frame.h"
#include "Holds.h"

namespace composition {

struct Place {
    enum class Kind { Node,
                      Hotspot,
                      Offset,
                      Drawn };
    std::string node;
    Kind kind = Kind::Node;
    std::string role;
    engine::Vec2 offset;
    std::string text() const;
};

// Reads a place from words[next], moving next past it; false and why.
bool readPlace(const std::vector<std::string>& words, size_t& next, Place& place, std::string& error);

// Where a place is, or the finding that tells why it cannot be judged.
struct Located {
    engine::Rect area;  // a point has no size
    std::optional<Finding> problem;
    engine::Vec2 centre() const { return {area.midX(), area.midY()}; }
};
// A point place; a hotspot must also stand on what its picture draws.
Located locatePoint(Frame& frame, const Place& place);
// An area place (not Offset); Drawn areas are the node's box, judged by drawnAt.
Located locateArea(Frame& frame, const Place& place);
// The node draws an opaque pixel at (or within 2 points of) the point.
bool drawnAt(Frame& frame, const engine::Node* node, engine::Vec2 point);

// The node, drawn at this moment, or the finding that it is not.
const engine::Node* drawnNode(Frame& frame, const std::string& name, std::optional<Finding>& problem);

std::string describe(engine::Vec2 p);
float distanceTo(const engine::Rect& area, engine::Vec2 p);

}  // namespace composition
