// Drops, lines, effects and everything else: germs, dirt, wounds, doors, lights, eyes.
#include "art.h"
#include "text.h"

#include <algorithm>
#include <cmath>

namespace {

struct Item {
    const char* name;
    std::initializer_list<std::string_view> words;
};

const Item kEffects[] = {{"steam", {"steam", "mist", "smoke", "vapo", "spray"}}, {"beam", {"beam", "ray", "laser", "lazer"}},
                         {"glow", {"glow", "light", "lit", "shine", "halo"}}, {"star", {"star"}},
                         {"heart", {"heart"}}, {"bubbles", {"bubble", "foam", "soap"}}};

const Item kMisc[] = {{"germ", {"germ", "jerm", "virus", "bacteri", "microbe"}}, {"dirt", {"dirt", "mud", "stain", "smudge"}},
                      {"eye", {"eye"}}, {"wound", {"wound", "scratch", "scrape", "thorn", "inside", "cut"}},
                      {"door", {"door"}}, {"led", {"led", "lamp", "bulb"}}, {"pin", {"pin", "pointer", "needle"}},
                      {"target", {"point", "target", "spot"}}, {"grid", {"grid", "clip"}}, {"heart", {"heart"}}};

void puffs(Art& a, const Frame& f, Rgba c) {
    for (int i = 0; i < 7; ++i) {
        float u = 0.2f + 0.6f * a.rng.uniform(), v = 0.25f + 0.5f * a.rng.uniform(), r = 0.12f + 0.1f * a.rng.uniform();
        a.c.fill(f.ellipse(u, v, r, r * f.lu() / f.lv()), radial(f.at(u, v), r * f.lu(), withAlpha(c, 0.7f), withAlpha(c, 0)));
    }
}

void germ(Art& a, const Frame& f) {
    const Rgba c = varied(a.colourOr(hex(0x7cb342)), a.number);
    Shape body = f.circle(0.5f, 0.5f, 0.32f);
    const int spikes = 7 + a.number % 4;
    for (int i = 0; i < spikes; ++i) {
        float ang = 6.2831853f * i / spikes + a.number;
        body = unite(body, f.capsule(0.5f, 0.5f, 0.5f + 0.42f * std::cos(ang), 0.5f + 0.42f * std::sin(ang), 0.05f));
        body = unite(body, f.circle(0.5f + 0.44f * std::cos(ang), 0.5f + 0.44f * std::sin(ang), 0.06f));
    }
    toon(a, body, c);
    for (float u : {0.4f, 0.6f}) {
        a.c.fill(f.circle(u, 0.45f, 0.08f), kWhite);
        a.c.fill(f.circle(u + 0.015f, 0.47f, 0.04f), hex(0x222222));
    }
    a.c.fill(f.line({{0.4f, 0.62f}, {0.5f, 0.57f}, {0.6f, 0.62f}}, 0.02f), darker(c, 0.5f));
}

void dirt(Art& a, const Frame& f) {
    const Rgba c = a.colourOr(hex(0x8d6e63));
    for (int i = 0; i < 9; ++i) {
        float u = 0.2f + 0.6f * a.rng.uniform(), v = 0.2f + 0.6f * a.rng.uniform(), r = 0.08f + 0.14f * a.rng.uniform();
        a.c.fill(f.ellipse(u, v, r, r * 0.8f), withAlpha(i % 2 ? c : darker(c, 0.2f), 0.85f));
    }
}

void eye(Art& a, const Frame& f) {
    // An eye comes in parts that lie over each other: the white, the iris, the lid.
    if (a.namedAny({"inside", "iris", "pupil"})) {
        a.c.fill(f.ellipse(0.5f, 0.5f, 0.5f, 0.5f), a.colourOr(hex(0x5d4037)));
        a.c.fill(f.ellipse(0.5f, 0.5f, 0.25f, 0.25f), hex(0x1b1b1b));
        a.c.fill(f.ellipse(0.62f, 0.35f, 0.12f, 0.12f), kWhite);
    } else if (a.namedAny({"bol", "ball", "white"})) {
        toon(a, f.ellipse(0.5f, 0.5f, 0.5f, 0.5f), a.colourOr(kWhite), 0.6f);
    } else {
        Shape lid = cut(f.ellipse(0.5f, 0.5f, 0.5f, 0.5f), f.ellipse(0.5f, 0.62f, 0.42f, 0.3f));
        toon(a, lid, a.colourOr(kSkin), 0.6f);
        a.c.fill(f.line({{0.1f, 0.55f}, {0.5f, 0.32f}, {0.9f, 0.55f}}, 0.02f), hex(0x3b2626));
    }
}

void wound(Art& a, const Frame& f) {
    const Rgba c = a.colourOr(hex(0xd84352));
    a.c.fill(f.ellipse(0.5f, 0.5f, 0.5f, 0.5f), radial(f.at(0.5f, 0.5f), std::max(a.w, a.h) * 0.5f, withAlpha(hex(0xff9aa2), 0.9f),
                                                   withAlpha(hex(0xff9aa2), 0)));
    for (int i = 0; i < 3; ++i) {
        float v = 0.35f + 0.15f * i;
        a.c.fill(f.line({{0.2f, v + 0.04f}, {0.5f, v - 0.03f}, {0.8f, v + 0.05f}}, 0.035f), c);
    }
}

void door(Art& a, const Frame& f) {
    const Rgba c = a.colourOr(hex(0x80cbc4));
    toon(a, f.rect(0, 0, 1, 1, 0.04f), darker(c, 0.25f));
    for (float u0 : {0.06f, 0.52f}) {
        Frame leaf = f.sub(u0, 0.04f, u0 + 0.42f, 0.99f);
        toon(a, leaf.rect(0, 0, 1, 1, 0.04f), c);
        a.c.fill(leaf.rect(0.2f, 0.12f, 0.8f, 0.38f, 0.08f), hex(0xd6f3ff));
        a.c.fill(leaf.rect(0.05f, 0.5f, 0.95f, 0.58f, 0.04f), kWhite);
    }
    toon(a, f.rect(0.3f, 0.015f, 0.7f, 0.045f, 0.02f), hex(0xe53935));
}

void led(Art& a, const Frame& f) {
    const Rgba c = a.colourOr(a.has("2") ? hex(0x66ff66) : hex(0xff4d4d));
    a.c.fill(f.circle(0.5f, 0.5f, 0.5f), radial(f.at(0.5f, 0.5f), f.lu() * 0.5f, withAlpha(c, 0.8f), withAlpha(c, 0)));
    toon(a, f.circle(0.5f, 0.5f, 0.28f), c, 0.6f);
    gloss(a, f.circle(0.5f, 0.5f, 0.28f), 0.6f);
}

void pin(Art& a, const Frame& f) {
    const Rgba c = a.colourOr(hex(0xe53935));
    toon(a, f.poly({{0.5f, 0.0f}, {0.62f, 0.85f}, {0.38f, 0.85f}}), c);
    toon(a, f.circle(0.5f, 0.85f, 0.14f), hex(0x37474f));
}

}  // namespace

void paintDrop(Art& a) {
    Frame f = fitFrame(a, 0.75f, a.line() * 2);
    Shape drop = unite(f.circle(0.5f, 0.64f, 0.48f), f.poly({{0.5f, 0.0f}, {0.94f, 0.52f}, {0.06f, 0.52f}}));
    toon(a, drop, a.colourOr(hex(0x4fc3f7)));
    gloss(a, drop, 0.55f);
}

void paintLine(Art& a) {
    const bool across = a.w >= a.h;
    const float len = across ? a.w : a.h, thick = std::max(2.0f, std::min(across ? a.h : a.w, len) * 0.5f);
    const Rgba c = a.colourOr(a.hasAny({"cut", "wound"}) ? hex(0xd84352) : hex(0x7e57c2));
    const bool dashed = a.hasAny({"dash", "mark", "dot", "guide"});
    const float m = thick / 2 + 1;
    auto at = [&](float t) { return across ? Pt{m + (a.w - 2 * m) * t, a.h / 2} : Pt{a.w / 2, m + (a.h - 2 * m) * t}; };
    if (!dashed) return a.c.fill(capsule(at(0), at(1), thick / 2), c);
    const int dashes = std::max(2, static_cast<int>(len / (thick * 3)));
    for (int i = 0; i < dashes; ++i)
        a.c.fill(capsule(at(static_cast<float>(i) / dashes), at((i + 0.55f) / dashes), thick / 2), c);
}

void paintEffect(Art& a) {
    Frame f = fitFrame(a, a.w / a.h, 1);
    const Rgba c = a.colourOr(hex(0xfff59d));
    const std::string kind = choose(a, kEffects);
    const Pt mid{a.w / 2, a.h / 2};
    const float r = std::min(a.w, a.h) / 2 - 1;
    if (kind == "steam") return puffs(a, f, a.colourOr(kWhite));
    if (kind == "beam") return a.c.fill(f.rect(0.3f, 0, 0.7f, 1, 0.2f), linear(f.at(0.5f, 0), withAlpha(c, 0.95f), f.at(0.5f, 1), withAlpha(c, 0.1f)));
    if (kind == "glow") return a.c.fill(ellipse(mid, a.w / 2 - 1, a.h / 2 - 1), radial(mid, std::max(a.w, a.h) / 2, withAlpha(c, 0.9f), withAlpha(c, 0)));
    if (kind == "star") return toon(a, star(mid, r - a.line(), (r - a.line()) * 0.45f, 5), c);
    if (kind == "heart") return toon(a, heart(mid, r * 1.8f), a.colourOr(hex(0xec407a)));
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
    const std::string kind = choose(a, kMisc);
    Frame f = kind == "door" || kind == "grid" ? fillFrame(a, a.line() * 1.5f) : fitFrame(a, 1.0f, a.line() * 2);
    if (kind == "germ") return germ(a, f);
    if (kind == "dirt") return dirt(a, f);
    if (kind == "eye") return eye(a, fillFrame(a, a.line()));
    if (kind == "wound") return wound(a, fillFrame(a, 1));
    if (kind == "door") return door(a, f);
    if (kind == "led") return led(a, f);
    if (kind == "pin") return pin(a, fitFrame(a, 0.3f, a.line() * 2));
    if (kind == "heart") return toon(a, heart(f.at(0.5f, 0.52f), f.lu()), a.colourOr(hex(0xec407a)));
    if (kind == "target") {
        const Rgba c = a.colourOr(hex(0xffeb3b));
        for (float r : {0.46f, 0.3f}) a.c.stroke(f.circle(0.5f, 0.5f, r), f.lu() * 0.06f, withAlpha(c, 0.9f));
        return a.c.fill(f.circle(0.5f, 0.5f, 0.12f), c);
    }
    if (kind == "grid") {
        // A see-through frame with a light grid, to lie over another picture.
        const Rgba c = a.colourOr(kWhite);
        for (int i = 1; i < 6; ++i) {
            a.c.fill(f.rect(i / 6.0f - 0.004f, 0, i / 6.0f + 0.004f, 1), withAlpha(c, 0.35f));
            a.c.fill(f.rect(0, i / 6.0f - 0.004f, 1, i / 6.0f + 0.004f), withAlpha(c, 0.35f));
        }
        return a.c.stroke(f.rect(0, 0, 1, 1, 0.05f), a.line() * 1.5f, c);
    }
    const Rgba c = a.colourOr(hex(0x4db6ac));
    toon(a, f.rect(0.05f, 0.05f, 0.95f, 0.95f, 0.25f), c);
    drawLabel(a.c, labelText(a.row), f.box(0.12f, 0.2f, 0.88f, 0.8f), kWhite, darker(c, 0.5f));
}
