// Full-screen backdrops: a simple room or landscape per place, the wall in the row's colour.
#include <cmath>

#include "art.h"
#include "hints.h"
#include "text.h"

namespace {

// Five of these places, skin, door, sheet, photo and outdoor, have their own painter in
// paintScene. The others go to room, which compares the names again, so a renamed place must
// change there too.
const Choice kPlaces[] = {
    {"skin", {"thorn", "germ", "skin", "micro", "inside"}}, {"door", {"door"}}, {"sheet", {"bed sheet", "sheet"}}, {"photo", {"picture frame", "photo"}}, {"theatre", {"surgery", "operat", "theatre", "theater", "bodycut", "stitch"}}, {"outdoor", {"sunny", "sky", "garden", "park", "outside", "bay"}}, {"nursery", {"baby", "nursery", "swaddl", "newborn"}}, {"wardrobe", {"dressing", "dress", "wardrobe", "closet"}}, {"clinic", {"checkup", "check-up", "clinic", "ultra", "exam"}}, {"dining", {"kitchen", "mommycare", "food", "dining", "feed", "eat", "weigh"}}};

void wall(Art& a, const Frame& f, Rgba c, float floorV, Rgba floor) {
    a.c.fill(f.rect(0, 0, 1, floorV), linear(f.at(0, 0), lighter(c, 0.25f), f.at(0, floorV), c));
    a.c.fill(f.rect(0, floorV, 1, 1), linear(f.at(0, floorV), floor, f.at(0, 1), darker(floor, 0.2f)));
    // The skirting strip straddles the seam between wall and floor, so it must be painted after
    // both.
    a.c.fill(f.rect(0, floorV - 0.008f, 1, floorV + 0.004f), darker(c, 0.3f));
}

// Sizes are fractions of the whole scene, not of the window, so the frame keeps its thickness
// whatever the window's size.
void window(Art& a, const Frame& f, float u0, float v0, float u1, float v1, bool curtains) {
    toon(a, f.rect(u0, v0, u1, v1, 0.02f), kWhite);
    Shape glass = f.rect(u0 + 0.02f, v0 + 0.015f, u1 - 0.02f, v1 - 0.015f, 0.01f);
    a.c.fill(glass, linear(f.at(0, v0), hex(0x8fd3ff), f.at(0, v1), hex(0xd9f1ff)));
    a.c.fill(intersect(glass, f.ellipse(u0 + (u1 - u0) * 0.3f, v0 + (v1 - v0) * 0.35f, 0.06f, 0.02f)), withAlpha(kWhite, 0.9f));
    a.c.fill(f.rect((u0 + u1) / 2 - 0.006f, v0, (u0 + u1) / 2 + 0.006f, v1), kWhite);
    if (!curtains) return;
    // The left curtain starts 0.03 outside the window and the right one ends 0.03 outside it. Both
    // are 0.09 wide at the top and taper to 0.05.
    for (float side : {u0 - 0.03f, u1 - 0.06f})
        toon(a, f.poly({{side, v0 - 0.02f}, {side + 0.09f, v0 - 0.02f}, {side + 0.06f, v1 + 0.03f}, {side + 0.01f, v1 + 0.03f}}),
             hex(0xf48fb1));
}

void tiles(Art& a, const Frame& f, float v0, float v1, int across, Rgba c) {
    // Rows are worked out in pixels so that the tiles come out square. On a 400 by 800 scene with
    // 8 across, a tile is 50 pixels and a wall of 0.72 has 576 / 50 = 11.52 rows. The fraction is
    // kept, which holds the spacing at 50 and leaves a part row at the bottom.
    const float size = 1.0f / static_cast<float>(across), rows = (v1 - v0) * f.lv() / (size * f.lu());
    for (int i = 0; i <= across; ++i) a.c.fill(f.rect(static_cast<float>(i) * size - 0.002f, v0, static_cast<float>(i) * size + 0.002f, v1), withAlpha(c, 0.5f));
    for (int j = 0; j <= static_cast<int>(rows); ++j) {
        float v = v0 + static_cast<float>(j) * (v1 - v0) / rows;
        a.c.fill(f.rect(0, v - 0.0015f, 1, v + 0.0015f), withAlpha(c, 0.5f));
    }
}

// Six stars to a row, a quarter of v1 between rows, and odd rows shifted by half a step. The 18
// stars of a room with v1 = 0.72 make three rows, at 0.06, 0.24 and 0.42.
void stars(Art& a, const Frame& f, int count, float v1, Rgba c) {
    for (int i = 0; i < count; ++i)
        a.c.fill(star(f.at(0.05f + 0.18f * static_cast<float>(i % 6) + 0.09f * static_cast<float>(i / 6 % 2), 0.06f + v1 / 4 * static_cast<float>(i / 6)), f.lu() * 0.02f,
                      f.lu() * 0.009f, 5),
                 c);
}

// Painted from back to front: sky, sun, clouds, sea, hills, grass, clinic, flowers. Later shapes
// hide the raw edges of earlier ones, so the order cannot be shuffled.
void outdoor(Art& a, const Frame& f) {
    a.c.fill(f.rect(0, 0, 1, 1), linear(f.at(0, 0), a.colourOr(hex(0x6ec6ff)), f.at(0, 0.6f), hex(0xe1f5fe)));
    a.c.fill(f.circle(0.82f, 0.1f, 0.14f), radial(f.at(0.82f, 0.1f), f.lu() * 0.14f, withAlpha(hex(0xfff59d), 0.9f), withAlpha(hex(0xfff59d), 0)));
    toon(a, f.circle(0.82f, 0.1f, 0.08f), hex(0xffd54f), 0.5f);
    for (int i = 0; i < 4; ++i) {
        // Clouds stand a quarter of the width apart with a small random shift, and alternate
        // between two heights. The flowers below use the same rng, so adding a draw here changes
        // where they land.
        float u = 0.08f + 0.25f * static_cast<float>(i) + a.rng.range(-0.04f, 0.04f), v = 0.3f + 0.06f * static_cast<float>(i % 2);
        a.c.fill(unite(unite(f.circle(u, v, 0.05f), f.circle(u + 0.06f, v - 0.01f, 0.065f)), f.circle(u + 0.12f, v, 0.045f)),
                 withAlpha(kWhite, 0.92f));
    }
    a.c.fill(f.rect(0, 0.52f, 1, 0.66f), linear(f.at(0, 0.52f), hex(0x4fc3f7), f.at(0, 0.66f), hex(0x0288d1)));
    for (int i = 0; i < 6; ++i) {
        const float x = static_cast<float>(i) * 0.16f, y = static_cast<float>(i % 2) * 0.04f;
        a.c.fill(f.line({{0.05f + x, 0.57f + y}, {0.1f + x, 0.565f + y}, {0.15f + x, 0.57f + y}}, 0.005f), withAlpha(kWhite, 0.7f));
    }
    // The hills rise to about 0.6 and 0.64, above the sea's lower edge at 0.66. Across the
    // clinic's width their crest stays above 0.67, where its wall ends, so the building does not
    // float.
    toon(a, f.ellipse(0.15f, 0.8f, 0.6f, 0.2f), hex(0x8bc34a), 0);
    toon(a, f.ellipse(0.9f, 0.84f, 0.6f, 0.2f), hex(0x7cb342), 0);
    a.c.fill(f.rect(0, 0.86f, 1, 1), linear(f.at(0, 0.86f), hex(0x7cb342), f.at(0, 1), hex(0x558b2f)));
    // The clinic on its hill.
    toon(a, f.rect(0.6f, 0.5f, 0.92f, 0.67f, 0.01f), kWhite);
    toon(a, f.poly({{0.58f, 0.5f}, {0.76f, 0.44f}, {0.94f, 0.5f}}), hex(0xef5350));
    a.c.fill(f.rect(0.745f, 0.52f, 0.775f, 0.6f), hex(0xe53935));
    a.c.fill(f.rect(0.72f, 0.545f, 0.8f, 0.575f), hex(0xe53935));
    for (float u : {0.65f, 0.85f}) a.c.fill(f.rect(u - 0.02f, 0.6f, u + 0.02f, 0.64f), hex(0x81d4fa));
    for (int i = 0; i < 12; ++i) {
        // Flowers land between 0.88 and 0.98, within the grass strip that starts at 0.86.
        float u = a.rng.uniform(), v = 0.88f + 0.1f * a.rng.uniform();
        a.c.fill(star(f.at(u, v), f.lu() * 0.014f, f.lu() * 0.007f, 5), i % 2 ? hex(0xfff176) : hex(0xf48fb1));
    }
}

void room(Art& a, const Frame& f, const std::string& place) {
    // The order must match the indices chosen below. A place not named there takes the last
    // colour, and the row's own colour wins over them all.
    const Rgba walls[] = {hex(0xfff3c4), hex(0x9fe0d6), hex(0xffd6e7), hex(0xf8bbd0), hex(0xc8ecff), hex(0xe1d5f5)};
    const int which = place == "dining" ? 0 : place == "theatre" ? 1
                                          : place == "nursery"   ? 2
                                          : place == "wardrobe"  ? 3
                                          : place == "clinic"    ? 4
                                                                 : 5;
    const Rgba c = a.colourOr(walls[which]);
    const Rgba floor = place == "theatre" ? hex(0x80a8a0) : place == "clinic" ? hex(0xb0bec5)
                                                                              : hex(0xd7a86e);
    // The one height that wall, tiles, cupboard, curtains and plant share. The window, the shelf
    // and the rug use fixed fractions, so check those by eye if it moves.
    const float floorV = 0.72f;
    wall(a, f, c, floorV, floor);
    // The theatre is tiled on both wall and floor, the clinic only on the wall and the dining room
    // only on the floor.
    if (place == "theatre" || place == "clinic") tiles(a, f, 0, floorV, 8, lighter(c, 0.6f));
    if (place == "dining" || place == "theatre") tiles(a, f, floorV, 1, 6, darker(floor, 0.25f));
    if (place == "nursery" || place == "wardrobe") stars(a, f, 18, floorV, withAlpha(kWhite, 0.7f));
    if (place == "wardrobe") {
        toon(a, f.rect(0.62f, 0.2f, 0.95f, floorV + 0.02f, 0.02f), hex(0xd7a86e), 0.6f);
        a.c.fill(f.rect(0.785f, 0.22f, 0.79f, floorV), darker(hex(0xd7a86e), 0.3f));
        // These side curtains come after the cupboard, so the right one, from 0.88, overlaps its
        // edge at 0.95.
        for (float side : {0.0f, 0.88f}) toon(a, f.rect(side, 0, side + 0.12f, floorV + 0.02f, 0.02f), hex(0xe91e63), 0.6f);
        a.c.fill(f.ellipse(0.36f, 0.32f, 0.17f, 0.15f), withAlpha(hex(0xe3f2fd), 0.85f));
        a.c.stroke(f.ellipse(0.36f, 0.32f, 0.17f, 0.15f), f.lu() * 0.02f, hex(0xffca28));
    } else if (place == "theatre") {
        toon(a, f.ellipse(0.5f, 0.06f, 0.3f, 0.05f), kSteel);
        for (float u : {0.35f, 0.5f, 0.65f}) a.c.fill(f.circle(u, 0.08f, 0.05f), hex(0xfffde7));
        // A faint cone of light from the lamp down to just above the floor line, painted over the
        // wall tiles so that they show through it.
        a.c.fill(f.poly({{0.3f, 0.1f}, {0.7f, 0.1f}, {0.95f, 0.7f}, {0.05f, 0.7f}}), withAlpha(hex(0xfffde7), 0.18f));
    } else {
        // Wardrobe and theatre never get here, as their fittings take the wall. Only nursery and
        // dining have curtains at the window.
        window(a, f, 0.1f, 0.12f, 0.45f, 0.38f, place == "nursery" || place == "dining");
        if (place == "clinic") {
            toon(a, f.circle(0.74f, 0.24f, 0.12f), kWhite, 0.6f);
            a.c.fill(f.rect(0.715f, 0.2f, 0.765f, 0.28f), hex(0xe53935));
            a.c.fill(f.rect(0.69f, 0.225f, 0.79f, 0.255f), hex(0xe53935));
        }
        if (place == "dining") {
            for (float u : {0.62f, 0.74f, 0.86f}) toon(a, f.rect(u - 0.04f, 0.2f, u + 0.04f, 0.28f, 0.02f), hueShift(hex(0xff8a65), u));
            toon(a, f.rect(0.56f, 0.28f, 0.94f, 0.3f), hex(0x8d6e63), 0.5f);
        }
    }
    if (a.says({"rug"})) toon(a, f.ellipse(0.5f, 0.86f, 0.4f, 0.08f), hex(0xffb3d1), 0.6f);
    if (a.says({"mat"})) toon(a, f.rect(0.12f, 0.62f, 0.88f, 0.78f, 0.04f), hex(0xb3e5fc), 0.6f);
    // The pot stands on the floor line in every room, and its leaves follow floorV with it. It
    // comes after the rug and mat.
    toon(a, f.rect(0.82f, floorV - 0.1f, 0.94f, floorV, 0.02f), hex(0xff8a65), 0.6f);
    for (float du : {-0.04f, 0.0f, 0.04f}) toon(a, f.ellipse(0.88f + du, floorV - 0.15f, 0.035f, 0.05f), hex(0x66bb6a), 0.6f);
}

void skin(Art& a, const Frame& f) {
    const Rgba c = a.colourOr(hex(0xf7b7a3));
    // The light centre sits a little above the middle, and the gradient reaches 0.7 of the longer
    // side, so the tone darkens gently towards the corners.
    a.c.fill(f.rect(0, 0, 1, 1), radial(f.at(0.5f, 0.45f), std::max(a.w, a.h) * 0.7f, lighter(c, 0.2f), darker(c, 0.15f)));
    for (int i = 0; i < 40; ++i) {
        float u = a.rng.uniform(), v = a.rng.uniform(), r = 0.02f + 0.05f * a.rng.uniform();
        // The lu over lv factor keeps the mottling round in pixels on a tall or wide screen.
        a.c.fill(f.ellipse(u, v, r, r * f.lu() / f.lv()), withAlpha(lighter(c, 0.35f), 0.35f));
    }
}

// The closed operating-room doors with round windows and the sign above.
void doors(Art& a, const Frame& f) {
    const Rgba c = a.colourOr(hex(0x20b2aa));
    wall(a, f, hex(0xe0f2f1), 0.85f, hex(0xb0bec5));
    toon(a, f.rect(0.1f, 0.16f, 0.9f, 0.86f, 0.01f), darker(c, 0.3f));
    // Leaves span 0.13 to 0.49 and 0.51 to 0.87, leaving a thin gap where the dark surround shows.
    for (float u0 : {0.13f, 0.51f}) {
        Frame leaf = f.sub(u0, 0.18f, u0 + 0.36f, 0.86f);
        toon(a, leaf.rect(0, 0, 1, 1, 0.02f), c);
        a.c.fill(leaf.circle(0.5f, 0.25f, 0.22f), hex(0xd6f3ff));
        a.c.stroke(leaf.circle(0.5f, 0.25f, 0.22f), a.line() * 2, kSteel);
        // The steel plate goes on the side next to the gap, right on the left leaf and left on the
        // right one, so the doors seem to open from the middle.
        toon(a, leaf.rect(u0 < 0.5f ? 0.82f : 0.06f, 0.5f, u0 < 0.5f ? 0.94f : 0.18f, 0.62f, 0.03f), kSteel);
    }
    toon(a, f.rect(0.36f, 0.06f, 0.64f, 0.13f, 0.02f), hex(0xc62828));
    drawLabel(a.c, "OR", f.box(0.36f, 0.06f, 0.64f, 0.13f), kWhite, hex(0x7f0000));
}

void sheet(Art& a, const Frame& f) {
    const Rgba c = a.colourOr(hex(0xadd8e6));
    a.c.fill(f.rect(0, 0, 1, 1), linear(f.at(0, 0), lighter(c, 0.3f), f.at(1, 1), c));
    // Six creases, from 0.1 down to 0.95, wavy and half see-through so the gradient still shows.
    for (int i = 0; i < 6; ++i) {
        float v = 0.1f + static_cast<float>(i) * 0.17f;
        a.c.fill(f.line({{0.0f, v}, {0.3f, v + 0.03f}, {0.6f, v - 0.02f}, {1.0f, v + 0.02f}}, 0.006f), withAlpha(darker(c, 0.15f), 0.5f));
    }
    toon(a, f.rect(0.15f, 0.02f, 0.85f, 0.14f, 0.06f), kWhite, 0.5f);
}

void photoFrame(Art& a, const Frame& f) {
    const Rgba c = a.colourOr(hex(0xfafad2));
    a.c.fill(f.rect(0, 0, 1, 1), linear(f.at(0, 0), c, f.at(0, 1), darker(c, 0.15f)));
    stars(a, f, 30, 1.2f, hex(0xffd54f, 0.8f));
    // Two strokes on the same path, a wide dark gold and a thin light one on top, make the frame
    // look rounded. They follow the stars, so the frame covers those it crosses.
    a.c.stroke(f.rect(0.06f, 0.08f, 0.94f, 0.88f, 0.02f), f.lu() * 0.05f, hex(0xd4a017));
    a.c.stroke(f.rect(0.06f, 0.08f, 0.94f, 0.88f, 0.02f), f.lu() * 0.015f, hex(0xffe082));
}

}  // namespace

// One painter fills the screen, then drapes may go over it, and an "oval" hint is cut out last.
// The cut has to stay last, as later painting would fill the hole again.
void paintScene(Art& a) {
    Frame f = fillFrame(a, 0);
    const std::string place = choose(a, kPlaces, true);
    if (place == "outdoor")
        outdoor(a, f);
    else if (place == "skin")
        skin(a, f);
    else if (place == "door")
        doors(a, f);
    else if (place == "sheet")
        sheet(a, f);
    else if (place == "photo")
        photoFrame(a, f);
    else
        room(a, f, place);
    if (a.says({"drape"})) {
        // Drapes round the edges, hanging in folds.
        const Rgba c = a.colourOr(hex(0x2e8b57));
        // The cloth fills the whole box, over what the place's painter drew. It becomes a border
        // only when the oval is cut from it afterwards.
        a.c.fill(f.rect(0, 0, 1, 1), c);
        for (int i = 0; i < 12; ++i) a.c.fill(f.rect(static_cast<float>(i) / 12.0f, 0, static_cast<float>(i) / 12.0f + 0.02f, 1), darker(c, 0.15f));
        // A pool of lamplight at the top edge, which fades out sideways at the ends of the
        // ellipse.
        a.c.fill(f.ellipse(0.5f, 0.05f, 0.3f, 0.08f), radial(f.at(0.5f, 0.05f), a.w * 0.3f, hex(0xfffde7, 0.9f), hex(0xfffde7, 0)));
    }
    // A see-through middle for pictures drawn under this one.
    if (auto hole = hintBox(a.row, "oval"))
        a.c.erase(ellipse({(hole->x0 + hole->x1) / 2 * a.w, (hole->y0 + hole->y1) / 2 * a.h}, (hole->x1 - hole->x0) / 2 * a.w,
                          (hole->y1 - hole->y0) / 2 * a.h));
}
