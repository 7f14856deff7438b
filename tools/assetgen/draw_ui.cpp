// Buttons, icons, thought bubbles, panels and banners: bright, with a symbol or a word.
#include "art.h"
#include "text.h"

#include <cmath>

namespace {

const Rgba kPalette[] = {hex(0xff6f61), hex(0x43b649), hex(0x29a3f6), hex(0xffb300), hex(0xab47bc), hex(0xec407a)};

struct Symbol {
    const char* name;
    std::initializer_list<std::string_view> words;
    Rgba colour;
};

const Symbol kSymbols[] = {
    {"play", {"play", "start"}, hex(0x43b649)}, {"home", {"home", "house"}, hex(0x29a3f6)},
    {"next", {"next", "forward", "continue"}, hex(0x43b649)}, {"back", {"back", "previous"}, hex(0xffb300)},
    {"yes", {"yes", "agree", "okay", "done"}, hex(0x43b649)}, {"no", {"/no.", "cancel", "close"}, hex(0xef5350)},
    {"star", {"rate", "star"}, hex(0xffb300)}, {"more", {"more", "games"}, hex(0xab47bc)},
    {"heart", {"heart", "love"}, hex(0xec407a)}, {"on", {"onbtn", "power", "switch"}, hex(0x43b649)}};

void symbol(Art& a, const Frame& f, const std::string& name, Rgba ink) {
    if (name == "play") a.c.fill(grown(f.poly({{0.34f, 0.22f}, {0.8f, 0.5f}, {0.34f, 0.78f}}), f.lu() * 0.03f), ink);
    else if (name == "home") {
        a.c.fill(f.poly({{0.5f, 0.15f}, {0.85f, 0.48f}, {0.15f, 0.48f}}), ink);
        a.c.fill(f.rect(0.25f, 0.45f, 0.75f, 0.82f, 0.03f), ink);
    } else if (name == "next" || name == "back") {
        const float d = name == "next" ? 1.0f : -1.0f;
        a.c.fill(f.capsule(0.5f - 0.25f * d, 0.5f, 0.5f + 0.15f * d, 0.5f, 0.08f), ink);
        a.c.fill(f.poly({{0.5f + 0.32f * d, 0.5f}, {0.5f + 0.05f * d, 0.22f}, {0.5f + 0.05f * d, 0.78f}}), ink);
    } else if (name == "yes") a.c.fill(f.line({{0.24f, 0.52f}, {0.42f, 0.7f}, {0.78f, 0.3f}}, 0.08f), ink);
    else if (name == "no") {
        a.c.fill(f.capsule(0.28f, 0.28f, 0.72f, 0.72f, 0.08f), ink);
        a.c.fill(f.capsule(0.72f, 0.28f, 0.28f, 0.72f, 0.08f), ink);
    } else if (name == "star") a.c.fill(star(f.at(0.5f, 0.53f), f.lu() * 0.36f, f.lu() * 0.16f, 5), ink);
    else if (name == "more") {
        for (float u : {0.32f, 0.68f})
            for (float v : {0.32f, 0.68f}) a.c.fill(f.rect(u - 0.13f, v - 0.13f, u + 0.13f, v + 0.13f, 0.04f), ink);
    } else if (name == "heart") a.c.fill(heart(f.at(0.5f, 0.52f), f.lu() * 0.6f), ink);
    else if (name == "on") {
        a.c.stroke(cut(f.circle(0.5f, 0.54f, 0.26f), f.rect(0.38f, 0.1f, 0.62f, 0.4f)), f.lu() * 0.08f, ink);
        a.c.fill(f.capsule(0.5f, 0.2f, 0.5f, 0.5f, 0.05f), ink);
    }
}

// An object the row names, drawn into the frame: a tool, a food or a symbol.
bool picture(Art& a, const Frame& f, Rgba ink) {
    if (std::string tool = toolIn(a); !tool.empty()) {
        float k = toolAspect(tool);
        Frame box = k < 1 ? f.sub(0.5f - k / 2, 0, 0.5f + k / 2, 1) : f.sub(0, 0.5f - 0.5f / k, 1, 0.5f + 0.5f / k);
        drawTool(a, box, tool);
    } else if (std::string food = foodIn(a); !food.empty()) {
        drawFood(a, f, food, 0);
    } else if (std::string s = choose(a, kSymbols); !s.empty()) {
        symbol(a, f, s, ink);
    } else {
        return false;
    }
    return true;
}

void label(Art& a, Box area) { drawLabel(a.c, labelText(a.row), area, kWhite, hex(0x2d2340)); }

}  // namespace

void paintButton(Art& a) {
    std::string s = choose(a, kSymbols);
    Rgba base = a.colourOr(kPalette[a.rng.below(6)]);
    for (const auto& sym : kSymbols)
        if (s == sym.name && !a.row.colour) base = sym.colour;
    const bool wide = a.w > a.h * 1.6f;
    if (!wide && !toolIn(a).empty()) {
        // A tray button: the tool on a white tile with a coloured rim.
        Frame f = fitFrame(a, 1.0f, a.line() * 1.5f);
        toon(a, f.rect(0, 0, 1, 1, 0.2f), kWhite, 0);
        a.c.stroke(f.rect(0.02f, 0.02f, 0.98f, 0.98f, 0.2f), a.line() * 1.5f, base);
        picture(a, f.sub(0.14f, 0.14f, 0.86f, 0.86f), kWhite);
        return;
    }
    Frame f = wide ? fillFrame(a, a.line() * 1.5f) : fitFrame(a, 1.0f, a.line() * 1.5f);
    Shape body = wide ? f.rect(0, 0, 1, 1, 0.5f * f.lv() / f.lu()) : f.circle(0.5f, 0.5f, 0.5f);
    toon(a, body, base);
    a.c.fill(intersect(body, grown(f.rect(0.08f, 0.08f, 0.92f, 0.45f, 0.2f * f.lv() / f.lu()), 0)),
             linear(f.at(0, 0.08f), withAlpha(kWhite, 0.45f), f.at(0, 0.45f), withAlpha(kWhite, 0.05f)));
    if (!wide) {
        if (!picture(a, f.sub(0.18f, 0.18f, 0.82f, 0.82f), kWhite)) label(a, f.box(0.12f, 0.2f, 0.88f, 0.8f));
        return;
    }
    const float side = f.lv() / f.lu();
    if (!s.empty()) symbol(a, f.sub(0.06f, 0.12f, 0.06f + side * 0.76f, 0.88f), s, kWhite);
    label(a, f.box(s.empty() ? 0.08f : 0.1f + side * 0.7f, 0.12f, 0.92f, 0.88f));
}

void paintIcon(Art& a) {
    Frame f = fitFrame(a, 1.0f, a.line() * 1.5f);
    const Rgba base = a.colourOr(kPalette[a.rng.below(6)]);
    if (toolIn(a).empty() && foodIn(a).empty()) {
        toon(a, f.circle(0.5f, 0.5f, 0.5f), base);
        if (!picture(a, f.sub(0.18f, 0.18f, 0.82f, 0.82f), kWhite)) label(a, f.box(0.15f, 0.25f, 0.85f, 0.75f));
        return;
    }
    picture(a, f, kWhite);
}

void paintBubble(Art& a) {
    Frame f = fillFrame(a, a.line() * 1.5f);
    Shape cloud = f.ellipse(0.55f, 0.42f, 0.42f, 0.36f);
    for (int i = 0; i < 8; ++i) {
        float ang = i * 0.785f;
        cloud = unite(cloud, f.ellipse(0.55f + 0.34f * std::cos(ang), 0.42f + 0.28f * std::sin(ang), 0.12f, 0.11f));
    }
    const Rgba white = a.colourOr(kWhite);
    for (auto [u, v, r] : {std::tuple{0.12f, 0.94f, 0.05f}, std::tuple{0.22f, 0.84f, 0.07f}}) toon(a, f.ellipse(u, v, r, r * f.lu() / f.lv()), white, 0.8f);
    toon(a, cloud, white, 0.8f);
    const float side = std::min(f.lu() * 0.6f, f.lv() * 0.56f);
    Pt mid = f.at(0.55f, 0.42f);
    Frame inside{{mid.x - side / 2, mid.y - side / 2}, {side, 0}, {0, side}};
    if (!picture(a, inside, hex(0xec407a))) {
        if (a.has("heart")) a.c.fill(heart(mid, side * 0.8f), hex(0xec407a));
        else drawLabel(a.c, labelText(a.row), f.box(0.2f, 0.2f, 0.9f, 0.65f), hex(0x5d4037), kWhite);
    }
}

void paintPanel(Art& a) {
    Frame f = fillFrame(a, a.line() * 1.5f);
    const float r = std::min(0.12f, 0.12f * f.lv() / f.lu());
    if (a.hasAny({"table", "desk", "counter"})) {
        const Rgba wood = a.colourOr(hex(0xc68642));
        for (float u : {0.1f, 0.86f}) toon(a, f.rect(u, 0.3f, u + 0.05f, 1.0f, 0.01f), darker(wood, 0.25f));
        toon(a, f.rect(0, 0.05f, 1, 0.4f, r), wood);
        for (int i = 1; i < 4; ++i) a.c.fill(f.capsule(0.05f, 0.1f + i * 0.07f, 0.6f + i * 0.1f, 0.1f + i * 0.07f, 0.003f), darker(wood, 0.15f));
        return;
    }
    if (a.hasAny({"monitor", "screen", "ecg", "ultra", "display"})) {
        toon(a, f.rect(0, 0, 1, 1, r), a.colourOr(hex(0xcfd8dc)));
        Shape glass = f.rect(0.08f, 0.1f, 0.92f, 0.82f, r * 0.6f);
        a.c.fill(glass, hex(0x10302a));
        std::vector<Pt> beat;
        for (int i = 0; i <= 40; ++i) {
            float u = i / 40.0f, x = std::fmod(u * 3, 1.0f);
            float v = x > 0.4f && x < 0.46f ? -0.25f : x > 0.46f && x < 0.52f ? 0.18f : 0.0f;
            beat.push_back({0.1f + 0.8f * u, 0.46f + v});
        }
        a.c.fill(intersect(f.line(beat, 0.008f), glass), hex(0x5cff8d));
        for (float u : {0.2f, 0.35f}) toon(a, f.circle(u, 0.91f, 0.035f), hex(0x43b649), 0.5f);
        return;
    }
    if (a.hasAny({"meter", "scale", "weigh", "dial"})) {
        Frame s = fitFrame(a, 1.0f, a.line() * 1.5f);
        toon(a, s.circle(0.5f, 0.5f, 0.5f), a.colourOr(hex(0xe0e0e0)));
        toon(a, s.circle(0.5f, 0.5f, 0.4f), kWhite, 0.6f);
        for (int i = 0; i <= 10; ++i) {
            float ang = 3.14159f * (0.8f + 1.4f * i / 10.0f);
            a.c.fill(s.capsule(0.5f + 0.3f * std::cos(ang), 0.5f + 0.3f * std::sin(ang), 0.5f + 0.37f * std::cos(ang),
                               0.5f + 0.37f * std::sin(ang), 0.012f), hex(0x37474f));
        }
        return;
    }
    const bool popup = a.hasAny({"popup", "dialog", "quit", "sure", "gdpr", "consent", "message"});
    const Rgba base = a.colourOr(popup ? hex(0x7e57c2) : kSteel);
    if (popup) {
        toon(a, f.rect(0, 0, 1, 1, r), base);
        toon(a, f.rect(0.05f, 0.2f, 0.95f, 0.95f, r * 0.8f), kWhite, 0.5f);
        drawLabel(a.c, labelText(a.row), f.box(0.06f, 0.02f, 0.94f, 0.19f), kWhite, darker(base, 0.5f));
        for (int i = 0; i < 3; ++i)  // lines of small print
            a.c.fill(f.capsule(0.14f, 0.34f + i * 0.1f, i == 2 ? 0.6f : 0.86f, 0.34f + i * 0.1f, 0.012f), hex(0xc5bcd6));
        return;
    }
    // A tray or any other board: a raised rim round a flat middle.
    toon(a, f.rect(0, 0, 1, 1, r), base);
    toon(a, f.rect(0.04f, 0.06f * f.lu() / f.lv(), 0.96f, 1 - 0.06f * f.lu() / f.lv(), r * 0.7f), lighter(base, 0.2f), 0.5f);
}

void paintLabel(Art& a) {
    Frame f = fillFrame(a, a.line() * 1.5f);
    const Rgba base = a.colourOr(hex(0xec407a));
    const float notch = 0.06f;
    Shape ribbon = f.poly({{0, 0.15f}, {1, 0.15f}, {1 - notch, 0.5f}, {1, 0.85f}, {0, 0.85f}, {notch, 0.5f}});
    toon(a, ribbon, base);
    a.c.fill(intersect(ribbon, f.rect(0, 0.2f, 1, 0.26f)), withAlpha(kWhite, 0.3f));
    drawLabel(a.c, labelText(a.row), f.box(notch + 0.02f, 0.18f, 1 - notch - 0.02f, 0.82f), kWhite, darker(base, 0.55f));
}
