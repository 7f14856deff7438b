/*
 * Turns the words of a hold into a Place, and a Place into a world rectangle or a Finding.
 * readPlace fills the Place and leaves the index on the first word it did not use, so the caller
 * can read on from there. locatePoint and locateArea then look the node up in the frame. Both send
 * hotspots through hotspotOf, which also tests the picture's opaque pixels. Failures come back as
 * data in Located::problem, so test that before using the area.
 */
#include "Places.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/render/ImageRegion.h"
#include "engine/scene/Node.h"

using namespace engine;

namespace composition {
namespace {

const std::vector<std::string> kRoles = {"tip", "nozzle", "needle", "mask", "mouth", "soles", "liquid", "eyes"};

// Accepts a text only when strtof uses all of it: "0.5" passes, "0.5x" stops early and fails. An
// empty text would also end where it starts, hence the separate test. out is written even on
// failure.
bool number(const std::string& text, float& out) {
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    return !text.empty() && end == text.c_str() + text.size();
}

// A rectangle hotspot counts as drawn when a fifth of it is.
constexpr float kDrawnShare = 0.2f;

}  // namespace

std::string Place::text() const {
    switch (kind) {
        case Kind::Node:
            return node;
        case Kind::Hotspot:
            return role + " of " + node;
        case Kind::Offset:
            return node + " at " + describe(offset);
        case Kind::Drawn:
            return "what " + node + " draws";
    }
    return node;
}

// The size test comes before the [0], so a lone "@" or an empty word is refused without reading
// past its end. A word that is neither a role, "drawn" nor "at" is left for the caller, and the
// place stays a plain node.
bool readPlace(const std::vector<std::string>& w, size_t& next, Place& place, std::string& error) {
    if (next >= w.size() || w[next].size() < 2 || w[next][0] != '@') return error = "expected @name", false;
    place = Place{};
    place.node = w[next++].substr(1);
    if (next >= w.size()) return true;
    if (std::find(kRoles.begin(), kRoles.end(), w[next]) != kRoles.end()) {
        place.kind = Place::Kind::Hotspot;
        place.role = w[next++];
    } else if (w[next] == "drawn") {
        place.kind = Place::Kind::Drawn;
        ++next;
    } else if (w[next] == "at") {
        // The bounds test must come first, as it guards both reads. With "at" at index 1, four
        // words are enough (1 + 2 < 4) and three are not. On failure next still stands on "at".
        if (next + 2 >= w.size() || !number(w[next + 1], place.offset.x) || !number(w[next + 2], place.offset.y))
            return error = "@name at needs FX FY", false;
        place.kind = Place::Kind::Offset;
        next += 3;
    }
    return true;
}

std::string describe(Vec2 p) {
    char text[48];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)", p.x, p.y);
    return text;
}

// Zero inside the box or on its edge. Outside, at most one difference per axis is positive: for x
// from 10 to 20 and a point at 25, max(-15, 0, 5) gives 5. Gaps of 3 and 4 make a distance of 5.
float distanceTo(const Rect& r, Vec2 p) {
    const float dx = std::max({r.minX() - p.x, 0.0f, p.x - r.maxX()});
    const float dy = std::max({r.minY() - p.y, 0.0f, p.y - r.maxY()});
    return std::hypot(dx, dy);
}

const Node* drawnNode(Frame& frame, const std::string& name, std::optional<Finding>& problem) {
    const Node* node = frame.node(name);
    if (!node)
        problem = Finding{"table", name, "no node of that name in the running scene"};
    else if (!isDrawn(node))
        problem = Finding{"table", name, "not drawn at this moment"};
    // The result hangs on problem, not on node, so problem must be empty on entry: an older
    // finding would turn a drawn node into null.
    return problem ? nullptr : node;
}

bool drawnAt(Frame& frame, const Node* node, Vec2 p) {
    const Image& alone = frame.alone(node);
    return countOpaque(alone, pixelsOf(alone, Rect(p.x - 2, p.y - 2, 4, 4))) > 0;
}

namespace {

Located hotspotOf(Frame& frame, const Node* node, const Place& place) {
    const std::optional<WorldSpot> spot = frame.hotspots().find(node, place.role);
    if (!spot) {
        const std::string picture = frame.hotspots().pictureOf(node);
        return {{}, Finding{"missing hotspot", place.node, "the manifest gives no hotspot." + place.role + " for " + (picture.empty() ? std::string("its picture") : "\"" + picture + "\"")}};
    }
    const Image& alone = frame.alone(node);
    const PixelRect pixels = pixelsOf(alone, spot->area);
    // A point needs one opaque pixel near it, a rectangle a fifth of its pixels: 10 of 50. The max
    // keeps an area of no pixels from passing, since 0 >= 0 would hold but 0 >= 0.2 does not.
    const bool drawn = spot->point ? drawnAt(frame, node, spot->centre())
                                   : static_cast<float>(countOpaque(alone, pixels)) >=
                                         kDrawnShare * static_cast<float>(std::max(1, pixelCount(pixels)));
    if (!drawn)
        return {spot->area, Finding{"lying hotspot", place.node,
                                    "hotspot." + place.role + " of \"" + spot->picture + "\" at " +
                                        describe(spot->centre()) + " stands on nothing the picture draws"}};
    return {spot->area, std::nullopt};
}

}  // namespace

Located locatePoint(Frame& frame, const Place& place) {
    std::optional<Finding> problem;
    const Node* node = drawnNode(frame, place.node, problem);
    if (!node) return {{}, problem};
    switch (place.kind) {
        case Place::Kind::Hotspot:
            return hotspotOf(frame, node, place);
        case Place::Kind::Offset: {
            const Size size = node->getContentSize();
            // The offset is in fractions of the unscaled content size, added to the position in
            // the parent's space. Position (50, 80), size 200 x 100 and offset (0.5, -0.2) give
            // (150, 60). The node's own scale and rotation play no part; its parent's do.
            const Vec2 inParent = node->getPosition() + Vec2(place.offset.x * size.width, place.offset.y * size.height);
            const Vec2 world = node->getParent() ? node->getParent()->convertToWorldSpace(inParent) : inParent;
            return {Rect(world.x, world.y, 0, 0), std::nullopt};
        }
        case Place::Kind::Node:
        case Place::Kind::Drawn: {
            const Vec2 world = node->convertToWorldSpace(node->getAnchorPointInPoints());
            return {Rect(world.x, world.y, 0, 0), std::nullopt};
        }
    }
    return {};
}

Located locateArea(Frame& frame, const Place& place) {
    const Node* node = frame.node(place.node);
    if (!node) return {{}, Finding{"table", place.node, "no node of that name in the running scene"}};
    if (place.kind == Place::Kind::Hotspot) {
        // Only a hotspot needs the node to be drawn, because it is judged by pixels; the other
        // kinds take the box below even from a hidden node.
        std::optional<Finding> problem;
        if (!drawnNode(frame, place.node, problem)) return {{}, problem};
        return hotspotOf(frame, node, place);
    }
    // A box is where a rule looks, drawn or not.
    return {node->getWorldBoundingBox(), std::nullopt};
}

}  // namespace composition
