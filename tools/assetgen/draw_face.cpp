// Faces and hair, shared by heads, bodies and babies, and the face and hair kinds themselves.
#include "art.h"

#include <algorithm>
#include <cmath>

namespace {

const Rgba kEye = hex(0x3b2626);
const Rgba kLip = hex(0xb8464f);
const Rgba kMouth = hex(0x7d2230);
const Rgba kCheek = hex(0xff7f8f, 0.45f);
const Rgba kTear = hex(0x7cc8ff, 0.9f);

// A bow from (u0, v) to (u1, v); positive sag bends it down (a smile).
std::vector<Pt> bow(float u0, float u1, float v, float sag) {
    std::vector<Pt> pts;
    for (int i = 0; i <= 10; ++i) {
        float t = i / 10.0f, x = 2 * t - 1;
        pts.push_back({u0 + (u1 - u0) * t, v + sag * (1 - x * x)});
    }
    return pts;
}

void openEye(Art& a, const Frame& f, float u, float v) {
    a.c.fill(f.ellipse(u, v, 0.075f, 0.095f), kEye);
    a.c.fill(f.circle(u + 0.025f, v - 0.035f, 0.028f), kWhite);
    a.c.fill(f.circle(u - 0.02f, v + 0.035f, 0.013f), withAlpha(kWhite, 0.8f));
}

void eyes(Art& a, const Frame& f, Mood mood) {
    const float v = 0.42f, t = 0.022f;
    for (float u : {0.33f, 0.67f}) {
        switch (mood) {
        case Mood::Closed: a.c.fill(f.line(bow(u - 0.08f, u + 0.08f, v, 0.04f), t), kEye); break;
        case Mood::Laugh: a.c.fill(f.line(bow(u - 0.08f, u + 0.08f, v + 0.02f, -0.05f), t), kEye); break;
        case Mood::Cry:
            a.c.fill(f.line(bow(u - 0.08f, u + 0.08f, v, 0.03f), t), kEye);
            a.c.fill(f.ellipse(u + (u < 0.5f ? -0.05f : 0.05f), v + 0.13f, 0.03f, 0.06f), kTear);
            break;
        default: openEye(a, f, u, v); break;
        }
        if (mood == Mood::Sad || mood == Mood::Cry) {
            float inner = u < 0.5f ? u + 0.07f : u - 0.07f, outer = u < 0.5f ? u - 0.07f : u + 0.07f;
            a.c.fill(f.capsule(outer, v - 0.12f, inner, v - 0.17f, 0.016f), kEye);
        }
    }
}

void mouth(Art& a, const Frame& f, Mood mood) {
    const float v = 0.72f;
    switch (mood) {
    case Mood::Smile:
    case Mood::Laugh: {
        float r = mood == Mood::Laugh ? 0.16f : 0.12f;
        Shape open = intersect(f.ellipse(0.5f, v - 0.03f, r, r), f.rect(0.2f, v - 0.03f, 0.8f, v + 0.3f));
        a.c.fill(open, kMouth);
        a.c.fill(intersect(open, f.ellipse(0.5f, v + r * 0.9f, r * 0.7f, r * 0.45f)), hex(0xff8a9a));
        a.c.stroke(open, a.line() * 0.6f, kLip);
        break;
    }
    case Mood::Sad: a.c.fill(f.line(bow(0.4f, 0.6f, v + 0.03f, -0.045f), 0.02f), kLip); break;
    case Mood::Cry: {
        Shape open = intersect(f.ellipse(0.5f, v + 0.05f, 0.11f, 0.09f), f.rect(0.3f, v - 0.1f, 0.7f, v + 0.05f));
        a.c.fill(open, kMouth);
        a.c.stroke(open, a.line() * 0.6f, kLip);
        break;
    }
    default: a.c.fill(f.line(bow(0.4f, 0.6f, v - 0.01f, 0.045f), 0.02f), kLip); break;
    }
}

}  // namespace

void drawFeatures(Art& a, const Frame& f, Mood mood, bool withEyes) {
    if (withEyes) {
        eyes(a, f, mood);
        a.c.fill(f.ellipse(0.2f, 0.6f, 0.08f, 0.05f), kCheek);
        a.c.fill(f.ellipse(0.8f, 0.6f, 0.08f, 0.05f), kCheek);
        a.c.fill(f.line(bow(0.47f, 0.53f, 0.56f, 0.02f), 0.012f), darker(kSkin, 0.25f));
    }
    mouth(a, f, mood);
}

void drawHairBack(Art& a, const Frame& f, const Look& look) {
    // Long hair must end inside the picture, not be cut by its edge.
    const float bottom = std::min(1.45f, (a.h - a.line() * 2 - f.o.y) / std::max(f.lv(), 1.0f));
    const Shape crown = f.ellipse(0.5f, 0.45f, 0.6f, 0.55f);
    Shape hair = crown;
    switch (look.style) {
    case 0: hair = unite(crown, f.rect(-0.1f, 0.45f, 1.1f, std::max(0.6f, bottom), 0.22f)); break;
    case 1:
        hair = unite(crown, f.ellipse(1.0f, 0.62f, 0.2f, std::min(0.45f, bottom - 0.62f)));
        break;
    case 2:
        for (int i = 0; i < 9; ++i) {
            float ang = 3.14159f * (1.0f + i / 8.0f);
            hair = unite(hair, f.circle(0.5f + 0.55f * std::cos(ang), 0.48f + 0.5f * std::sin(ang), 0.15f));
        }
        hair = unite(hair, f.circle(0.5f, std::max(-0.08f, -f.o.y / f.lv() + 0.22f), 0.22f));
        break;
    default: hair = unite(crown, f.rect(-0.08f, 0.45f, 1.08f, std::min(0.95f, bottom), 0.2f)); break;
    }
    toon(a, hair, look.hair);
    if (look.style == 1) a.c.fill(f.ellipse(0.93f, 0.36f, 0.06f, 0.08f), lighter(look.dress, 0.1f));
}

void drawHairFront(Art& a, const Frame& f, const Look& look) {
    Shape cap = cut(f.ellipse(0.5f, 0.34f, 0.56f, 0.4f), f.ellipse(0.5f, 0.78f, 0.5f, 0.5f));
    if (look.style == 1) cap = cut(cap, f.ellipse(0.72f, 0.3f, 0.16f, 0.1f));
    if (look.style == 2)
        for (float u : {0.28f, 0.5f, 0.72f}) cap = unite(cap, f.circle(u, 0.2f, 0.13f));
    toon(a, cap, look.hair);
    a.c.fill(intersect(cap, f.line({{0.2f, 0.14f}, {0.38f, 0.05f}}, 0.03f)), withAlpha(lighter(look.hair, 0.6f), 0.6f));
}

void paintFace(Art& a) {
    // A soft skin patch under the features hides whatever face the head below already shows.
    const bool eyesOnly = a.has("eye");
    const bool mouthOnly = a.has("mouth") || a.h < a.w * 0.5f;
    Frame f = fillFrame(a, a.line());
    Rgba skin = a.colourOr(kSkin);
    a.c.fill(f.ellipse(0.5f, 0.5f, 0.5f, 0.5f), radial(f.at(0.5f, 0.5f), std::max(a.w, a.h) * 0.5f, skin, withAlpha(skin, 0.0f)));
    a.c.fill(f.ellipse(0.5f, 0.5f, 0.42f, 0.42f), withAlpha(skin, 0.9f));
    Mood mood = moodOf(a, eyesOnly ? Mood::Closed : Mood::Neutral);
    if (eyesOnly) {
        eyes(a, f.sub(0, -0.7f, 1, 1.6f), mood);
    } else if (mouthOnly) {
        mouth(a, f.sub(0, -1.6f, 1, 1.1f), mood);
    } else {
        drawFeatures(a, f, mood);
    }
}

void paintHead(Art& a) {
    const int mother = motherOf(a);
    const Look look = lookOf(mother ? mother : a.number);
    Frame all = fitFrame(a, 1.0f, a.line() * 2);
    Frame head = all.sub(0.14f, 0.08f, 0.86f, 0.8f);
    if (!a.hasAny({"bald", "no hair"})) drawHairBack(a, head, look);
    Rgba skin = a.colourOr(kSkin);
    toon(a, head.rect(0.38f, 0.8f, 0.62f, 1.25f, 0.08f), skin, 0.8f);
    toon(a, head.ellipse(0.02f, 0.55f, 0.08f, 0.1f), skin);
    toon(a, head.ellipse(0.98f, 0.55f, 0.08f, 0.1f), skin);
    toon(a, head.ellipse(0.5f, 0.5f, 0.5f, 0.5f), skin);
    if (!a.hasAny({"no face", "faceless", "blank"})) drawFeatures(a, head.sub(0.05f, 0.05f, 0.95f, 1.0f), moodOf(a, Mood::Smile));
    if (!a.hasAny({"bald", "no hair"})) drawHairFront(a, head, look);
}

void paintHair(Art& a) {
    const int mother = motherOf(a);
    Look look = lookOf(mother ? mother : a.number);
    if (!mother && a.row.colour && a.number <= 1) look.hair = *a.row.colour;
    Frame head = fitFrame(a, 1.0f, a.line() * 2).sub(0.14f, 0.1f, 0.86f, 0.72f);
    drawHairBack(a, head, look);
    // The face stays clear: hair alone, to lie over a head drawn separately.
    a.c.erase(head.ellipse(0.5f, 0.56f, 0.45f, 0.42f));
    drawHairFront(a, head, look);
}
