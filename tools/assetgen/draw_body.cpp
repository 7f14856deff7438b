// Mothers, babies and hands.
#include "art.h"

#include <algorithm>
#include <cmath>

namespace {

const Rgba kGown = hex(0x9fd3f0);

// A head fitted at the top of the frame: its square box (u0..u1, v0..v1) in pixels.
Frame headBox(const Frame& f, float u0, float u1, float v0) {
    const float v1 = v0 + (u1 - u0) * f.lu() / f.lv();
    return f.sub(u0, v0, u1, v1);
}

void drawHead(Art& a, const Frame& head, const Look* look, Mood mood) {
    toon(a, head.ellipse(0.02f, 0.55f, 0.08f, 0.1f), kSkin);
    toon(a, head.ellipse(0.98f, 0.55f, 0.08f, 0.1f), kSkin);
    toon(a, head.ellipse(0.5f, 0.5f, 0.5f, 0.5f), kSkin);
    if (!a.hasAny({"no face", "faceless", "blank"})) drawFeatures(a, head.sub(0.05f, 0.05f, 0.95f, 1.0f), mood);
    if (look) drawHairFront(a, head, *look);
}

}  // namespace

void paintBody(Art& a) {
    const int mother = motherOf(a);
    const Look look = lookOf(mother);
    const bool withHead = !a.hasAny({"headless", "no head", "without head", "without a head", "neck down", "below the head"});
    const bool withHair = withHead && mother && !a.hasAny({"bald", "no hair", "without hair", "hair drawn", "hair separate"});
    const Rgba dress = mother ? look.dress : a.colourOr(kGown);
    Frame f = fitFrame(a, std::clamp(a.w / a.h, 0.35f, 0.75f), a.line() * 2);

    Frame head = headBox(f, 0.33f, 0.67f, 0.01f);
    const float shoulder = withHead ? head.at(0, 1.12f).y : f.at(0, 0.05f).y;
    const float s = (shoulder - f.o.y) / f.lv();
    Frame b = f.sub(0, (s - 0.29f) / 0.71f, 1, 1);  // unit v 0.29 is the shoulder line

    if (withHair) drawHairBack(a, head, look);
    for (float u : {0.42f, 0.58f}) {
        toon(a, b.capsule(u, 0.72f, u + (u - 0.5f) * 0.1f, 0.93f, 0.055f), kSkin);
        toon(a, b.ellipse(u + (u - 0.5f) * 0.3f, 0.95f, 0.085f, 0.03f), darker(dress, 0.35f));
    }
    toon(a, b.capsule(0.5f, withHead ? 0.2f : 0.22f, 0.5f, 0.31f, 0.06f), kSkin);
    toon(a, grown(b.poly({{0.35f, 0.3f}, {0.65f, 0.3f}, {0.72f, 0.45f}, {0.83f, 0.8f}, {0.17f, 0.8f}, {0.28f, 0.45f}}),
                  b.lu() * 0.02f),
         dress);
    a.c.fill(b.poly({{0.44f, 0.29f}, {0.56f, 0.29f}, {0.5f, 0.36f}}), kSkin);
    Shape belly = b.ellipse(0.53f, 0.58f, 0.27f, 0.14f);
    toon(a, belly, lighter(dress, 0.12f));
    gloss(a, belly, 0.3f);
    for (float side : {-1.0f, 1.0f}) {
        const float u = 0.5f + side * 0.2f;
        toon(a, b.line({{u, 0.33f}, {u + side * 0.1f, 0.5f}, {0.5f + side * 0.14f, 0.61f}}, 0.045f), kSkin);
        toon(a, b.ellipse(u + side * 0.01f, 0.335f, 0.075f, 0.045f), dress);
        toon(a, b.circle(0.5f + side * 0.13f, 0.61f, 0.05f), kSkin);
    }
    if (withHead) drawHead(a, head, withHair ? &look : nullptr, moodOf(a, Mood::Smile));
}

void paintHand(Art& a) {
    const Rgba skin = a.colourOr(kSkin);
    if (a.hasAny({"arm", "model"})) {
        // An arm hanging from the shoulder, the hand at its lower end.
        Frame f = fitFrame(a, std::clamp(a.w / a.h, 0.2f, 0.6f), a.line() * 2);
        toon(a, f.capsule(0.5f, 0.08f, 0.5f, 0.8f, 0.2f), skin);
        toon(a, f.ellipse(0.5f, 0.86f, 0.3f, 0.11f), skin);
        toon(a, f.ellipse(0.78f, 0.8f, 0.1f, 0.05f), skin);
        return;
    }
    // A pointing hand, index finger up, for showing the child where to touch.
    Frame f = fitFrame(a, 0.72f, a.line() * 2);
    toon(a, f.rect(0.24f, 0.86f, 0.84f, 0.99f, 0.05f), a.row.colour ? lighter(*a.row.colour, 0.3f) : hex(0x4fc3f7));
    toon(a, f.capsule(0.4f, 0.1f, 0.4f, 0.55f, 0.1f), skin);
    Shape fist = f.rect(0.2f, 0.42f, 0.88f, 0.88f, 0.22f);
    toon(a, fist, skin);
    toon(a, f.ellipse(0.18f, 0.6f, 0.12f, 0.08f), skin);
    for (float v : {0.55f, 0.66f, 0.77f}) a.c.fill(f.capsule(0.58f, v, 0.8f, v, 0.015f), darker(skin, 0.25f));
    a.c.fill(f.ellipse(0.4f, 0.16f, 0.06f, 0.035f), lighter(skin, 0.5f));
}

void paintBaby(Art& a) {
    const Rgba wrap = varied(a.colourOr(hex(0xa8d8ff)), a.number);
    const bool swaddled = a.hasAny({"swaddl", "wrap", "blanket"});
    const bool headOnly = a.namedAny({"head", "face"});
    const Mood mood = moodOf(a, Mood::Smile);
    Frame f = fitFrame(a, headOnly ? 1.0f : 0.8f, a.line() * 2);
    Frame head = headOnly ? f.sub(0.06f, 0.06f, 0.94f, 0.94f) : f.sub(0.2f, 0.02f, 0.8f, 0.02f + 0.6f * 0.8f);
    if (!headOnly) {
        if (swaddled) {
            toon(a, f.ellipse(0.5f, 0.72f, 0.42f, 0.27f), wrap);
            toon(a, f.poly({{0.12f, 0.6f}, {0.88f, 0.6f}, {0.5f, 0.85f}}), lighter(wrap, 0.25f));
        } else {
            for (float side : {-1.0f, 1.0f}) {
                toon(a, f.ellipse(0.5f + side * 0.16f, 0.92f, 0.11f, 0.07f), kSkin);
                toon(a, f.capsule(0.5f + side * 0.22f, 0.6f, 0.5f + side * 0.36f, 0.72f, 0.07f), kSkin);
            }
            toon(a, f.ellipse(0.5f, 0.7f, 0.26f, 0.2f), kSkin);
            toon(a, intersect(f.ellipse(0.5f, 0.72f, 0.28f, 0.2f), f.rect(0, 0.76f, 1, 1)), kWhite, 0.7f);
        }
    }
    toon(a, head.ellipse(0.02f, 0.55f, 0.07f, 0.09f), kSkin);
    toon(a, head.ellipse(0.98f, 0.55f, 0.07f, 0.09f), kSkin);
    toon(a, head.ellipse(0.5f, 0.5f, 0.5f, 0.48f), kSkin);
    drawFeatures(a, head.sub(0.08f, 0.12f, 0.92f, 1.0f), mood);
    a.c.fill(head.line({{0.5f, 0.1f}, {0.55f, 0.0f}, {0.62f, 0.04f}, {0.58f, 0.1f}}, 0.025f), hex(0x8a5a2b));
    if (swaddled && !headOnly) toon(a, cut(head.ellipse(0.5f, 0.42f, 0.62f, 0.6f), head.ellipse(0.5f, 0.56f, 0.5f, 0.5f)), wrap);
}
