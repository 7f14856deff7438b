/*
 * Finds the manifest row behind the picture a node shows and carries that row's hotspots from
 * picture pixels into world space. The link is the texture's source path, so a node that is no
 * sprite, or has no texture, has no row and no hotspots.
 */
#include "Hotspots.h"

#include <algorithm>

#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace composition {
namespace {

// The match must start at a folder border: "art/cup.png" fits "res/art/cup.png" but not
// "res/smart/cup.png".
bool endsWithPath(const std::string& full, const std::string& path) {
    if (path.empty() || full.size() < path.size()) return false;
    if (full.compare(full.size() - path.size(), path.size(), path) != 0) return false;
    return full.size() == path.size() || full[full.size() - path.size() - 1] == '/';
}

}  // namespace

Hotspots::Hotspots(const std::string& manifestPath) : rows_(readManifest(manifestPath)) {}

const Row* Hotspots::rowOf(const Node* node) const {
    const auto* sprite = dynamic_cast<const Sprite*>(node);
    const Texture* texture = sprite ? sprite->getTexture() : nullptr;
    if (!texture) return nullptr;
    for (const Row& row : rows_) {
        // Rows of a sheet are matched by their texture file, the others by their own path; the
        // first match wins.
        const std::string& file = row.family == Family::Sheet ? row.texture : row.path;
        if (endsWithPath(texture->sourcePath(), file)) return &row;
    }
    return nullptr;
}

std::string Hotspots::pictureOf(const Node* node) const {
    const Row* row = rowOf(node);
    return row ? row->path : std::string();
}

std::optional<WorldSpot> Hotspots::find(const Node* node, const std::string& role) const {
    // A row is found only for a sprite, which the static_cast below relies on.
    const Row* row = rowOf(node);
    if (!row) return std::nullopt;
    const std::optional<Hotspot> spot = hotspot(*row, role);
    if (!spot) return std::nullopt;
    // Picture pixels (origin top left, y down) into the node's space; a flip
    // mirrors the picture inside the same box.
    const auto* sprite = static_cast<const Sprite*>(node);
    const Size size = node->getContentSize();
    // A picture 100 pixels wide shown 50 points wide has a scale of 0.5: x 20 lands at 10, or at
    // 40 when flipped.
    const float sx = size.width / static_cast<float>(row->width), sy = size.height / static_cast<float>(row->height);
    auto toNode = [&](float x, float y) {
        const float nx = sprite->isFlippedX() ? size.width - x * sx : x * sx;
        const float ny = sprite->isFlippedY() ? y * sy : size.height - y * sy;
        return Vec2(nx, ny);
    };
    // Flips and the turned y axis can swap the corners, so the box is rebuilt from their minimum
    // and distance.
    const Vec2 a = toNode(spot->x, spot->y), b = toNode(spot->x + spot->w, spot->y + spot->h);
    const Rect local(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
    return WorldSpot{node->nodeToWorldTransform().apply(local), spot->isPoint(), row->path};
}

}  // namespace composition
