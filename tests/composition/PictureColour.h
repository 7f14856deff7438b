// What a node's picture file shows, read from the file itself rather than
// the frame: its main colour, and how busy it is under a box.
#pragma once

#include <optional>
#include <string>

#include "engine/base/Geometry.h"

namespace engine {
class Node;
}

namespace composition {

struct Hue {
    float degrees = 0;
    bool grey = false;  // too few coloured pixels to have a hue
    std::string name() const;
};

// The most common hue of the picture's opaque, coloured pixels; nothing
// without a picture file.
std::optional<Hue> mainHue(const engine::Node& node);
bool sameHue(const Hue& a, const Hue& b);

// The share of the world box, over the node's picture, that the picture
// draws in a colour other than its most common one there.
std::optional<float> busyShareUnder(const engine::Node& node, const engine::Rect& worldBox);

}  // namespace composition
