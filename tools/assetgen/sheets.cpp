// Sprite sheets: every frame drawn on its own, trimmed to what it shows, shelf-packed into one
// texture, and described in the packers' property-list format 2.
#include <algorithm>
#include <cmath>

#include "art.h"
#include "hints.h"
#include "output.h"
#include "plist.h"
#include "products.h"

namespace {

constexpr int kPad = 2;

const Rgba kWoundLip = hex(0xe56b7a);
const Rgba kWoundDeep = hex(0x9e1f33);

// The cut opening. On a skin patch (laid over the wound pictures) the slit is a hole that
// widens frame by frame, the first frame still whole; otherwise a red lens that widens.
void openingFrame(Art& a, int index, int count) {
    Frame f = fillFrame(a, a.line() * 2);
    const float t = count > 1 ? static_cast<float>(index) / static_cast<float>(count - 1) : 1.0f;
    const bool patch = a.says({"skin", "transparent inside"});
    const float maxGap = std::min(a.h * 0.9f, hintNumber(a.row, "opening to about").value_or(a.h * 0.7f));
    const float gap = patch ? (index == 0 ? 0.0f : std::max(2.0f, maxGap * static_cast<float>(index - 1) / static_cast<float>(std::max(1, count - 2))))
                            : std::max(2.0f, f.lv() * (0.04f + 0.96f * t));
    const float w = a.w * (patch ? 0.85f : 1.0f) - a.line() * 4;
    const Pt mid{a.w / 2, (patch ? hintAboveMiddle(a.row).value_or(0.5f) : 0.5f) * a.h};
    if (patch) {
        // Skin fading out at its edges, so it melts into the belly under it.
        const float feather = std::min(a.w, a.h) * 0.2f;
        a.c.fill(roundRect({a.w / 2, a.h / 2}, a.w / 2, a.h / 2, 0), [&](Pt p) {
            const float edge = std::min({p.x, a.w - p.x, p.y, a.h - p.y});
            return withAlpha(kSkin, std::clamp(edge / feather, 0.0f, 1.0f));
        });
        if (index == 0) return;
    }
    // Two arcs through the cut's ends, their sagitta the gap.
    const float r = (w * w / 4 + gap * gap / 4) / gap;
    Shape lens = intersect(circle({mid.x, mid.y - gap / 2 + r}, r), circle({mid.x, mid.y + gap / 2 - r}, r));
    a.c.fill(grown(lens, a.line() * 1.2f), kWoundLip);
    if (patch) return a.c.erase(lens);
    a.c.fill(lens, radial(mid, std::max(w, gap) * 0.5f, kWoundDeep, darker(kWoundDeep, 0.35f)));
    if (t > 0.3f) a.c.fill(f.ellipse(0.45f, 0.5f - 0.18f * t, 0.12f, 0.08f * t), hex(0xff9aa8, 0.6f));
}

// A closed cut with `count` of `total` cross-stitches over it, added from the top (or the
// left) down the cut's length.
void stitchFrame(Art& a, int count, int total) {
    const bool upright = a.h > a.w;
    // Upright pictures swap the axes: u runs down the cut.
    const Frame f = upright ? Frame{{a.w - a.line() * 2, a.line() * 2}, {0, a.h - a.line() * 4}, {-(a.w - a.line() * 4), 0}}
                            : fillFrame(a, a.line() * 2);
    a.c.fill(f.line({{0.02f, 0.5f}, {0.5f, 0.47f}, {0.98f, 0.5f}}, 0.02f), kWoundLip);
    const Rgba thread = a.colourOr(hex(0x2c3e9e));
    for (int i = 0; i < count; ++i) {
        const float u = 0.06f + 0.88f * (static_cast<float>(i) + 0.5f) / static_cast<float>(total), d = 0.3f / static_cast<float>(total), r = std::max(1.5f, std::min(a.w, a.h) * 0.04f);
        a.c.fill(capsule(f.at(u - d, 0.25f), f.at(u + d, 0.75f), r), thread);
        a.c.fill(capsule(f.at(u + d, 0.25f), f.at(u - d, 0.75f), r), thread);
    }
}

// Any other loop: the row's colour as a star that turns and pulses once over the frames.
void cycleFrame(Art& a, float phase) {
    const float r = std::min(a.w, a.h) * 0.5f - a.line() * 2;
    const float k = 0.8f + 0.2f * std::sin(phase * 6.2831853f);
    toon(a, star({a.w / 2, a.h / 2}, r * k, r * k * 0.5f, 5, -90 + phase * 72), a.colourOr(hex(0xffc83d)));
}

Canvas drawFrame(const Row& row, int index, int count) {
    Canvas c(row.width, row.height);
    Art a(c, row);
    if (row.anim == "shrink") {
        const std::string food = foodIn(a);
        drawFood(a, foodFrame(a, food), food, static_cast<float>(index) / static_cast<float>(count), row.colour);
    } else if (row.anim == "open")
        openingFrame(a, index, count);
    else if (row.anim == "stitch")
        stitchFrame(a, index + 1, count);
    else
        cycleFrame(a, static_cast<float>(index) / static_cast<float>(count));
    return c;
}

struct Trimmed {
    int x = 0, y = 0, w = 1, h = 1;  // the part that shows, in the frame's own space
    int atX = 0, atY = 0;            // its place in the texture
};

Trimmed trim(const Canvas& c) {
    int x0 = c.width(), y0 = c.height(), x1 = -1, y1 = -1;
    for (int y = 0; y < c.height(); ++y)
        for (int x = 0; x < c.width(); ++x)
            if (c.pixel(x, y).a >= 0.5f / 255) x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    if (x1 < 0) return {};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// Shelves, tallest first, in a width near the square root of the area; returns the texture size.
std::pair<int, int> pack(std::vector<Trimmed>& parts) {
    long area = 0;
    int widest = 0;
    for (const auto& p : parts) area += static_cast<long>(p.w + kPad) * (p.h + kPad), widest = std::max(widest, p.w);
    const int limit = std::max(widest + 2 * kPad, static_cast<int>(std::sqrt(static_cast<double>(area)) * 1.2));
    std::vector<std::size_t> order(parts.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](auto a, auto b) { return parts[a].h > parts[b].h; });
    int x = kPad, y = kPad, shelf = 0, width = 0;
    for (auto i : order) {
        Trimmed& p = parts[i];
        if (x + p.w + kPad > limit && x > kPad) x = kPad, y += shelf + kPad, shelf = 0;
        p.atX = x, p.atY = y;
        x += p.w + kPad;
        shelf = std::max(shelf, p.h);
        width = std::max(width, x);
    }
    return {width, y + shelf + kPad};
}

}  // namespace

std::vector<Product> makeSheet(const Row& row) {
    const std::vector<std::string> names = frameNames(row);
    const int count = static_cast<int>(names.size());
    std::vector<Canvas> frames;
    std::vector<Trimmed> parts;
    for (int i = 0; i < count; ++i) {
        frames.push_back(drawFrame(row, i, count));
        parts.push_back(trim(frames.back()));
    }
    auto [texW, texH] = pack(parts);
    Canvas texture(texW, texH);
    PlistDict frameDicts;
    for (int i = 0; i < count; ++i) {
        const Trimmed& p = parts[i];
        Canvas piece(p.w, p.h);
        piece.draw(frames[i], -p.x, -p.y);
        texture.draw(piece, p.atX, p.atY);
        // The offset is from the frame's centre to the centre of what shows, y up.
        const double offX = p.x + p.w / 2.0 - row.width / 2.0, offY = row.height / 2.0 - (p.y + p.h / 2.0);
        frameDicts.dict(names[i], PlistDict()
                                      .text("frame", rectText(p.atX, p.atY, p.w, p.h))
                                      .text("offset", pointText(offX, offY))
                                      .boolean("rotated", false)
                                      .text("sourceColorRect", rectText(p.x, p.y, p.w, p.h))
                                      .text("sourceSize", pointText(row.width, row.height)));
    }
    const std::string textureName = row.texture.substr(row.path.rfind('/') + 1);
    PlistDict root;
    root.dict("frames", std::move(frameDicts));
    root.dict("metadata", PlistDict()
                              .integer("format", 2)
                              .text("pixelFormat", "RGBA8888")
                              .boolean("premultiplyAlpha", false)
                              .text("realTextureFileName", textureName)
                              .text("size", pointText(texW, texH))
                              .text("textureFileName", textureName));
    return {pictureFile(row.texture, texture), Product{row.path, writePlist(root), std::nullopt}};
}
