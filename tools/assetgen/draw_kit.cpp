// The rest of the kit: pens, cotton, creams, sprays, the oxygen mask, probes and pads,
// tissues, the laser, the stitching machine, bottles, bowls and tape.
#include <algorithm>
#include <cmath>

#include "tools.h"

namespace {

void marker(Art& a, const Frame& f, Rgba accent) {
    // The tip comes first, and the lighter collar overlaps its base by 0.01 so that no gap shows.
    toon(a, f.poly({{0.5f, 0.0f}, {0.62f, 0.14f}, {0.38f, 0.14f}}), darker(accent, 0.2f));
    toon(a, f.rect(0.3f, 0.13f, 0.7f, 0.3f, 0.05f), lighter(accent, 0.5f));
    toon(a, f.rect(0.25f, 0.28f, 0.75f, 0.98f, 0.15f), accent);
    a.c.fill(f.rect(0.25f, 0.55f, 0.75f, 0.65f), kWhite);
}

void cotton(Art& a, const Frame& f, Rgba accent) {
    // Cotton is plain white unless the text says it has been dipped or wetted; only then does
    // `accent` show, mixed into the white.
    const Rgba fluff = a.hasAny({"dipped", "wet", "soak", "soil"}) ? mix(kWhite, accent, 0.6f) : kWhite;
    Shape puff = f.circle(0.5f, 0.5f, 0.3f);
    for (int i = 0; i < 7; ++i) {
        // 0.8976 is a seventh of a full turn in radians, which spaces the seven lobes evenly. A
        // different lobe count needs a different step.
        float ang = static_cast<float>(i) * 0.8976f;
        // The lobes are merged into one shape before painting, so the outline follows the outside
        // of the puff and not each circle.
        puff = unite(puff, f.circle(0.5f + 0.24f * std::cos(ang), 0.5f + 0.24f * std::sin(ang), 0.18f));
    }
    toon(a, puff, fluff, 0.6f);
}

void tube(Art& a, const Frame& f, Rgba accent) {
    toon(a, f.poly({{0.12f, 0.06f}, {0.88f, 0.06f}, {0.78f, 0.8f}, {0.22f, 0.8f}}), kWhite);
    a.c.fill(f.rect(0.12f, 0.02f, 0.88f, 0.09f, 0.02f), darker(kSteel, 0.2f));
    // The label's sides slant with the tapering tube and stay just inside it; a plain rectangle
    // would not follow that taper.
    a.c.fill(f.poly({{0.18f, 0.3f}, {0.82f, 0.3f}, {0.79f, 0.55f}, {0.21f, 0.55f}}), accent);
    toon(a, f.rect(0.32f, 0.78f, 0.68f, 0.98f, 0.06f), accent);
}

void sprayBottle(Art& a, const Frame& f, Rgba accent) {
    toon(a, f.rect(0.14f, 0.35f, 0.7f, 0.98f, 0.15f), accent);
    a.c.fill(f.rect(0.22f, 0.55f, 0.62f, 0.78f, 0.05f), withAlpha(kWhite, 0.85f));
    toon(a, f.rect(0.3f, 0.2f, 0.54f, 0.37f, 0.04f), kWhite);
    // The head overhangs the bottle on the right, and the nozzle dot straddles its end at 0.9. The
    // neck is painted after the bottle and before the head, so both joints are covered.
    toon(a, f.rect(0.24f, 0.04f, 0.9f, 0.2f, 0.06f), kWhite);
    a.c.fill(f.circle(0.92f, 0.12f, 0.04f), kTube);
}

// A hose that curls from `from` to `to`, `r` thick.
Shape hose(Pt from, Pt to, float r) {
    const Pt d{to.x - from.x, to.y - from.y};
    // The lower limit of 1 avoids a division by zero when both ends coincide.
    const float len = std::max(1.0f, std::hypot(d.x, d.y));
    std::vector<Pt> pts;
    for (int i = 0; i <= 24; ++i) {
        // The sideways swing is zero at the start and widens with t, so the hose leaves `from`
        // cleanly. At t = 1 the sine of 9 is about 0.41, which puts the last point some 4% of the
        // length to one side of `to`.
        const float t = static_cast<float>(i) / 24.0f, side = 0.1f * len * std::sin(t * 9.0f) * t;
        // Walks along the straight line and steps off it at right angles, using the direction
        // turned by a quarter and divided by its length.
        pts.push_back({from.x + d.x * t - d.y / len * side, from.y + d.y * t + d.x / len * side});
    }
    return polyline(pts, r);
}

// The mask in the top square of the frame, its hose running on to the far end. Given a mask
// hotspot, the cup is centred there (where the game brings it onto a mouth) and the hose runs
// to the picture's lower right.
void oxygenMask(Art& a, const Frame& f, Rgba accent) {
    // The share of the frame's v range given to the mask, capped at 1 so that the square cannot
    // run past the far end.
    const float side = std::min(1.0f, f.lu() / f.lv());
    Frame m = f.sub(0, 0, 1, side);
    // A mask hotspot replaces the square above with one measured in picture coordinates, and the
    // hose then ends near the picture's corner instead of the frame's end.
    if (auto at = a.spot("mask")) {
        // The cup's middle is unit (0.5, 0.46) of its square; strap and cup stay in the picture.
        const float s = std::min({a.w * 0.47f, (at->x - 2) / 0.45f, (at->y - 2) / 0.4f});
        // Sets the square's origin so that its unit point (0.5, 0.46) falls exactly on the
        // hotspot, whatever the size.
        m = {{at->x - s * 0.5f, at->y - s * 0.46f}, {s, 0}, {0, s}};
        const float margin = a.line() * 3;
        // The hose is painted before the cup, which covers its start at the lower edge.
        a.c.fill(hose(m.at(0.5f, 0.78f), {a.w - margin, a.h - margin}, s * 0.05f), withAlpha(accent, 0.85f));
    } else {
        std::vector<Pt> pts;
        for (int i = 0; i <= 24; ++i) {
            const float t = static_cast<float>(i) / 24.0f;
            // The same widening curl as in `hose`, but in frame units: it starts inside the mask
            // at 0.8 of the square and runs to 0.99.
            pts.push_back({0.5f + 0.18f * std::sin(t * 9.0f) * t, side * 0.8f + (0.99f - side * 0.8f) * t});
        }
        a.c.fill(f.line(pts, 0.05f), withAlpha(accent, 0.85f));
    }
    // The strap goes under the cup, so only its ends show clearly on either side.
    a.c.fill(m.line({{0.05f, 0.3f}, {0.5f, 0.18f}, {0.95f, 0.3f}}, 0.03f), kTube);
    // Growing the polygon rounds its corners. Fill, outline and gloss all use this one shape and
    // therefore stay aligned.
    Shape mask = grown(m.poly({{0.5f, 0.1f}, {0.78f, 0.45f}, {0.7f, 0.78f}, {0.3f, 0.78f}, {0.22f, 0.45f}}), m.lu() * 0.06f);
    a.c.fill(mask, withAlpha(lighter(accent, 0.35f), 0.9f));
    a.c.stroke(mask, a.line(), darker(accent, 0.3f));
    gloss(a, mask, 0.6f);
}

void probe(Art& a, const Frame& f, Rgba accent) {
    // The cable starts at 0.8, under the end of the handle at 0.82, so it has to be painted first.
    a.c.fill(f.line({{0.5f, 0.8f}, {0.5f, 0.92f}, {0.75f, 0.99f}}, 0.05f), kTube);
    toon(a, f.poly({{0.18f, 0.05f}, {0.82f, 0.05f}, {0.66f, 0.4f}, {0.6f, 0.82f}, {0.4f, 0.82f}, {0.34f, 0.4f}}), kWhite);
    a.c.fill(f.rect(0.2f, 0.02f, 0.8f, 0.1f, 0.04f), accent);
}

void electrodes(Art& a, const Frame& f, Rgba accent) {
    const Pt pads[] = {{0.2f, 0.25f}, {0.8f, 0.25f}, {0.5f, 0.6f}};
    // All wires are painted in a loop of their own before any pad; in a single loop, a later wire
    // could run over an earlier pad. They meet at (0.5, 0.85) and leave as one.
    for (Pt p : pads) a.c.fill(f.line({p, {0.5f, 0.85f}, {0.5f, 0.99f}}, 0.025f), accent);
    for (Pt p : pads) {
        toon(a, f.circle(p.x, p.y, 0.15f), kWhite);
        toon(a, f.circle(p.x, p.y, 0.06f), kSteel, 0.5f);
    }
}

// A small monitor with a heartbeat trace.
void monitor(Art& a, const Frame& f, Rgba accent) {
    toon(a, f.rect(0.04f, 0.12f, 0.96f, 0.88f, 0.1f), kSteel);
    a.c.fill(f.rect(0.12f, 0.2f, 0.88f, 0.72f, 0.05f), hex(0x10302a));
    // The trace keeps `accent` only if its green part is above one half, since it has to show on a
    // dark screen. A strong red such as 0xe53935 is replaced by the bright green.
    a.c.fill(f.line({{0.14f, 0.5f}, {0.38f, 0.5f}, {0.45f, 0.28f}, {0.52f, 0.64f}, {0.58f, 0.5f}, {0.86f, 0.5f}}, 0.025f),
             accent.g > 0.5f ? accent : hex(0x5cff8d));
}

void tissue(Art& a, const Frame& f, Rgba accent) {
    // A box is painted only when the text names one; otherwise the tissue stands alone and fills
    // the height.
    const bool box = a.hasAny({"tissue box", "tissue-box", "tissu-box"});
    if (box) {
        toon(a, f.rect(0.05f, 0.42f, 0.95f, 0.98f, 0.05f), accent);
        for (float u : {0.25f, 0.5f, 0.75f}) a.c.fill(star(f.at(u, 0.74f), f.lu() * 0.08f, f.lu() * 0.04f, 5), lighter(accent, 0.55f));
        a.c.fill(f.rect(0.3f, 0.4f, 0.7f, 0.48f, 0.04f), darker(accent, 0.35f));
    }
    // The tissue's lower edge: 0.45 lands inside the box's slot, which spans 0.4 to 0.48, and 0.95
    // is used without a box. The folds scale with it while the peak stays at 0.04, so one outline
    // serves both cases.
    const float base = box ? 0.45f : 0.95f;
    toon(a, f.poly({{0.32f, base}, {0.26f, base * 0.55f}, {0.4f, base * 0.2f}, {0.5f, 0.04f}, {0.62f, base * 0.22f}, {0.76f, base * 0.5f}, {0.68f, base}}), kWhite, 0.6f);
}

void laser(Art& a, const Frame& f, Rgba accent) {
    // The glow fades to full transparency at the same 0.4 as the circle's radius, so no rim shows.
    // It comes first, and the body hides its lower part.
    a.c.fill(f.circle(0.5f, 0.1f, 0.4f), radial(f.at(0.5f, 0.1f), f.lu() * 0.4f, withAlpha(accent, 0.9f), withAlpha(accent, 0)));
    toon(a, f.rect(0.3f, 0.15f, 0.7f, 0.98f, 0.15f), hex(0x455a64));
    toon(a, f.rect(0.36f, 0.08f, 0.64f, 0.18f, 0.05f), kSteel);
    a.c.fill(f.rect(0.4f, 0.4f, 0.6f, 0.5f, 0.04f), accent);
}

// A hand-held stitcher shaped like a hook, drawn round its needle hotspot: the head's clamp
// holds the needle's top there, the needle (a picture of its own, drawn behind this one)
// hangs below it in the open throat, and the body with the dial fills the box's middle, where
// the finger carries it.
void stitcher(Art& a, Box clampBox, Rgba accent) {
    // Everything here is measured in picture coordinates from the needle's box, not in frame
    // units, so the clamp meets the separately painted needle.
    const float cx = (clampBox.x0 + clampBox.x1) / 2, top = clampBox.y0, m = a.line() * 2;
    const float throat = cx + 40;  // the needle's strip, left of the body
    // The sums place the body's left side 20 beyond `throat` and its right side at `a.w - m`. With
    // `cx` 100, `a.w` 400 and `m` 8, `throat` is 140 and the body runs from 160 to 392. The needle
    // has to be far enough left for this width to stay positive.
    toon(a, roundRect({(throat + a.w - m) / 2 + 10, a.h * 0.42f}, (a.w - m - throat) / 2 - 10, a.h * 0.3f, 30), accent);
    // The handle begins at 0.71 of the height, above the body's lower end at 0.72, so the two
    // overlap. The ridges are painted on top of it.
    toon(a, roundRect({a.w * 0.5f + 20, a.h * 0.84f}, a.w * 0.12f, a.h * 0.13f, 20), kSteel);
    for (int i = 0; i < 4; ++i) {
        const float y = a.h * (0.77f + 0.045f * static_cast<float>(i));
        a.c.fill(capsule({a.w * 0.5f, y}, {a.w * 0.5f + 40, y}, 3), darker(kSteel, 0.25f));
    }
    // The arm reaches from 40 left of the needle to the body's right side, and from `m` down to 8
    // below the clamp's top. It bridges the open throat and joins head and body.
    toon(a, roundRect({(cx - 40 + a.w - m) / 2, (m + top) / 2 + 4}, (a.w - m - cx + 40) / 2, (top - m) / 2 + 4, 16), accent);
    // The clamp is 2 wider than the needle's box on each side and 8 taller at both ends. Its upper
    // end lies over the arm, so it is painted afterwards.
    toon(a, roundRect({cx, (top + clampBox.y1) / 2}, (clampBox.x1 - clampBox.x0) / 2 + 2, (clampBox.y1 - top) / 2 + 8, 3), kSteel);
    // The dial's centre is 55% of the way from the throat to the right margin, so it moves with
    // the body when the needle's box changes.
    const Pt dial{throat + (a.w - m - throat) * 0.55f, a.h * 0.36f};
    a.c.fill(circle(dial, a.w * 0.1f), kWhite);
    a.c.fill(circle(dial, a.w * 0.05f), darker(accent, 0.3f));
}

void machine(Art& a, const Frame& f, Rgba accent) {
    // With a needle hotspot the frame is ignored and the picture is built round that box; the
    // upright machine below is used only when there is none.
    if (auto needle = a.spotBox("needle")) return stitcher(a, *needle, accent);
    toon(a, f.rect(0.15f, 0.05f, 0.85f, 0.62f, 0.12f), accent);
    toon(a, f.rect(0.38f, 0.55f, 0.62f, 0.95f, 0.05f), kSteel);
    a.c.fill(f.line({{0.5f, 0.95f}, {0.5f, 0.995f}}, 0.02f), kTube);
    a.c.fill(f.circle(0.5f, 0.3f, 0.13f), kWhite);
    a.c.fill(f.circle(0.5f, 0.3f, 0.07f), darker(accent, 0.3f));
}

void dropper(Art& a, const Frame& f, Rgba accent) {
    toon(a, f.poly({{0.5f, 0.02f}, {0.62f, 0.3f}, {0.38f, 0.3f}}), kWhite);
    toon(a, f.rect(0.25f, 0.28f, 0.75f, 0.42f, 0.04f), accent);
    Shape bottle = f.rect(0.15f, 0.4f, 0.85f, 0.98f, 0.15f);
    a.c.fill(bottle, kGlass);
    // The liquid fills the bottle from 0.6 down and is clipped to its rounded shape. The outline
    // comes afterwards, so the colour cannot cover the edge.
    a.c.fill(intersect(bottle, f.rect(0.15f, 0.6f, 0.85f, 1.0f)), withAlpha(lighter(accent, 0.4f), 0.85f));
    a.c.stroke(bottle, a.line(), darker(kSteel, 0.4f));
}

// A suction wand: a grip at the top, a see-through chamber, a thin nozzle at the bottom.
void suction(Art& a, const Frame& f, Rgba accent) {
    toon(a, f.poly({{0.42f, 0.62f}, {0.58f, 0.62f}, {0.53f, 0.99f}, {0.47f, 0.99f}}), kSteel);
    const Shape chamber = f.rect(0.25f, 0.36f, 0.75f, 0.64f, 0.1f);
    a.c.fill(chamber, kGlass);
    // The rectangle is wider than the chamber, and the overlap trims it to the part below 0.52.
    // The liquid is a fixed dark red whatever `accent` is.
    a.c.fill(intersect(chamber, f.rect(0, 0.52f, 1, 1)), withAlpha(hex(0xc62828), 0.7f));
    a.c.stroke(chamber, a.line(), darker(kSteel, 0.4f));
    // The grip is painted after the chamber and covers its top edge, from 0.36 to 0.38.
    toon(a, f.rect(0.3f, 0.02f, 0.7f, 0.38f, 0.12f), accent);
    for (float v : {0.12f, 0.2f, 0.28f}) a.c.fill(f.capsule(0.38f, v, 0.62f, v, 0.02f), darker(accent, 0.25f));
}

void tape(Art& a, const Frame& f, Rgba accent) {
    toon(a, f.rect(0.02f, 0.25f, 0.98f, 0.75f, 0.2f), mix(hex(0xf3d2a8), accent, 0.2f));
    toon(a, f.rect(0.35f, 0.3f, 0.65f, 0.7f, 0.05f), kWhite, 0.5f);
    // Four columns by two rows make eight air holes, two columns on each side of the pad, which
    // spans 0.35 to 0.65.
    for (float u : {0.12f, 0.22f, 0.78f, 0.88f})
        for (float v : {0.4f, 0.6f}) a.c.fill(f.circle(u, v, 0.012f), darker(hex(0xf3d2a8), 0.25f));
}

// A steel dish seen from the front, the liquid pooled round the liquid hotspot; the rest of
// its inside stays dry.
void dishWithLiquid(Art& a, Box liquid, Rgba accent) {
    const float m = a.line() * 2;
    // The rim is centred across the picture, but its height follows the pool, 1 below the pool's
    // centre. The liquid may therefore sit off to one side without shifting the dish.
    const Pt pool{(liquid.x0 + liquid.x1) / 2, (liquid.y0 + liquid.y1) / 2}, rim{a.w / 2, pool.y + 1};
    // The rim stands 12 beyond the pool's half-height. For a liquid box from y 40 to 60 the rim
    // runs from 29 to 73, and the darker inside from 35 to 67 surrounds the pool.
    const float rx = a.w / 2 - m, ry = (liquid.y1 - liquid.y0) / 2 + 12, depth = a.h - m - rim.y;
    // Keeps only the lower half of a tall ellipse. The rectangle starts at the rim's centre line
    // and runs down to `a.h`, below the ellipse's end at `a.h - m`, so the curved bottom is not
    // cut off.
    toon(a, intersect(ellipse(rim, rx, depth), roundRect({rim.x, rim.y + depth / 2 + m / 2}, a.w / 2, depth / 2 + m / 2, 0)), kSteel);
    toon(a, ellipse(rim, rx, ry), lighter(kSteel, 0.2f));
    a.c.fill(ellipse(rim, rx - 7, ry - 6), darker(kSteel, 0.12f));
    a.c.fill(ellipse(pool, (liquid.x1 - liquid.x0) / 2, (liquid.y1 - liquid.y0) / 2), withAlpha(accent, 0.85f));
}

void bowl(Art& a, const Frame& f, Rgba accent) {
    // A liquid hotspot decides where the pool goes, so the frame is ignored in that case.
    if (auto liquid = a.spotBox("liquid")) return dishWithLiquid(a, *liquid, accent);
    // The flat cut at 0.3 is hidden by the rim painted next, an ellipse centred at 0.32.
    Shape dish = intersect(f.ellipse(0.5f, 0.2f, 0.48f, 0.75f), f.rect(0.0f, 0.3f, 1.0f, 1.0f));
    toon(a, dish, kSteel);
    toon(a, f.ellipse(0.5f, 0.32f, 0.48f, 0.1f), lighter(kSteel, 0.2f));
    a.c.fill(f.ellipse(0.5f, 0.33f, 0.42f, 0.07f), withAlpha(accent, 0.8f));
}

void bottle(Art& a, const Frame& f, Rgba accent) {
    toon(a, f.rect(0.34f, 0.02f, 0.66f, 0.16f, 0.05f), kWhite);
    Shape body = unite(f.rect(0.4f, 0.14f, 0.6f, 0.3f), f.rect(0.1f, 0.28f, 0.9f, 0.98f, 0.15f));
    a.c.fill(body, kGlass);
    // The liquid is clipped to the joined neck and body and starts at 0.45, below the shoulders.
    // Outline, label and cross follow, because each has to lie over the colour.
    a.c.fill(intersect(body, f.rect(0, 0.45f, 1, 1)), withAlpha(accent, 0.85f));
    a.c.stroke(body, a.line(), darker(kSteel, 0.4f));
    a.c.fill(f.rect(0.25f, 0.55f, 0.75f, 0.85f, 0.05f), kWhite);
    a.c.fill(f.rect(0.45f, 0.6f, 0.55f, 0.8f), hex(0xe53935));
    a.c.fill(f.rect(0.35f, 0.65f, 0.65f, 0.75f), hex(0xe53935));
}

// Variant spellings such as "careem" and "dissinfect" are search words beside the correct ones, so
// removing one changes which texts match. The monitor's "ecg 2" also contains the electrodes'
// "ecg", so its row stands first. The mask has 0 where the other rows have a positive number, and
// `oxygenMask` works out its own square.
const ToolKind kCare[] = {
    {"eyedrop", {"eye-drop", "eye drop", "dropper"}, 0.45f, hex(0x42a5f5), dropper, {"tip"}, {}},
    {"marker", {"marker", "felt pen"}, 0.22f, hex(0x8e24aa), marker, {"felt tip", "tip"}, {}},
    {"cotton", {"cotton", "swab"}, 1.0f, hex(0xc97b2c), cotton, {}, {}},
    {"tube", {"cream", "careem", "ointment", "lotion"}, 0.42f, hex(0x66bb6a), tube, {}, {"cap"}},
    {"spray", {"spray", "spry"}, 0.6f, hex(0x29b6f6), sprayBottle, {}, {}},
    {"mask", {"oxygen", "mask", "/ox"}, 0.0f, hex(0x66bb6a), oxygenMask, {"mask", "cup"}, {"hose", "tube"}},
    {"probe", {"ultrasound", "probe"}, 0.42f, hex(0x29b6f6), probe, {"scan head", "head"}, {"handle", "cable"}},
    {"monitor", {"monitor", "wave", "ecg 2"}, 1.2f, hex(0x5cff8d), monitor, {}, {}},
    {"electrodes", {"ecg", "electrode", "wire"}, 1.0f, hex(0xef5350), electrodes, {}, {}},
    {"tissue", {"tissue", "tissu"}, 1.1f, hex(0x81d4fa), tissue, {}, {}},
    {"laser", {"laser", "lazer"}, 0.24f, hex(0xff1744), laser, {"wand", "nozzle"}, {}, {0.5f, 0.08f}},
    {"machine", {"stitching", "stiching", "stapler"}, 0.5f, hex(0x5c6bc0), machine, {"head"}, {}},
    {"suction", {"blood", "remover", "suction", "bulb"}, 0.4f, hex(0xef5350), suction, {}, {"nozzle"}, {0.5f, 0.99f}},
    {"tape", {"tape", "bandage", "plaster"}, 2.6f, hex(0xf3d2a8), tape, {}, {}},
    {"bowl", {"bowl", "dish"}, 2.0f, hex(0xc97b2c), bowl, {}, {}},
    {"bottle", {"liquid", "disinfect", "dissinfect", "iodine", "oil"}, 0.55f, hex(0xc97b2c), bottle, {}, {}},
};

}  // namespace

// As with the steel tools, this is a view of a static table, not a copy.
std::span<const ToolKind> careTools() { return kCare; }
