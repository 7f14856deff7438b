// Faces and hair, shared by heads, bodies and babies, and the face and hair kinds themselves.
#include <algorithm>
#include <cmath>

#include "art.h"
#include "hints.h"

namespace {

const Rgba kMouth = hex(0x7d2230);
const Rgba kCheek = hex(0xff7f8f, 0.45f);
const Rgba kTear = hex(0x7cc8ff, 0.9f);

// A bow from (u0, v) to (u1, v); positive sag bends it down (a smile).
std::vector<Pt> bow(float u0, float u1, float v, float sag) {
    std::vector<Pt> pts;
    for (int i = 0; i <= 10; ++i) {
        float t = static_cast<float>(i) / 10.0f, x = 2 * t - 1;
        pts.push_back({u0 + (u1 - u0) * t, v + sag * (1 - x * x)});
    }
    return pts;
}

// A square frame of the face's width with `at` at its unit point (0.5, v).
Frame around(Pt at, float width, float v) { return {{at.x - width / 2, at.y - width * v}, {width, 0}, {0, width}}; }

Rgba skinOf(const Art& a) { return a.hasAny({"baby", "toddler", "newborn", "child"}) ? kBabySkin : kSkin; }

}  // namespace

EyePair eyesIn(Box e) {
    const float w = e.x1 - e.x0, h = e.y1 - e.y0, y = (e.y0 + e.y1) / 2;
    return {{e.x0 + 0.27f * w, y}, {e.x0 + 0.73f * w, y}, 0.22f * w, 0.42f * h};
}

Shape eyeWhites(Box e) {
    const EyePair p = eyesIn(e);
    return unite(ellipse(p.left, p.rx * 0.78f, p.ry * 0.72f), ellipse(p.right, p.rx * 0.78f, p.ry * 0.72f));
}

void drawOpenEyes(Art& a, Box e) {
    const EyePair p = eyesIn(e);
    const Rgba ink = hex(0x3b2626);
    toon(a, eyeWhites(e), kWhite, 0.5f);
    for (Pt c : {p.left, p.right}) {
        a.c.fill(ellipse(c, p.rx * 0.36f, p.ry * 0.6f), ink);
        a.c.fill(circle({c.x + p.rx * 0.12f, c.y - p.ry * 0.22f}, p.ry * 0.18f), kWhite);
    }
}

Shape eyesClearing(Box e) {
    // An arch like a fringe's edge, holding the rectangle's corners with a little to spare.
    const float w = e.x1 - e.x0, h = e.y1 - e.y0, rx = w * 0.64f, lift = h * 0.2f;
    const float corner = w / 2 / rx, ry = (h / 2 + lift + 2) / std::sqrt(1 - corner * corner);
    return ellipse({(e.x0 + e.x1) / 2, (e.y0 + e.y1) / 2 - lift}, rx, ry);
}

FaceLayout faceIn(const Frame& f) { return {f.at(0.5f, 0.42f), f.at(0.5f, 0.72f), f.lu()}; }

void drawEyes(Art& a, const FaceLayout& face, Mood mood) {
    const Frame f = around(face.eyes, face.width, 0.42f);
    const float v = 0.42f, t = 0.022f;
    for (float u : {0.33f, 0.67f}) {
        switch (mood) {
            case Mood::Closed:
                a.c.fill(f.line(bow(u - 0.08f, u + 0.08f, v, 0.04f), t), face.eyeInk);
                break;
            case Mood::Laugh:
            case Mood::Smile:
                if (mood == Mood::Laugh || a.hasAny({"arched", "happy eyes"})) {
                    a.c.fill(f.line(bow(u - 0.08f, u + 0.08f, v + 0.02f, -0.05f), t), face.eyeInk);
                    break;
                }
                [[fallthrough]];
            default:
                a.c.fill(f.ellipse(u, v, 0.075f, 0.095f), face.eyeInk);
                a.c.fill(f.circle(u + 0.025f, v - 0.035f, 0.028f), kWhite);
                a.c.fill(f.circle(u - 0.02f, v + 0.035f, 0.013f), withAlpha(kWhite, 0.8f));
                break;
            case Mood::Cry:
                a.c.fill(f.line(bow(u - 0.08f, u + 0.08f, v, 0.03f), t), face.eyeInk);
                break;
        }
        if (mood == Mood::Cry || (mood == Mood::Sad && a.has("tear")))
            a.c.fill(f.ellipse(u + (u < 0.5f ? -0.05f : 0.05f), v + 0.14f, 0.03f, 0.06f), kTear);
        if (mood == Mood::Sad || mood == Mood::Cry || a.has("brow")) {
            const bool worried = mood == Mood::Sad || mood == Mood::Cry;
            float inner = u < 0.5f ? u + 0.07f : u - 0.07f, outer = u < 0.5f ? u - 0.07f : u + 0.07f;
            a.c.fill(f.capsule(outer, v - (worried ? 0.12f : 0.15f), inner, v - (worried ? 0.17f : 0.15f), 0.016f), face.eyeInk);
        }
    }
}

void drawMouth(Art& a, const FaceLayout& face, Mood mood) {
    const Frame f = around(face.mouth, face.width, 0.72f);
    const float v = 0.72f;
    switch (mood) {
        case Mood::Smile:
        case Mood::Laugh: {
            float r = mood == Mood::Laugh ? 0.16f : 0.12f;
            Shape open = intersect(f.ellipse(0.5f, v - 0.03f, r, r), f.rect(0.2f, v - 0.03f, 0.8f, v + 0.3f));
            a.c.fill(open, kMouth);
            a.c.fill(intersect(open, f.ellipse(0.5f, v + r * 0.9f, r * 0.7f, r * 0.45f)), hex(0xff8a9a));
            a.c.stroke(open, std::max(1.2f, face.width * 0.015f), face.lipInk);
            break;
        }
        case Mood::Sad:
            a.c.fill(f.line(bow(0.4f, 0.6f, v + 0.03f, -0.045f), 0.02f), face.lipInk);
            break;
        case Mood::Cry: {
            Shape open = intersect(f.ellipse(0.5f, v + 0.06f, 0.13f, 0.11f), f.rect(0.3f, v - 0.1f, 0.7f, v + 0.06f));
            a.c.fill(open, kMouth);
            a.c.stroke(open, std::max(1.2f, face.width * 0.015f), face.lipInk);
            break;
        }
        default:
            a.c.fill(f.line(bow(0.4f, 0.6f, v - 0.01f, 0.045f), 0.02f), face.lipInk);
            break;
    }
}

void drawCheeks(Art& a, const FaceLayout& face) {
    const Frame f = around(face.eyes, face.width, 0.42f);
    const float v = 0.42f + 0.6f * (face.mouth.y - face.eyes.y) / face.width;
    a.c.fill(f.ellipse(0.2f, v, 0.08f, 0.05f), kCheek);
    a.c.fill(f.ellipse(0.8f, v, 0.08f, 0.05f), kCheek);
}

void drawNoseAndMouth(Art& a, const FaceLayout& face, Mood mood) {
    const Pt nose{(face.eyes.x + face.mouth.x) / 2, face.eyes.y + (face.mouth.y - face.eyes.y) * 0.55f};
    a.c.fill(around(nose, face.width, 0.5f).line(bow(0.47f, 0.53f, 0.5f, 0.02f), 0.012f), darker(kSkin, 0.25f));
    drawMouth(a, face, mood);
}

void drawFeatures(Art& a, const FaceLayout& face, Mood mood) {
    drawEyes(a, face, mood);
    drawCheeks(a, face);
    drawNoseAndMouth(a, face, mood);
}

FaceLayout faceAround(Box eyes) {
    // drawEyes sets its eyes 0.34 of the face apart, the lids stand 0.46 of the rectangle apart.
    const float width = (eyes.x1 - eyes.x0) * 0.46f / 0.34f;
    const Pt mid{(eyes.x0 + eyes.x1) / 2, (eyes.y0 + eyes.y1) / 2};
    return {mid, {mid.x, mid.y + width * 0.3f}, width};
}

// What of the picture hair may fill: a rounded box inside its edges, so hair too big for the
// picture curves round at the edge, outline and all, instead of being cut off straight.
Shape hairRoom(const Art& a) {
    return roundRect({a.w / 2, a.h / 2}, a.w / 2 - a.line(), a.h / 2 - a.line(), std::min(a.w, a.h) * 0.3f);
}

void drawHairBack(Art& a, const Frame& f, const Look& look, const Shape* clear) {
    // Long hair must end inside the picture, not be cut by its edge.
    const float bottom = std::min(1.45f, (a.h - a.line() * 2 - f.o.y) / std::max(f.lv(), 1.0f));
    const Shape crown = f.ellipse(0.5f, 0.45f, 0.6f, 0.55f);
    Shape hair = crown;
    switch (look.style) {
        case 0:
            hair = unite(crown, f.rect(-0.1f, 0.45f, 1.1f, std::max(0.6f, bottom), 0.22f));
            break;
        case 1:
            hair = unite(crown, f.ellipse(1.0f, 0.62f, 0.2f, std::clamp(bottom - 0.62f, 0.15f, 0.45f)));
            break;
        case 2:
            for (int i = 0; i < 9; ++i) {
                float ang = 3.14159f * (1.0f + static_cast<float>(i) / 8.0f);
                hair = unite(hair, f.circle(0.5f + 0.55f * std::cos(ang), 0.48f + 0.5f * std::sin(ang), 0.15f));
            }
            hair = unite(hair, f.circle(0.5f, std::max(-0.08f, -f.o.y / f.lv() + 0.22f), 0.22f));
            break;
        default:
            hair = unite(crown, f.rect(-0.08f, 0.45f, 1.08f, std::min(0.95f, bottom), 0.2f));
            break;
    }
    if (clear) hair = cut(hair, *clear);
    hair = intersect(hair, hairRoom(a));
    toon(a, hair, look.hair);
    if (look.style == 1) a.c.fill(f.ellipse(0.93f, 0.36f, 0.06f, 0.08f), lighter(look.dress, 0.1f));
}

void drawHairFront(Art& a, const Frame& f, const Look& look, const Shape* clear) {
    Shape cap = cut(f.ellipse(0.5f, 0.34f, 0.56f, 0.4f), f.ellipse(0.5f, 0.78f, 0.5f, 0.5f));
    if (look.style == 1) cap = cut(cap, f.ellipse(0.72f, 0.3f, 0.16f, 0.1f));
    if (look.style == 2)
        for (float u : {0.28f, 0.5f, 0.72f}) cap = unite(cap, f.circle(u, 0.2f, 0.13f));
    if (look.style == 3) cap = unite(cap, f.ellipse(0.3f, 0.28f, 0.3f, 0.14f));
    if (clear) cap = cut(cap, *clear);
    cap = intersect(cap, hairRoom(a));
    toon(a, cap, look.hair);
    a.c.fill(intersect(cap, f.line({{0.2f, 0.14f}, {0.38f, 0.05f}}, 0.03f)), withAlpha(lighter(look.hair, 0.6f), 0.6f));
}

void drawHead(Art& a, const Frame& head, const Look* look, Mood mood, bool withMouth, const Box* eyes) {
    toon(a, head.ellipse(0.02f, 0.55f, 0.08f, 0.1f), kSkin);
    toon(a, head.ellipse(0.98f, 0.55f, 0.08f, 0.1f), kSkin);
    toon(a, head.ellipse(0.5f, 0.5f, 0.5f, 0.5f), kSkin);
    if (eyes) {
        // Openings where the open eyes under the head show, and the lids cover them.
        const FaceLayout face = faceAround(*eyes);
        drawCheeks(a, face);
        if (withMouth) drawNoseAndMouth(a, face, mood);
        const Shape clear = eyesClearing(*eyes);
        if (look) drawHairFront(a, head, *look, &clear);
        // Cut past the whites by their outline, which the lids leave showing as a closed eye's rim.
        a.c.erase(grown(eyeWhites(*eyes), a.line() * 0.5f));
        return;
    }
    if (!a.hasAny({"no face", "faceless", "blank"})) {
        FaceLayout face = faceIn(head.sub(0.05f, 0.05f, 0.95f, 1.0f));
        if (auto eyes = hintPoint(a.row, "eyes")) face.eyes.y = eyes->y * a.h;
        face.mouth.y = face.eyes.y + face.width * 0.3f;
        if (withMouth)
            drawFeatures(a, face, mood);
        else
            drawEyes(a, face, mood), drawCheeks(a, face);
    }
    if (look) drawHairFront(a, head, *look);
}

void paintFace(Art& a) {
    const Rgba skin = skinOf(a);
    // The row's colour inks the lips when it is red, the eyes and lashes when it is dark.
    const bool red = a.row.colour && a.row.colour->r - std::max(a.row.colour->g, a.row.colour->b) > 0.3f;
    const Rgba ink = a.row.colour && !red && luminance(*a.row.colour) < 0.5f ? *a.row.colour : hex(0x3b2626);
    const Rgba lip = red ? *a.row.colour : hex(0xb8464f);
    const Mood mood = moodOf(a, Mood::Neutral);
    if (a.says({"white", "pupil", "lid", "eyelid"})) {
        // Pieces of both eyes, laid over each other by the game: whites, pupils, lids.
        const EyePair eyes = eyesIn({0, 0, a.w, a.h});
        for (const Pt at : {eyes.left, eyes.right}) {
            if (a.says({"white"})) {
                toon(a, ellipse(at, eyes.rx, eyes.ry), kWhite, 0.6f);
            } else if (a.says({"pupil"})) {
                a.c.fill(circle(at, eyes.ry), ink);
                a.c.fill(circle({at.x + a.h * 0.14f, a.h * 0.36f}, a.h * 0.12f), kWhite);
            } else {
                // Lids the size of the whites they cover: a head's openings are cut to the whites
                // and their rim, and a lid beyond them would blink unseen under the head.
                const Shape lid = ellipse(at, eyes.rx * 0.78f, eyes.ry * 0.72f);
                toon(a, lid, skin, 0);
                const float rx = eyes.rx * 0.7f;
                a.c.fill(intersect(lid, polyline({{at.x - rx, at.y}, {at.x, at.y + eyes.ry * 0.4f}, {at.x + rx, at.y}},
                                                 std::max(1.0f, a.h * 0.05f))),
                         ink);
            }
        }
        return;
    }
    const bool lipsOnly = a.says({"lips only", "mouth only"});
    if (!lipsOnly && a.h < a.w * 0.7f && !a.says({"eye", "eyes"})) {
        // A mouth alone, sized to its box, to lie over a face.
        FaceLayout face{{a.w / 2, a.h / 2 - a.w * 0.66f}, {a.w / 2, a.h * 0.45f}, a.w * 2.2f};
        face.lipInk = lip;
        a.c.fill(ellipse({a.w / 2, a.h / 2}, a.w * 0.48f, a.h * 0.46f),
                 radial({a.w / 2, a.h / 2}, a.w * 0.48f, withAlpha(skin, 0.9f), withAlpha(skin, 0)));
        if (a.says({"cheek"}))
            for (float u : {0.12f, 0.88f}) a.c.fill(ellipse({u * a.w, a.h * 0.4f}, a.w * 0.1f, a.h * 0.14f), kCheek);
        drawMouth(a, face, mood);
        return;
    }
    FaceLayout face = faceIn(fillFrame(a, a.line()));
    face.width = a.w * 0.9f;
    face.eyeInk = ink;
    // A blink's eyes lie under this face: it leaves them to the pictures below.
    const auto blink = a.spotBox("eyes");
    if (blink)
        face.eyes = {(blink->x0 + blink->x1) / 2, (blink->y0 + blink->y1) / 2};
    else if (auto eyes = hintPoint(a.row, "eyes"))
        face.eyes = {eyes->x * a.w, eyes->y * a.h};
    if (auto mouth = a.spot("mouth"))
        face.mouth = *mouth;
    else if (auto hinted = hintPoint(a.row, "mouth"))
        face.mouth = {hinted->x * a.w, hinted->y * a.h};
    else
        face.mouth = {face.eyes.x, face.eyes.y + face.width * 0.3f};
    face.width = std::min(face.width, std::abs(face.mouth.y - face.eyes.y) / 0.3f);
    face.lipInk = lip;
    const bool overlay = a.says({"overlay", "transparent elsewhere"});
    const bool withMouth = lipsOnly || !overlay || a.says({"mouth", "smile", "grin"});
    const bool withEyes = !lipsOnly && !blink;
    if (overlay) {
        // Skin under each feature hides what the face below shows there.
        if (withEyes) a.c.fill(ellipse(face.eyes, face.width * 0.42f, face.width * 0.16f),
                               radial(face.eyes, face.width * 0.42f, skin, withAlpha(skin, 0)));
        if (withMouth) a.c.fill(ellipse(face.mouth, face.width * 0.22f, face.width * 0.12f),
                                radial(face.mouth, face.width * 0.22f, skin, withAlpha(skin, 0)));
    } else {
        toon(a, ellipse({a.w / 2, a.h / 2}, a.w / 2 - a.line() * 1.5f, a.h / 2 - a.line() * 1.5f), skin, 0.6f);
    }
    if (withEyes && withMouth)
        drawFeatures(a, face, mood);
    else if (withEyes)
        drawEyes(a, face, mood), drawCheeks(a, face);
    else if (blink)
        drawCheeks(a, face), drawNoseAndMouth(a, face, mood);
    else
        drawMouth(a, face, mood);
}

void paintHead(Art& a) {
    const int mother = motherOf(a);
    const Look look = lookOf(mother ? mother : a.number);
    const bool hair = !a.hasAny({"bald", "no hair"});
    Frame head = fillFrame(a, 0).sub(0.09f, 0.06f, 0.91f, 0.97f);
    if (hair) drawHairBack(a, head, look);
    toon(a, head.rect(0.36f, 0.85f, 0.64f, 1.1f, 0.06f), kSkin, 0.8f);
    const auto eyes = a.spotBox("eyes");
    drawHead(a, head, hair ? &look : nullptr, moodOf(a, Mood::Smile), !a.says({"mouth area left bare", "no mouth"}), eyes ? &*eyes : nullptr);
}

void paintHair(Art& a) {
    const int mother = motherOf(a);
    Look look = lookOf(mother ? mother : a.number);
    if (!mother && a.row.colour) look.hair = *a.row.colour;
    // The head it frames: where the notes say ("head about (-4, -57) from the centre"), else
    // high in the picture; a little wider than most faces, so no face shows hair inside it.
    const float side = std::min(a.w * 0.7f, a.h * 0.75f);
    const Pt at = hintPoint(a.row, "head").value_or(Pt{0.5f, (side * 0.62f + a.line() * 2) / a.h});
    const Frame head{{at.x * a.w - side / 2, at.y * a.h - side / 2}, {side, 0}, {0, side}};
    // The eyes a blink covers stay clear of hair, brows' room included.
    const auto eyes = a.spotBox("eyes");
    const std::optional<Shape> clear = eyes ? std::optional(eyesClearing(*eyes)) : std::nullopt;
    drawHairBack(a, head, look, clear ? &*clear : nullptr);
    a.c.erase(head.ellipse(0.5f, 0.56f, 0.45f, 0.42f));
    if (eyes) {
        // Laid over the whole face, hair stops below the eyes in a curve down the cheeks: no
        // strap round the chin, no lock cut off by the picture's lower edge.
        const float ry = side * 0.6f;
        a.c.erase(ellipse({at.x * a.w, eyes->y1 + 6 + ry}, side * 0.7f, ry));
    }
    drawHairFront(a, head, look, clear ? &*clear : nullptr);
}
