// Mothers (standing, seated, or a torso behind the table), skin and tissue seen close, hands.
#include <algorithm>
#include <cmath>

#include "art.h"
#include "hints.h"

namespace {

const Rgba kGown = hex(0xa9d8f2);
const Rgba kBlouse = hex(0xfff4ea);

Pt px(const Art& a, Pt fraction) { return {fraction.x * a.w, fraction.y * a.h}; }

// A square frame of side 2r centred on c.
Frame square(Pt c, float r) { return {{c.x - r, c.y - r}, {2 * r, 0}, {0, 2 * r}}; }

void arm(Art& a, std::vector<Pt> path, float r, Rgba sleeve) {
    toon(a, polyline(path, r), kSkin);
    toon(a, circle(path.back(), r * 1.15f), kSkin);
    toon(a, ellipse(path.front(), r * 1.7f, r * 1.1f), sleeve);
}

void standing(Art& a) {
    const int mother = motherOf(a);
    const Look look = lookOf(mother);
    const bool withHair = mother && !a.hasAny({"bald", "no hair", "without hair"});
    const Rgba dress = mother ? look.dress : kBlouse;
    Frame f = fitFrame(a, std::clamp(a.w / a.h, 0.35f, 0.75f), a.line() * 2);

    Frame head = f.sub(0.33f, 0.01f, 0.67f, 0.01f + 0.34f * f.lu() / f.lv());
    if (auto hint = hintPoint(a.row, "head")) {
        const Pt c = px(a, *hint);
        head = square(c, std::min(0.25f * a.w, c.y * 0.92f));
    }
    const float shoulder = head.at(0, 1.08f).y;
    const float s = std::clamp((shoulder - f.o.y) / f.lv(), 0.05f, 0.6f);
    Frame b = f.sub(0, (s - 0.29f) / 0.71f, 1, 1);    // unit v 0.29 is the shoulder line
    b.o.x += (head.at(0.5f, 0).x - a.w / 2) * 0.35f;  // the body leans a little under a head set aside
    if (auto soles = a.spotBox("soles")) {
        // The shoes' bottoms (outline included) rest on the soles' line, so a rule that stands
        // the picture's lower edge on something stands her feet there.
        const float drop = soles->y1 - 1 - a.line() * 0.5f - b.at(0.5f, 0.98f).y;
        head.o.y += drop, b.o.y += drop;
    }

    if (withHair) drawHairBack(a, head, look);
    for (float u : {0.42f, 0.58f}) {
        toon(a, b.capsule(u, 0.72f, u + (u - 0.5f) * 0.1f, 0.93f, 0.055f), kSkin);
        toon(a, b.ellipse(u + (u - 0.5f) * 0.3f, 0.95f, 0.085f, 0.03f), darker(mother ? dress : hex(0xd98aa8), 0.35f));
    }
    toon(a, capsule(head.at(0.5f, 0.8f), b.at(0.5f, 0.31f), b.lu() * 0.06f), kSkin);
    toon(a, grown(b.poly({{0.35f, 0.3f}, {0.65f, 0.3f}, {0.72f, 0.45f}, {0.83f, 0.8f}, {0.17f, 0.8f}, {0.28f, 0.45f}}), b.lu() * 0.02f),
         dress);
    a.c.fill(b.poly({{0.44f, 0.29f}, {0.56f, 0.29f}, {0.5f, 0.36f}}), kSkin);
    Shape belly = b.ellipse(0.53f, 0.58f, 0.27f, 0.14f);
    toon(a, belly, lighter(dress, 0.12f));
    gloss(a, belly, 0.3f);
    const auto wrist = hintPoint(a.row, "wrist");
    for (float side : {-1.0f, 1.0f}) {
        const float u = 0.5f + side * 0.2f;
        std::vector<Pt> path{b.at(u, 0.33f), b.at(u + side * 0.1f, 0.5f), b.at(0.5f + side * 0.14f, 0.61f)};
        // The front arm reaches the wrist the notes give (where a bracelet goes).
        if (wrist && side > 0) path = {b.at(u, 0.33f), b.at(u + 0.08f, 0.46f), px(a, *wrist)};
        arm(a, path, b.lu() * 0.045f, dress);
    }
    drawHead(a, head, withHair ? &look : nullptr, moodOf(a, Mood::Smile));
}

// Sitting on the examination bed in a gown; hair and faces are laid over the head.
void seated(Art& a) {
    const auto span = hintSpan(a.row, "head").value_or(std::make_pair(0.01f, 0.3f));
    const float headH = (span.second - span.first) * a.h;
    const Pt headC{a.w / 2, (span.first + span.second) / 2 * a.h};
    Frame head{{headC.x - headH * 0.45f, headC.y - headH / 2}, {headH * 0.9f, 0}, {0, headH}};
    const float sv = span.second + 0.02f, r = a.w * 0.05f;
    const Pt belly = px(a, hintPoint(a.row, "belly").value_or(Pt{0.5f, 0.75f}));
    const Pt wound = px(a, hintPoint(a.row, "wound").value_or(Pt{0.9f, 0.55f}));
    Frame f = fillFrame(a, a.line() * 2);
    toon(a, capsule(headC, f.at(0.5f, sv + 0.03f), a.w * 0.08f), kSkin);
    toon(a, f.poly({{0.2f, sv}, {0.8f, sv}, {0.93f, 1.0f}, {0.07f, 1.0f}}), kGown);
    a.c.fill(f.poly({{0.42f, sv - 0.005f}, {0.58f, sv - 0.005f}, {0.5f, sv + 0.05f}}), kSkin);
    Shape bump = ellipse(belly, a.w * 0.33f, a.h * 0.19f);
    toon(a, bump, lighter(kGown, 0.15f));
    gloss(a, bump, 0.3f);
    arm(a, {f.at(0.21f, sv + 0.03f), f.at(0.1f, 0.56f), {belly.x - a.w * 0.26f, belly.y - a.h * 0.02f}}, r, kGown);
    arm(a, {f.at(0.79f, sv + 0.03f), wound, {belly.x + a.w * 0.26f, belly.y - a.h * 0.02f}}, r, kGown);
    // The face is left to the face pictures laid over this one, but for the open eyes that
    // the blink's lids cover.
    for (float u : {0.02f, 0.98f}) toon(a, head.ellipse(u, 0.55f, 0.08f, 0.1f), kSkin);
    toon(a, head.ellipse(0.5f, 0.5f, 0.5f, 0.5f), kSkin);
    if (auto eyes = a.spotBox("eyes")) drawOpenEyes(a, *eyes);
}

// Behind the table: neck, shoulders, the pregnant belly and the arms resting forward.
void torso(Art& a) {
    Frame f = fillFrame(a, a.line() * 2);
    if (auto span = hintSpan(a.row, "torso")) f = f.sub(0, span->first, 1, span->second);
    // Above it, the open eyes that show through the head's openings when the lids are up.
    if (auto eyes = a.spotBox("eyes")) {
        const Box e = *eyes;
        a.c.fill(roundRect({(e.x0 + e.x1) / 2, (e.y0 + e.y1) / 2}, (e.x1 - e.x0) / 2, (e.y1 - e.y0) / 2, (e.y1 - e.y0) / 2), kSkin);
        drawOpenEyes(a, e);
    }
    toon(a, f.capsule(0.5f, 0.0f, 0.5f, 0.24f, 0.07f), kSkin);
    toon(a, grown(f.poly({{0.24f, 0.22f}, {0.76f, 0.22f}, {0.88f, 1.0f}, {0.12f, 1.0f}}), f.lu() * 0.03f), kBlouse);
    a.c.fill(f.poly({{0.42f, 0.21f}, {0.58f, 0.21f}, {0.5f, 0.3f}}), kSkin);
    Shape belly = f.ellipse(0.5f, 0.74f, 0.34f, 0.25f);
    toon(a, belly, lighter(kBlouse, 0.3f));
    gloss(a, belly, 0.35f);
    for (float side : {-1.0f, 1.0f})
        arm(a, {f.at(0.5f + side * 0.28f, 0.27f), f.at(0.5f + side * 0.4f, 0.62f), f.at(0.5f + side * 0.22f, 0.93f)},
            f.lu() * 0.055f, kBlouse);
}

// Skin seen from above: the round belly, or the belly below it where the cut goes.
void skinFromAbove(Art& a) {
    const Pt mid{a.w / 2, a.h / 2};
    const Rgba skin = kSkin;
    Shape s = a.says({"round"}) ? ellipse(mid, a.w / 2 - a.line(), a.h / 2 - a.line())
                                : roundRect(mid, a.w / 2 - a.line(), a.h / 2 - a.line(), std::min(a.w, a.h) * 0.3f);
    a.c.fill(s, radial({mid.x - a.w * 0.1f, mid.y - a.h * 0.15f}, std::max(a.w, a.h) * 0.7f, lighter(skin, 0.25f),
                       darker(skin, 0.12f)));
    a.c.stroke(s, a.line(), darker(skin, 0.3f));
    if (a.says({"round"})) {
        a.c.fill(polyline({{mid.x - a.w * 0.03f, mid.y}, {mid.x, mid.y + a.h * 0.02f}, {mid.x + a.w * 0.03f, mid.y}},
                          a.line() * 0.8f),
                 darker(skin, 0.35f));
        gloss(a, s, 0.3f);
    }
}

void tissue(Art& a) {
    const Rgba c = a.colourOr(hex(0xcd5c5c));
    Shape blob = roundRect({a.w / 2, a.h / 2}, a.w / 2 - a.line(), a.h / 2 - a.line(), std::min(a.w, a.h) * 0.45f);
    a.c.fill(blob, radial({a.w / 2, a.h / 2}, std::max(a.w, a.h) * 0.6f, lighter(c, 0.15f), darker(c, 0.3f)));
    for (int i = 0; i < 5; ++i) {
        float v = 0.25f + 0.12f * static_cast<float>(i);
        a.c.fill(intersect(blob, polyline({{0, v * a.h}, {a.w * 0.5f, (v - 0.04f) * a.h}, {a.w, v * a.h}}, a.line() * 0.6f)),
                 withAlpha(darker(c, 0.35f), 0.6f));
    }
    a.c.fill(intersect(blob, ellipse({a.w * 0.35f, a.h * 0.3f}, a.w * 0.15f, a.h * 0.08f)), withAlpha(kWhite, 0.3f));
}

}  // namespace

void paintBody(Art& a) {
    if (a.says({"seated", "sitting"})) return seated(a);
    if (a.says({"torso"})) return torso(a);
    if (a.says({"standing", "figure"})) return standing(a);
    if (a.says({"tissue", "wound's inside"})) return tissue(a);
    if (a.says({"seen from above"})) return skinFromAbove(a);
    standing(a);
}

void paintHand(Art& a) {
    const Rgba skin = kSkin;
    if (a.says({"forearm", "mother's"}) || a.namedAny({"model"})) {
        // The mother's hand and forearm, hanging from above.
        Frame f = fitFrame(a, std::clamp(a.w / a.h, 0.3f, 0.8f), a.line() * 2);
        toon(a, f.capsule(0.55f, 0.02f, 0.5f, 0.62f, 0.2f), skin);
        toon(a, f.ellipse(0.5f, 0.74f, 0.3f, 0.2f), skin);
        for (float u : {0.32f, 0.44f, 0.56f, 0.68f}) toon(a, f.capsule(u, 0.8f, u, 0.93f, 0.06f), skin, 0.7f);
        toon(a, f.ellipse(0.82f, 0.7f, 0.08f, 0.12f), skin, 0.7f);
        return;
    }
    // A pointing hand for showing the child where to touch, the finger the way the notes say.
    const Pt d = hintDirection(a.row, {"finger"}).value_or(Pt{0, -1});
    Frame f = fitFrame(a, 0.72f, a.line() * 2, std::atan2(d.x, -d.y) * 57.29578f);
    toon(a, f.rect(0.24f, 0.86f, 0.84f, 0.99f, 0.05f), hex(0x4fc3f7));
    toon(a, f.capsule(0.4f, 0.1f, 0.4f, 0.55f, 0.1f), skin);
    Shape fist = f.rect(0.2f, 0.42f, 0.88f, 0.88f, 0.22f);
    toon(a, fist, skin);
    toon(a, f.ellipse(0.18f, 0.6f, 0.12f, 0.08f), skin);
    for (float v : {0.55f, 0.66f, 0.77f}) a.c.fill(f.capsule(0.58f, v, 0.8f, v, 0.015f), darker(skin, 0.25f));
    a.c.fill(f.ellipse(0.4f, 0.16f, 0.06f, 0.035f), lighter(skin, 0.5f));
}
