/*
 * Judges colours from the picture files behind sprites, decoding the file anew on each call. One
 * part sorts the coloured pixels into hue bins to name a picture's main hue and compare two of
 * them; the other measures how much of a box differs from its commonest colour. Both skip pixels
 * with an alpha of 128 or less.
 */
#include "PictureColour.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>

#include "engine/render/Texture.h"
#include "engine/scene/Sprite.h"
#include "engine/storage/ImageFile.h"

using namespace engine;

namespace composition {
namespace {

constexpr int kBins = 36;                // of 10 degrees
constexpr float kColouredShare = 0.15f;  // of the opaque pixels, to have a hue
constexpr float kSameWithin = 30;        // degrees
constexpr int kOtherColour = 60;         // in some channel

std::optional<Image> pictureOf(const Node& node) {
    const auto* sprite = dynamic_cast<const Sprite*>(&node);
    const Texture* texture = sprite ? sprite->getTexture() : nullptr;
    if (!texture || texture->sourcePath().empty()) return std::nullopt;
    return decodeImageFile(texture->sourcePath());
}

// Hue in degrees of a pixel saturated and bright enough to have one.
std::optional<float> hueOf(const uint8_t* p) {
    const float r = p[0] / 255.0f, g = p[1] / 255.0f, b = p[2] / 255.0f;
    const float hi = std::max({r, g, b}), lo = std::min({r, g, b}), range = hi - lo;
    // Too dark or too pale to have a hue; this also keeps the range above zero for the division
    // below.
    if (hi < 0.25f || range < 0.3f * hi) return std::nullopt;
    float h = hi == r ? (g - b) / range : hi == g ? 2 + (b - r) / range
                                                  : 4 + (r - g) / range;
    // Each step is a sixth of the circle: red 1, green 0.5, blue 0 gives 30 degrees. Hues between
    // purple and red come out negative and are turned once round.
    h *= 60;
    return h < 0 ? h + 360 : h;
}

}  // namespace

std::string Hue::name() const {
    if (grey) return "grey";
    static const std::array<const char*, 7> names = {"red", "orange", "yellow", "green", "cyan", "blue", "purple"};
    static const std::array<float, 7> upTo = {15, 45, 70, 165, 200, 255, 330};
    for (size_t i = 0; i < names.size(); ++i)
        if (degrees < upTo[i]) return names[i];
    // Red lies at both ends of the circle, so 330 and above ends here.
    return "red";
}

std::optional<Hue> mainHue(const Node& node) {
    const std::optional<Image> picture = pictureOf(node);
    if (!picture) return std::nullopt;
    std::array<int, kBins> bins{};
    int opaque = 0, coloured = 0;
    for (size_t i = 0; i + 3 < picture->rgba.size(); i += 4) {
        if (picture->rgba[i + 3] <= 128) continue;
        ++opaque;
        if (const std::optional<float> h = hueOf(&picture->rgba[i])) {
            // The remainder keeps a hue of 360 within the array, in the first bin.
            ++bins[static_cast<size_t>(*h / 10) % kBins];
            ++coloured;
        }
    }
    // With 100 opaque pixels and only 10 coloured, the picture counts as grey.
    if (static_cast<float>(coloured) < kColouredShare * static_cast<float>(opaque)) return Hue{0, true};
    const auto top = std::max_element(bins.begin(), bins.end());
    // The middle of the fullest bin, so bin 3 gives 35 degrees.
    return Hue{static_cast<float>(top - bins.begin()) * 10 + 5, false};
}

bool sameHue(const Hue& a, const Hue& b) {
    if (a.grey || b.grey) return a.grey == b.grey;
    // Hues meet at 360: 350 and 10 differ by 340 one way but 20 the other, and count as the same.
    const float d = std::fabs(a.degrees - b.degrees);
    return std::min(d, 360 - d) <= kSameWithin;
}

std::optional<float> busyShareUnder(const Node& node, const Rect& worldBox) {
    const std::optional<Image> picture = pictureOf(node);
    if (!picture) return std::nullopt;
    // The box in the picture's pixels (rows top down); the node shows the picture over its content size.
    const Rect local = node.worldToNodeTransform().apply(worldBox);
    const Size size = node.getContentSize();
    const float sx = static_cast<float>(picture->width) / size.width, sy = static_cast<float>(picture->height) / size.height;
    const int x0 = std::max(0, static_cast<int>(local.minX() * sx)), x1 = std::min(picture->width, static_cast<int>(local.maxX() * sx));
    // Node y grows upwards and picture rows downwards. With a height of 100 shown from 200 rows, y
    // 20 to 40 becomes rows 120 to 160.
    const int y0 = std::max(0, static_cast<int>((size.height - local.maxY()) * sy));
    const int y1 = std::min(picture->height, static_cast<int>((size.height - local.minY()) * sy));
    // A box that misses the picture has nothing busy under it.
    if (x1 <= x0 || y1 <= y0) return 0.0f;
    auto at = [&](int x, int y) { return &picture->rgba[(static_cast<size_t>(y) * static_cast<size_t>(picture->width) + static_cast<size_t>(x)) * 4]; };
    // Coarse steps let near shades count as one colour.
    std::map<uint32_t, int> colours;  // of opaque pixels, in steps of 32
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (const uint8_t* p = at(x, y); p[3] > 128) ++colours[(p[0] / 32u) << 16 | (p[1] / 32u) << 8 | p[2] / 32u];
    if (colours.empty()) return 0.0f;
    const uint32_t common = std::max_element(colours.begin(), colours.end(), [](auto& a, auto& b) { return a.second < b.second; })->first;
    // The middle of the commonest step stands for it: step 6 gives 208.
    const int base[3] = {static_cast<int>(common >> 16) * 32 + 16, static_cast<int>(common >> 8 & 0xff) * 32 + 16, static_cast<int>(common & 0xff) * 32 + 16};
    int busy = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint8_t* p = at(x, y);
            if (p[3] <= 128) continue;
            for (int c = 0; c < 3; ++c)
                if (std::abs(p[c] - base[c]) > kOtherColour) {
                    ++busy;
                    break;
                }
        }
    // The share is of the whole clipped box, so transparent pixels count as not busy.
    return static_cast<float>(busy) / static_cast<float>((x1 - x0) * (y1 - y0));
}

}  // namespace composition
