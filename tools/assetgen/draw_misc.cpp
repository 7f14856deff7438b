// Drops, lines, effects and everything else: germs, dirt, wounds, the cord, doors, lights.
#include <algorithm>
#include <cmath>

#include "art.h"
#include "hints.h"
#include "text.h"

namespace {

// The first string of an entry is the kind that paintEffect tests for. Rename one here without its
// branch there and the art ends up as the sparkle at the end of paintEffect.
const Choice kEffects[] = {{"hint", {"idle hint"}}, {"magnifier", {"magnifier"}}, {"target", {"target", "ring"}}, {"steam", {"steam", "mist", "smoke", "vapo", "spray"}}, {"beam", {"beam", "ray"}}, {"glow", {"glow", "light", "lit", "shine", "halo", "blip"}}, {"star", {"star"}}, {"heart", {"heart"}}, {"bubbles", {"bubble", "foam", "soap"}}};

// paintMisc uses this table twice: to see whether these words or a tool's name come first in the
// notes, and to choose the kind to draw. A kind added here needs its own branch there, or it falls
// through to the tool or the labelled tile.
const Choice kMisc[] = {{"germ", {"germ", "jerm", "virus", "bacteri", "microbe"}}, {"dirt", {"dirt", "mud", "smudge", "smear"}}, {"cord", {"cord"}}, {"bellows", {"bellows", "accordion"}}, {"column", {"column"}}, {"liquid", {"liquid", "medicine in"}}, {"wound", {"wound", "scratch", "scrape", "scar", "cut"}}, {"door", {"door"}}, {"led", {"led", "lamp", "light"}}, {"pin", {"needle pointing", "dial needle", "pin"}}, {"target", {"target", "spot"}}, {"unseen", {"never shown"}}};

void germ(Art& a, const Frame& f) {
    // A row with its own colour passes a fixed 1 to varied, so the art's number plays no part;
    // without a colour the number goes in.
    const Rgba c = varied(a.colourOr(hex(0x7cb342)), a.row.colour ? 1 : a.number);
    const bool rod = a.says({"rod"}), spiky = a.says({"spik"}), knobs = a.says({"knob"}), feelers = a.says({"feeler"});
    Shape body = rod ? f.capsule(0.22f, 0.5f, 0.78f, 0.5f, 0.22f) : f.circle(0.5f, 0.5f, a.says({"blob"}) ? 0.38f : 0.32f);
    // For a number of zero or more this gives 7 to 10 spikes: number 5 makes 7 + 1 = 8. A rod gets
    // none, so the loop is skipped.
    const int spikes = rod ? 0 : 7 + a.number % 4;
    for (int i = 0; i < spikes; ++i) {
        // Shares a full turn evenly among the spikes. The number is added as radians and turns the
        // whole ring, so another number gives another pose.
        const float ang = 6.2831853f * static_cast<float>(i) / static_cast<float>(spikes) + static_cast<float>(a.number), cs = std::cos(ang), sn = std::sin(ang);
        // A spike's base sits at radius 0.25, inside the body's 0.32 or 0.38, so no gap shows, and
        // its tip stops at 0.47, short of the frame's edge at 0.5. Spikes win over knobs, and a
        // germ with feelers but neither of these stays smooth.
        if (spiky)
            body = unite(body, f.poly({{0.5f + 0.25f * std::cos(ang - 0.2f), 0.5f + 0.25f * std::sin(ang - 0.2f)},
                                       {0.5f + 0.47f * cs, 0.5f + 0.47f * sn},
                                       {0.5f + 0.25f * std::cos(ang + 0.2f), 0.5f + 0.25f * std::sin(ang + 0.2f)}}));
        else if (knobs || !feelers)
            body = unite(unite(body, f.capsule(0.5f, 0.5f, 0.5f + 0.4f * cs, 0.5f + 0.4f * sn, 0.04f)),
                         f.circle(0.5f + 0.42f * cs, 0.5f + 0.42f * sn, knobs ? 0.07f : 0.05f));
    }
    // Feelers go on before the body, so a round body hides their roots. They lean outwards: the
    // one rooted at 0.38 ends at 0.38 - 0.12 * 0.8 = 0.284.
    if (feelers)
        for (float u : {0.38f, 0.62f}) a.c.fill(f.line({{u, 0.25f}, {u + (u - 0.5f) * 0.8f, 0.08f}}, 0.02f), darker(c, 0.4f));
    toon(a, body, c);
    if (a.says({"one big eye"})) {
        a.c.fill(f.circle(0.5f, 0.44f, 0.14f), kWhite);
        a.c.fill(f.circle(0.52f, 0.46f, 0.07f), hex(0x222222));
    } else {
        for (float u : {0.4f, 0.6f}) {
            a.c.fill(f.circle(u, 0.45f, 0.08f), kWhite);
            a.c.fill(f.circle(u + 0.015f, 0.47f, 0.04f), hex(0x222222));
        }
    }
    // v grows downwards, so a middle point at 0.68 below corners at 0.6 makes a smile, and one at
    // 0.57 makes a frown.
    const bool grin = a.says({"grin", "smil"});
    a.c.fill(f.line({{0.4f, 0.6f}, {0.5f, grin ? 0.68f : 0.57f}, {0.6f, 0.6f}}, 0.02f), darker(c, 0.5f));
}

void wound(Art& a, const Frame& f) {
    const Rgba c = a.colourOr(hex(0xd84352));
    // The reddened skin fades to nothing at half the longer side, so the glow has no hard edge at
    // the ends of that side.
    a.c.fill(f.ellipse(0.5f, 0.5f, 0.5f, 0.5f), radial(f.at(0.5f, 0.5f), std::max(a.w, a.h) * 0.5f, withAlpha(hex(0xff9aa2), 0.9f),
                                                       withAlpha(hex(0xff9aa2), 0)));
    for (int i = 0; i < 3; ++i) {
        float v = 0.35f + 0.15f * static_cast<float>(i);
        a.c.fill(f.line({{0.2f, v + 0.04f}, {0.5f, v - 0.03f}, {0.8f, v + 0.05f}}, 0.035f), c);
    }
}

void door(Art& a, const Frame& f) {
    const Rgba c = a.colourOr(hex(0x80cbc4));
    toon(a, f.rect(0, 0, 1, 1, 0.04f), darker(c, 0.25f));
    // The leaves span 0.06 to 0.48 and 0.52 to 0.94. The 0.04 between them lets the darker panel
    // behind show as the gap. Each leaf has its own sub-frame, so the same fractions serve both.
    for (float u0 : {0.06f, 0.52f}) {
        Frame leaf = f.sub(u0, 0.04f, u0 + 0.42f, 0.99f);
        toon(a, leaf.rect(0, 0, 1, 1, 0.04f), c);
        a.c.fill(leaf.circle(0.5f, 0.25f, 0.25f), hex(0xd6f3ff));
        a.c.stroke(leaf.circle(0.5f, 0.25f, 0.25f), a.line(), darker(c, 0.4f));
        a.c.fill(leaf.rect(0.05f, 0.5f, 0.95f, 0.56f, 0.04f), kWhite);
    }
}

void bellows(Art& a, const Frame& f) {
    const Rgba c = a.colourOr(hex(0x85c1e9));
    toon(a, f.rect(0.1f, 0.0f, 0.9f, 0.1f, 0.03f), kSteel);
    // Five folds of 0.16 run from 0.1 to 0.9 and exactly fill the space between the steel caps;
    // changing the count means changing the step too. Odd folds are wider than even ones, which
    // gives the zigzag outline.
    for (int i = 0; i < 5; ++i) toon(a, f.rect(i % 2 ? 0.06f : 0.14f, 0.1f + static_cast<float>(i) * 0.16f, i % 2 ? 0.94f : 0.86f, 0.26f + static_cast<float>(i) * 0.16f, 0.05f), c, 0.7f);
    toon(a, f.rect(0.1f, 0.9f, 0.9f, 1.0f, 0.03f), kSteel);
}

void cord(Art& a) {
    const Rgba c = a.colourOr(hex(0xd8a0a8));
    const float r = std::min(a.w, a.h) * 0.09f;
    std::vector<Pt> path;
    // Runs from corner to corner, kept r inside the box so the round ends fit. The sine term lifts
    // the middle and is zero at both ends. In a 100 by 100 box r is 9, and t = 0.5 lands at x =
    // 50, y = 9 + 82 * 0.35 - 10 = 27.7.
    for (int i = 0; i <= 20; ++i) {
        float t = static_cast<float>(i) / 20.0f;
        path.push_back({r + (a.w - 2 * r) * t, r + (a.h - 2 * r) * (t * t * 0.6f + t * 0.4f) - std::sin(t * 3.14159f) * a.h * 0.1f});
    }
    toon(a, polyline(path, r), c);
    // Dots sit on path points 2, 5, 8, 11, 14 and 17, clear of both ends. These indices rely on
    // the 21 points built above.
    for (int i = 2; i < 20; i += 3) a.c.fill(circle(path[i], r * 0.25f), withAlpha(darker(c, 0.2f), 0.6f));
}

}  // namespace

void paintDrop(Art& a) {
    const Rgba c = a.colourOr(hex(0x4fc3f7));
    // A "liquid" spot box comes before any wording, because it gives the exact place to fill.
    // After it the words are tried in turn, and the plain drop is what remains.
    if (auto liquid = a.spotBox("liquid")) {
        // Liquid lying in a dish: a flat, shiny surface just where the dish holds it.
        const Shape pool = ellipse({(liquid->x0 + liquid->x1) / 2, (liquid->y0 + liquid->y1) / 2}, (liquid->x1 - liquid->x0) / 2,
                                   (liquid->y1 - liquid->y0) / 2);
        a.c.fill(pool, linear({0, liquid->y0}, lighter(c, 0.15f), {0, liquid->y1}, darker(c, 0.1f)));
        return gloss(a, pool, 0.45f);
    }
    if (a.says({"smear", "stain", "pool", "spread", "dab"})) {
        // A spread-out blob filling its box, its edge in soft lobes.
        const float r = std::min(a.w, a.h) * 0.14f;
        // The core ellipse stops r short of the box and the lobes reach past it. In a 100 by 100
        // box r is 14: the core reaches 36 from the centre, while lobes centred at 34.6 with radii
        // of 11.2 to 14 reach 45.8 to 48.6, still inside 50.
        Shape blob = ellipse({a.w / 2, a.h / 2}, a.w / 2 - r, a.h / 2 - r);
        for (int i = 0; i < 16; ++i) {
            const float ang = 6.2831853f * static_cast<float>(i) / 16;
            blob = unite(blob, circle({a.w / 2 + (a.w / 2 - r * 1.1f) * std::cos(ang), a.h / 2 + (a.h / 2 - r * 1.1f) * std::sin(ang)},
                                      r * (0.8f + 0.2f * a.rng.uniform())));
        }
        a.c.fill(blob, withAlpha(c, 0.85f));
        return gloss(a, blob, 0.3f);
    }
    if (a.says({"column", "medicine in", "liquid in"})) {
        Shape s = roundRect({a.w / 2, a.h / 2}, a.w / 2 - a.line(), a.h / 2 - a.line(), std::min(a.w, a.h) * 0.2f);
        toon(a, s, withAlpha(c, 0.9f), 0.5f);
        return gloss(a, s, 0.4f);
    }
    // The clamp keeps a drop shaped like a drop in odd boxes: one of 300 by 100 has ratio 3 and is
    // drawn at 0.8.
    Frame f = fitFrame(a, std::clamp(a.w / a.h, 0.4f, 0.8f), a.line() * 2);
    // The triangle's lower corners, 0.45 from the middle at v = 0.6, fall inside the ellipse,
    // which is about 0.46 wide to each side there. The join therefore shows no corners.
    Shape drop = unite(f.ellipse(0.5f, 0.68f, 0.48f, 0.3f), f.poly({{0.5f, 0.0f}, {0.95f, 0.6f}, {0.05f, 0.6f}}));
    toon(a, drop, c);
    gloss(a, drop, 0.55f);
}

void paintLine(Art& a) {
    const Rgba c = a.colourOr(a.hasAny({"cut", "wound"}) ? hex(0xd84352) : hex(0x7e57c2));
    if (a.says({"cable", "lead", "wire"})) {
        // A cable from pads at the top left running down to the lower right.
        const float r = std::max(2.0f, std::min(a.w, a.h) * 0.025f);
        std::vector<Pt> lead;
        for (int i = 0; i <= 24; ++i) {  // a cubic from the pads to the far corner
            const float t = static_cast<float>(i) / 24.0f, s = 1 - t;
            const Pt p0{0.15f, 0.15f}, p1{0.8f, 0.2f}, p2{0.1f, 0.9f}, p3{0.95f, 0.9f};
            // Cubic Bezier weights, which add up to 1, applied to fractions of the box. The
            // control points pull right and then left, giving an S: t = 0.5 lands at 0.475 of the
            // width and about 0.54 of the height.
            lead.push_back({a.w * (s * s * s * p0.x + 3 * s * s * t * p1.x + 3 * s * t * t * p2.x + t * t * t * p3.x),
                            a.h * (s * s * s * p0.y + 3 * s * s * t * p1.y + 3 * s * t * t * p2.y + t * t * t * p3.y)});
        }
        a.c.fill(polyline(lead, r), c);
        // The pads are painted after the cable so that they lie on top where the two overlap.
        for (auto [u, v] : {std::pair{0.1f, 0.1f}, std::pair{0.3f, 0.12f}, std::pair{0.15f, 0.32f}}) {
            toon(a, circle({a.w * u, a.h * v}, std::min(a.w, a.h) * 0.07f), kWhite, 0.6f);
            a.c.fill(circle({a.w * u, a.h * v}, std::min(a.w, a.h) * 0.03f), kSteel);
        }
        return;
    }
    const bool across = a.w >= a.h;
    const float len = across ? a.w : a.h, side = across ? a.h : a.w;
    const float thick = a.says({"thin", "seam"}) ? std::max(2.0f, side * 0.1f) : std::max(2.0f, side * 0.5f);
    // The height hint counts only for a line running across; an upright one stays in the middle of
    // its box.
    const float at = across ? hintAboveMiddle(a.row).value_or(0.5f) * a.h : a.w / 2;
    const bool dashed = a.hasAny({"dash", "dot", "guide", "marker line"});
    // Leaves room for the round caps plus one pixel. In a 200 by 20 box the line is 10 thick and m
    // is 6, so the axis runs from 6 to 194 and the caps reach 1 and 199.
    const float m = thick / 2 + 1;
    auto p = [&](float t) { return across ? Pt{m + (a.w - 2 * m) * t, at} : Pt{at, m + (a.h - 2 * m) * t}; };
    if (!dashed) return a.c.fill(capsule(p(0), p(1), thick / 2), c);
    // The same 200 by 20 box gives 200 / 30, cut to 6 dashes. A step is 31.3 long, of which the
    // dash's axis takes 55 percent, or 17.2. The two caps add 10, so the visible gap is only about
    // 4.
    const int dashes = std::max(2, static_cast<int>(len / (thick * 3)));
    for (int i = 0; i < dashes; ++i) a.c.fill(capsule(p(static_cast<float>(i) / static_cast<float>(dashes)), p((static_cast<float>(i) + 0.55f) / static_cast<float>(dashes)), thick / 2), c);
}

void paintEffect(Art& a) {
    Frame f = fitFrame(a, a.w / a.h, 1);
    const Rgba c = a.colourOr(hex(0xfff59d));
    const std::string kind = choose(a, kEffects);
    const Pt mid{a.w / 2, a.h / 2};
    const float r = std::min(a.w, a.h) / 2 - 1;
    if (kind == "steam") {
        for (int i = 0; i < 7; ++i) {
            // Separate declarations draw from rng in a fixed order. Moving the draws into the
            // call's arguments would leave their order to the compiler.
            float u = 0.25f + 0.5f * a.rng.uniform(), v = 0.25f + 0.5f * a.rng.uniform(), s = 0.12f + 0.1f * a.rng.uniform();
            // Scaling the second radius by lu over lv keeps a puff round in pixels when the box is
            // not square.
            a.c.fill(f.ellipse(u, v, s, s * f.lu() / f.lv()), radial(f.at(u, v), s * f.lu(), withAlpha(a.colourOr(kWhite), 0.75f),
                                                                     withAlpha(a.colourOr(kWhite), 0)));
        }
        return;
    }
    if (kind == "beam") {
        const bool diagonal = a.says({"diagonal"});
        const float w = std::min(a.w, a.h) * (diagonal ? 0.08f : 0.2f);
        // Its burning end is the tip hotspot, where the game's glow and kill point are.
        const Pt p0 = a.spot("tip").value_or(diagonal ? Pt{w, w} : Pt{mid.x, w}), p1 = diagonal ? Pt{a.w - w, a.h - w} : Pt{mid.x, a.h - w};
        // A wide faint halo goes under a thin bright core. A tip spot moves only the start, so one
        // away from the default line tilts the beam.
        a.c.fill(capsule(p0, p1, w * 1.6f), withAlpha(c, 0.35f));
        return a.c.fill(capsule(p0, p1, w * 0.6f), lighter(c, 0.6f));
    }
    if (kind == "hint") return paintHintGlow(a);
    if (kind == "glow") return a.c.fill(ellipse(mid, a.w / 2 - 1, a.h / 2 - 1), radial(mid, std::max(a.w, a.h) / 2, withAlpha(c, 0.95f), withAlpha(c, 0)));
    // The outline's width is taken off the radius to leave room for it inside the box.
    if (kind == "star") return toon(a, star(mid, r - a.line(), (r - a.line()) * 0.45f, 5), c);
    if (kind == "heart") return toon(a, heart(mid, r * 1.8f), a.colourOr(hex(0xec407a)));
    if (kind == "target") {
        for (float k : {0.9f, 0.58f}) a.c.stroke(circle(mid, r * k), r * 0.12f, withAlpha(c, 0.9f));
        return a.c.fill(circle(mid, r * 0.22f), c);
    }
    if (kind == "magnifier") {
        // A lens full of germs on skin, with its handle.
        Frame g = fitFrame(a, 0.7f, a.line() * 2);
        // The handle goes first because its top reaches under the lens, which then covers it.
        toon(a, g.capsule(0.5f, 0.7f, 0.5f, 0.97f, 0.09f), hex(0x6d4c41));
        Shape lens = g.circle(0.5f, 0.36f, 0.46f);
        a.c.fill(lens, hex(0xf7b7a3));
        // Germ centres lie at most about 0.30 widths from the lens centre. With a radius of 0.07
        // they stay inside its 0.46, so no clipping is needed.
        for (int i = 0; i < 5; ++i)
            toon(a, g.circle(0.3f + 0.4f * a.rng.uniform(), 0.2f + 0.3f * a.rng.uniform(), 0.07f), hueShift(hex(0x7cb342), static_cast<float>(i) * 0.2f), 0.6f);
        // The glass tint goes over the germs and the rim over the tint, so the germs look seen
        // through the lens.
        a.c.fill(lens, withAlpha(a.colourOr(hex(0xe0ffff)), 0.3f));
        a.c.stroke(lens, g.lu() * 0.06f, hex(0x455a64));
        return gloss(a, lens, 0.5f);
    }
    if (kind == "bubbles") {
        for (int i = 0; i < 6; ++i) {
            Shape b = f.circle(0.2f + 0.6f * a.rng.uniform(), 0.2f + 0.6f * a.rng.uniform(), 0.08f + 0.1f * a.rng.uniform());
            a.c.fill(b, withAlpha(lighter(c, 0.6f), 0.35f));
            a.c.stroke(b, a.line() * 0.6f, withAlpha(c, 0.9f));
        }
        return;
    }
    // A sparkle: a four-pointed star in a soft glow.
    a.c.fill(circle(mid, r), radial(mid, r, withAlpha(c, 0.6f), withAlpha(c, 0)));
    a.c.fill(star(mid, r * 0.95f, r * 0.18f, 4), lighter(c, 0.6f));
}

void paintMisc(Art& a) {
    // A tool the notes name before anything else here is drawn as that tool.
    const auto misc = mentions(a.notes, kMisc), tools = toolMentions(a.notes);
    // The empty test on misc must come before front(), which is undefined on an empty vector. On a
    // tie the misc word wins.
    if (!tools.empty() && (misc.empty() || tools.front().first < misc.front().first))
        return drawTool(a, orientFrame(a, toolAspect(tools.front().second), a.line() * 2), tools.front().second);
    const std::string kind = choose(a, kMisc);
    // The frame is square except for a rod germ, which stretches to the art's own proportions.
    Frame f = fitFrame(a, kind == "germ" && a.says({"rod"}) ? a.w / a.h : 1.0f, a.line() * 2);
    if (kind == "germ") return germ(a, f);
    if (kind == "dirt") {
        const Rgba c = a.colourOr(hex(0x8d6e63));
        for (int i = 0; i < 9; ++i) {
            float u = 0.2f + 0.6f * a.rng.uniform(), v = 0.2f + 0.6f * a.rng.uniform(), r = 0.08f + 0.14f * a.rng.uniform();
            a.c.fill(f.ellipse(u, v, r, r * 0.8f), withAlpha(i % 2 ? c : darker(c, 0.2f), 0.85f));
        }
        return;
    }
    if (kind == "cord") return cord(a);
    if (kind == "bellows") return bellows(a, fillFrame(a, a.line() * 1.5f));
    if (kind == "column" || kind == "liquid") return paintDrop(a);
    if (kind == "wound") return wound(a, fillFrame(a, 1));
    if (kind == "door") return door(a, fillFrame(a, a.line() * 1.5f));
    if (kind == "led") {
        const Rgba c = a.colourOr(hex(0xff4d4d));
        // The halo fades out at the frame's edge, around a solid lamp of radius 0.28 painted on
        // top.
        a.c.fill(f.circle(0.5f, 0.5f, 0.5f), radial(f.at(0.5f, 0.5f), f.lu() * 0.5f, withAlpha(c, 0.8f), withAlpha(c, 0)));
        toon(a, f.circle(0.5f, 0.5f, 0.28f), c, 0.6f);
        return gloss(a, f.circle(0.5f, 0.5f, 0.28f), 0.6f);
    }
    if (kind == "pin") {
        Frame p = fitFrame(a, std::clamp(a.w / a.h, 0.1f, 0.4f), a.line());
        toon(a, p.poly({{0.5f, 0.0f}, {0.7f, 0.9f}, {0.3f, 0.9f}}), a.colourOr(hex(0xe53935)));
        return toon(a, p.circle(0.5f, 0.92f, 0.3f), hex(0x37474f));
    }
    if (kind == "target") return paintEffect(a);
    if (kind == "unseen") return a.c.fill(f.circle(0.5f, 0.5f, 0.3f), withAlpha(a.colourOr(kSteel), 0.5f));
    // Second chance for a tool: it gets here only when no kind above matched. Without a tool
    // either, the art becomes a tile bearing its label.
    if (const std::string tool = toolIn(a); !tool.empty()) return drawTool(a, orientFrame(a, toolAspect(tool), a.line() * 2), tool);
    const Rgba c = a.colourOr(hex(0x4db6ac));
    toon(a, f.rect(0.05f, 0.05f, 0.95f, 0.95f, 0.25f), c);
    drawLabel(a.c, labelText(a.row), f.box(0.12f, 0.2f, 0.88f, 0.8f), kWhite, darker(c, 0.5f));
}
