// The hotspots of an asset tree's pictures, as its manifest gives them, put
// where a node shows its picture: a drawn feature's point or rectangle in
// world space.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "manifest.h"

namespace engine {
class Node;
}

namespace composition {

struct WorldSpot {
    engine::Rect area;  // a point has no size
    bool point = false;
    std::string picture;  // the manifest's path of the picture
    engine::Vec2 centre() const { return {area.midX(), area.midY()}; }
};

class Hotspots {
public:
    // Throws ManifestError for a manifest that cannot be read.
    explicit Hotspots(const std::string& manifestPath);

    // The path of the picture a node shows, as the manifest names it; empty
    // when the node shows no picture of the manifest.
    std::string pictureOf(const engine::Node* node) const;
    // Nothing when the node's picture has no hotspot of that role.
    std::optional<WorldSpot> find(const engine::Node* node, const std::string& role) const;

private:
    const Row* rowOf(const engine::Node* node) const;
    std::vector<Row> rows_;
};

}  // namespace composition
