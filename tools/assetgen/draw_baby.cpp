// Babies: the newborn lying on its back, the toddler standing, the one in the ultrasound
// picture, and a sitting baby for anything else.
#include <algorithm>
#include <cmath>

#include "art.h"
#include "hints.h"

namespace {

// The face from the notes' eye and mouth places, or from a head centred at `head`.
FaceLayout babyFace(const Art& a, Pt head, float width) {
    // The defaults put the mouth 0.3 of the width below the eyes, the same spacing the hints are
    // fitted to below.
    FaceLayout face{{head.x, head.y - width * 0.05f}, {head.x, head.y + width * 0.25f}, width};
    auto eyes = hintPoint(a.row, "eyes");
    auto mouth = hintPoint(a.row, "mouth");
    if (eyes) face.eyes = {eyes->x * a.w, eyes->y * a.h};
    if (mouth) face.mouth = {mouth->x * a.w, mouth->y * a.h};
    // With only the eyes given, the mouth has to follow them, or it would stay at the default
    // head's place.
    if (eyes && !mouth) face.mouth = {face.eyes.x, face.eyes.y + width * 0.3f};
    // Both places fix the face's scale: 30 pixels between them allow a width of at most 100, so
    // the features don't outgrow their spacing.
    if (eyes && mouth) face.width = std::min(width, std::abs(face.mouth.y - face.eyes.y) / 0.3f);
    return face;
}

// Draws the whole head around the face. The ears go first so that the skull covers their inner
// halves, and the curl goes last, over the forehead.
void babyHead(Art& a, const FaceLayout& face, float rx, float ry, Rgba skin, Mood mood) {
    // The skull's centre comes from the eyes, not from the caller; lying repeats this formula to
    // place the body, so the two must stay equal.
    const Pt c{face.eyes.x, face.eyes.y + face.width * 0.06f};
    toon(a, ellipse({c.x - rx * 0.97f, c.y + ry * 0.08f}, rx * 0.14f, ry * 0.18f), skin);
    toon(a, ellipse({c.x + rx * 0.97f, c.y + ry * 0.08f}, rx * 0.14f, ry * 0.18f), skin);
    toon(a, ellipse(c, rx, ry), skin);
    drawFeatures(a, face, mood);
    a.c.fill(polyline({{c.x, c.y - ry * 0.8f}, {c.x + rx * 0.1f, c.y - ry * 1.0f}, {c.x + rx * 0.25f, c.y - ry * 0.92f}, {c.x + rx * 0.18f, c.y - ry * 0.78f}},
                      std::max(1.5f, rx * 0.05f)),
             hex(0x8a5a2b));
}

// Draws a limb along the path, with a hand or foot as a slightly larger disc on its last point.
// The path must not be empty.
void limb(Art& a, std::vector<Pt> path, float r, Rgba skin) {
    toon(a, polyline(path, r), skin);
    toon(a, circle(path.back(), r * 1.2f), skin);
}

void lying(Art& a, Rgba skin, Mood mood) {
    const float width = std::min(a.w * 0.55f, a.h * 0.35f);
    FaceLayout face = babyFace(a, {a.w / 2, a.h * 0.2f}, width);
    const Pt headC{face.eyes.x, face.eyes.y + face.width * 0.06f};
    // The second bound keeps the top of the head two line widths below the picture's upper edge,
    // however high the hinted eyes are.
    const float ry = std::min(face.width * 0.62f, headC.y - a.line() * 2), rx = std::min(face.width * 0.6f, a.w * 0.4f);
    Frame f = fillFrame(a, a.line() * 2);
    const float top = (headC.y + ry * 0.8f) / a.h;  // the body starts under the chin
    // Limbs are painted before the body, which hides where they join it; the head comes last and
    // covers the top of the body.
    for (float side : {-1.0f, 1.0f}) {
        limb(a, {f.at(0.5f + side * 0.2f, top + 0.08f), f.at(0.5f + side * 0.38f, top + 0.15f), f.at(0.5f + side * 0.4f, top + 0.02f)},
             a.w * 0.06f, skin);
        limb(a, {f.at(0.5f + side * 0.14f, 0.78f), f.at(0.5f + side * 0.3f, 0.86f), f.at(0.5f + side * 0.18f, 0.97f)},
             a.w * 0.075f, skin);
    }
    // Spans from top to 0.8 with 0.02 of the height to spare at each end: a top of 0.4 gives a
    // centre at 0.6 and a half height of 0.22.
    Shape body = ellipse(f.at(0.5f, (top + 0.8f) / 2), a.w * 0.3f, (0.8f - top) / 2 * a.h + a.h * 0.02f);
    toon(a, body, skin);
    // The body is grown by a line width first so that the nappy also covers the body's outline at
    // the sides.
    toon(a, intersect(grown(body, a.line()), f.rect(0, 0.68f, 1, 0.86f)), kWhite, 0.7f);
    a.c.fill(circle(f.at(0.5f, 0.55f), a.w * 0.012f), darker(skin, 0.3f));
    babyHead(a, face, rx, ry, skin, mood);
}

void toddler(Art& a, Rgba skin, Mood mood) {
    // The fallback matters only without an eyes hint; babyFace applies a hint itself and overrides
    // the head centre passed here.
    const Pt head0 = hintPoint(a.row, "eyes").value_or(Pt{0.5f, 0.2f});
    FaceLayout face = babyFace(a, {head0.x * a.w, head0.y * a.h}, a.w * 0.35f);
    const float rx = face.width * 0.7f, ry = face.width * 0.72f;
    Frame f = fillFrame(a, a.line() * 2);
    // The body stands halfway between the eyes and 0.55, so it follows a head set aside only in
    // part: eyes at 0.45 put it at 0.5. Its top lies a little above the chin, so the head overlaps
    // it.
    const float bodyU = (face.eyes.x / a.w + 0.55f) / 2, top = (face.eyes.y + ry) / a.h;
    for (float side : {-1.0f, 1.0f}) {
        limb(a, {f.at(bodyU + side * 0.1f, 0.62f), f.at(bodyU + side * 0.12f, 0.8f), f.at(bodyU + side * 0.12f, 0.94f)},
             a.w * 0.07f, skin);
        // Painted after the leg so that the shoe covers the bare foot limb ends with.
        toon(a, f.ellipse(bodyU + side * 0.14f, 0.965f, 0.1f, 0.025f), hex(0x5d8fd6));
        limb(a, {f.at(bodyU + side * 0.2f, top + 0.06f), f.at(bodyU + side * 0.3f, top + 0.18f), f.at(bodyU + side * 0.28f, top + 0.28f)},
             a.w * 0.05f, skin);
    }
    Shape body = f.ellipse(bodyU, (top + 0.66f) / 2, 0.24f, (0.66f - top) / 2 + 0.03f);
    toon(a, body, skin);
    toon(a, intersect(grown(body, a.line()), f.rect(0, 0.56f, 1, 0.72f)), kWhite, 0.7f);
    babyHead(a, face, rx, ry, skin, mood);
}

// A fan of sepia scan with the baby curled up in it.
void ultrasound(Art& a) {
    const Rgba tint = a.colourOr(hex(0xc8b88a));
    a.c.fill(roundRect({a.w / 2, a.h / 2}, a.w / 2, a.h / 2, 0), hex(0x15120c));
    Frame f = fillFrame(a, 0);
    a.c.fill(f.poly({{0.5f, 0.0f}, {1.0f, 0.75f}, {0.75f, 1.0f}, {0.25f, 1.0f}, {0.0f, 0.75f}}),
             radial(f.at(0.5f, 0.0f), a.h, withAlpha(darker(tint, 0.55f), 1), darker(tint, 0.8f)));
    // The speckles go on before the baby, which is nearly opaque and lets them show only faintly.
    for (int i = 0; i < 60; ++i)
        a.c.fill(circle(f.at(0.15f + 0.7f * a.rng.uniform(), 0.2f + 0.75f * a.rng.uniform()), 1.2f), withAlpha(tint, 0.35f));
    const Rgba baby = withAlpha(lighter(tint, 0.2f), 0.9f);
    a.c.fill(f.line({{0.58f, 0.45f}, {0.68f, 0.6f}, {0.62f, 0.78f}, {0.45f, 0.82f}}, 0.09f), baby);
    a.c.fill(f.circle(0.43f, 0.47f, 0.13f), baby);
    a.c.fill(f.line({{0.5f, 0.62f}, {0.4f, 0.7f}}, 0.025f), baby);
    a.c.fill(f.circle(0.4f, 0.45f, 0.015f), darker(tint, 0.6f));
}

void sitting(Art& a, Rgba skin, Mood mood) {
    // The picture's number varies the blanket's colour, which is used only when the baby is
    // swaddled.
    const Rgba wrap = varied(hex(0xa8d8ff), a.number);
    const bool swaddled = a.hasAny({"swaddl", "wrap", "blanket"});
    Frame f = fitFrame(a, 0.8f, a.line() * 2);
    if (swaddled) {
        toon(a, f.ellipse(0.5f, 0.72f, 0.42f, 0.27f), wrap);
        toon(a, f.poly({{0.12f, 0.6f}, {0.88f, 0.6f}, {0.5f, 0.85f}}), lighter(wrap, 0.25f));
    } else {
        for (float side : {-1.0f, 1.0f}) {
            toon(a, f.ellipse(0.5f + side * 0.16f, 0.92f, 0.11f, 0.07f), skin);
            toon(a, f.capsule(0.5f + side * 0.22f, 0.6f, 0.5f + side * 0.36f, 0.72f, 0.07f), skin);
        }
        toon(a, f.ellipse(0.5f, 0.7f, 0.26f, 0.2f), skin);
        // Slightly wider than the body ellipse and cut off above 0.76, so it wraps the body's
        // lower edge.
        toon(a, intersect(f.ellipse(0.5f, 0.72f, 0.28f, 0.2f), f.rect(0, 0.76f, 1, 1)), kWhite, 0.7f);
    }
    Frame head = f.sub(0.2f, 0.02f, 0.8f, 0.5f);
    // faceIn puts the eyes at 0.12 + 0.88 * 0.42, about 0.49 of the head frame, and babyHead then
    // centres the skull just below them.
    babyHead(a, faceIn(head.sub(0.08f, 0.12f, 0.92f, 1.0f)), head.lu() * 0.5f, head.lv() * 0.48f, skin, mood);
}

}  // namespace

void paintBaby(Art& a) {
    // A row colour counts as skin only when it is light; a darker one falls back to kBabySkin.
    const Rgba skin = a.row.colour && luminance(*a.row.colour) > 0.6f ? *a.row.colour : kBabySkin;
    const Mood mood = moodOf(a, Mood::Smile);
    // The first match wins, so a scan of a baby lying down is still painted as a scan. It uses
    // neither skin nor mood.
    if (a.says({"ultrasound", "sepia", "unborn"})) return ultrasound(a);
    if (a.says({"lying", "on its back"})) return lying(a, skin, mood);
    if (a.says({"toddler", "standing"})) return toddler(a, skin, mood);
    sitting(a, skin, mood);
}
