// Doctor's tools: white and steel with a colour accent, each in a box of its own aspect,
// standing upright (lying down on a wide picture).
#include "art.h"

#include <algorithm>
#include <cmath>

namespace {

const Rgba kTube = hex(0x37474f);
const Rgba kGlass = hex(0xe8f6ff, 0.75f);

using Draw = void (*)(Art&, const Frame&, Rgba accent);

void stethoscope(Art& a, const Frame& f, Rgba accent) {
    const float r = 0.035f;
    a.c.fill(f.line({{0.28f, 0.06f}, {0.25f, 0.3f}, {0.5f, 0.5f}, {0.75f, 0.3f}, {0.72f, 0.06f}}, r), accent);
    a.c.fill(f.line({{0.5f, 0.5f}, {0.5f, 0.68f}, {0.62f, 0.8f}}, r), accent);
    for (float u : {0.28f, 0.72f}) toon(a, f.circle(u, 0.05f, 0.05f), kTube);
    toon(a, f.circle(0.68f, 0.83f, 0.15f), kSteel);
    toon(a, f.circle(0.68f, 0.83f, 0.09f), lighter(kSteel, 0.4f), 0.6f);
}

void thermometer(Art& a, const Frame& f, Rgba accent) {
    const float level = a.number >= 2 ? 0.2f + 0.2f * (3 - std::min(a.number, 3)) : 0.45f;
    toon(a, f.capsule(0.5f, 0.08f, 0.5f, 0.8f, 0.3f), kWhite);
    a.c.fill(f.capsule(0.5f, level, 0.5f, 0.84f, 0.1f), accent);
    toon(a, f.circle(0.5f, 0.86f, 0.38f), accent);
    for (int i = 0; i < 6; ++i) a.c.fill(f.capsule(0.62f, 0.15f + i * 0.1f, 0.72f, 0.15f + i * 0.1f, 0.035f), kTube);
    gloss(a, f.capsule(0.5f, 0.08f, 0.5f, 0.8f, 0.3f), 0.5f);
}

void syringe(Art& a, const Frame& f, Rgba accent) {
    // Numbered pictures are the plunger going down, frame by frame.
    const float pushed = a.number > 0 ? std::min(a.number - 1, 4) / 4.0f : 0.0f;
    const float top = 0.28f + 0.45f * pushed;
    toon(a, f.rect(0.08f, top - 0.26f, 0.92f, top - 0.21f, 0.05f), kSteel);
    a.c.fill(f.rect(0.44f, top - 0.22f, 0.56f, top + 0.02f), kSteel);
    a.c.fill(f.line({{0.5f, 0.85f}, {0.5f, 0.995f}}, 0.025f), darker(kSteel, 0.2f));
    toon(a, f.rect(0.38f, 0.78f, 0.62f, 0.86f, 0.05f), kSteel);
    const Shape barrel = f.rect(0.18f, 0.22f, 0.82f, 0.8f, 0.08f);
    a.c.fill(barrel, kGlass);
    a.c.fill(intersect(barrel, f.rect(0.18f, top, 0.82f, 0.8f)), withAlpha(accent, 0.85f));
    toon(a, f.rect(0.2f, top - 0.02f, 0.8f, top + 0.03f, 0.04f), kTube);
    for (int i = 0; i < 5; ++i) a.c.fill(f.capsule(0.2f, 0.3f + i * 0.1f, 0.4f, 0.3f + i * 0.1f, 0.02f), kTube);
    a.c.stroke(barrel, a.line(), darker(kSteel, 0.4f));
    gloss(a, barrel, 0.5f);
}

void scalpel(Art& a, const Frame& f, Rgba accent) {
    toon(a, f.poly({{0.5f, 0.02f}, {0.72f, 0.2f}, {0.68f, 0.36f}, {0.32f, 0.36f}, {0.3f, 0.18f}}), lighter(kSteel, 0.3f));
    toon(a, f.rect(0.28f, 0.34f, 0.72f, 0.98f, 0.15f), accent);
    for (int i = 0; i < 4; ++i) a.c.fill(f.capsule(0.38f, 0.5f + i * 0.1f, 0.62f, 0.5f + i * 0.1f, 0.03f), darker(accent, 0.3f));
}

void tongs(Art& a, const Frame& f, Rgba accent) {
    toon(a, f.line({{0.5f, 0.05f}, {0.22f, 0.5f}, {0.43f, 0.97f}}, 0.07f), kSteel);
    toon(a, f.line({{0.5f, 0.05f}, {0.78f, 0.5f}, {0.57f, 0.97f}}, 0.07f), kSteel);
    toon(a, f.circle(0.5f, 0.07f, 0.1f), accent);
}

void scissors(Art& a, const Frame& f, Rgba accent) {
    toon(a, f.poly({{0.46f, 0.62f}, {0.3f, 0.04f}, {0.56f, 0.55f}}), kSteel);
    toon(a, f.poly({{0.54f, 0.62f}, {0.7f, 0.04f}, {0.44f, 0.55f}}), kSteel);
    for (float u : {0.3f, 0.7f}) a.c.stroke(f.circle(u, 0.8f, 0.14f), f.lu() * 0.07f, accent);
    a.c.fill(f.line({{0.3f, 0.66f}, {0.5f, 0.55f}, {0.7f, 0.66f}}, 0.04f), accent);
    toon(a, f.circle(0.5f, 0.57f, 0.04f), kTube);
}

void marker(Art& a, const Frame& f, Rgba accent) {
    toon(a, f.poly({{0.5f, 0.0f}, {0.62f, 0.14f}, {0.38f, 0.14f}}), darker(accent, 0.2f));
    toon(a, f.rect(0.3f, 0.13f, 0.7f, 0.3f, 0.05f), lighter(accent, 0.5f));
    toon(a, f.rect(0.25f, 0.28f, 0.75f, 0.98f, 0.15f), accent);
    a.c.fill(f.rect(0.25f, 0.55f, 0.75f, 0.65f), kWhite);
}

void cotton(Art& a, const Frame& f, Rgba accent) {
    const Rgba fluff = a.hasAny({"dip", "wet", "soak"}) ? mix(kWhite, accent, 0.55f) : kWhite;
    Shape puff = f.circle(0.5f, 0.5f, 0.3f);
    for (int i = 0; i < 7; ++i) {
        float ang = i * 0.8976f;
        puff = unite(puff, f.circle(0.5f + 0.24f * std::cos(ang), 0.5f + 0.24f * std::sin(ang), 0.18f));
    }
    toon(a, puff, fluff, 0.6f);
}

void tube(Art& a, const Frame& f, Rgba accent) {
    toon(a, f.poly({{0.12f, 0.06f}, {0.88f, 0.06f}, {0.78f, 0.8f}, {0.22f, 0.8f}}), kWhite);
    a.c.fill(f.rect(0.12f, 0.02f, 0.88f, 0.09f, 0.02f), darker(kSteel, 0.2f));
    a.c.fill(f.poly({{0.18f, 0.3f}, {0.82f, 0.3f}, {0.79f, 0.55f}, {0.21f, 0.55f}}), accent);
    toon(a, f.rect(0.32f, 0.78f, 0.68f, 0.98f, 0.06f), accent);
}

void sprayBottle(Art& a, const Frame& f, Rgba accent) {
    toon(a, f.rect(0.18f, 0.35f, 0.82f, 0.98f, 0.15f), accent);
    a.c.fill(f.rect(0.26f, 0.55f, 0.74f, 0.78f, 0.05f), withAlpha(kWhite, 0.85f));
    toon(a, f.rect(0.36f, 0.2f, 0.64f, 0.37f, 0.04f), kWhite);
    toon(a, f.rect(0.3f, 0.04f, 0.9f, 0.2f, 0.06f), kWhite);
    a.c.fill(f.circle(0.88f, 0.12f, 0.04f), kTube);
}

void oxygenMask(Art& a, const Frame& f, Rgba accent) {
    a.c.fill(f.line({{0.05f, 0.3f}, {0.5f, 0.18f}, {0.95f, 0.3f}}, 0.03f), kTube);
    a.c.fill(f.line({{0.5f, 0.8f}, {0.55f, 0.92f}, {0.7f, 0.99f}}, 0.05f), withAlpha(accent, 0.8f));
    Shape mask = f.poly({{0.5f, 0.08f}, {0.8f, 0.45f}, {0.72f, 0.8f}, {0.28f, 0.8f}, {0.2f, 0.45f}});
    mask = grown(mask, f.lu() * 0.06f);
    a.c.fill(mask, withAlpha(lighter(accent, 0.6f), 0.8f));
    a.c.stroke(mask, a.line(), darker(accent, 0.3f));
    gloss(a, mask, 0.6f);
}

void probe(Art& a, const Frame& f, Rgba accent) {
    a.c.fill(f.line({{0.5f, 0.8f}, {0.5f, 0.92f}, {0.75f, 0.99f}}, 0.05f), kTube);
    toon(a, f.poly({{0.18f, 0.05f}, {0.82f, 0.05f}, {0.66f, 0.4f}, {0.6f, 0.82f}, {0.4f, 0.82f}, {0.34f, 0.4f}}), kWhite);
    a.c.fill(f.rect(0.2f, 0.02f, 0.8f, 0.1f, 0.04f), accent);
}

void electrodes(Art& a, const Frame& f, Rgba accent) {
    const Pt pads[] = {{0.2f, 0.25f}, {0.8f, 0.25f}, {0.5f, 0.6f}};
    for (Pt p : pads) a.c.fill(f.line({p, {0.5f, 0.85f}, {0.5f, 0.99f}}, 0.025f), accent);
    for (Pt p : pads) {
        toon(a, f.circle(p.x, p.y, 0.15f), kWhite);
        toon(a, f.circle(p.x, p.y, 0.06f), kSteel, 0.5f);
    }
}

void tissue(Art& a, const Frame& f, Rgba accent) {
    const bool box = a.has("box");
    if (box) {
        toon(a, f.rect(0.05f, 0.42f, 0.95f, 0.98f, 0.05f), accent);
        for (float u : {0.25f, 0.5f, 0.75f}) a.c.fill(star(f.at(u, 0.74f), f.lu() * 0.08f, f.lu() * 0.04f, 5), lighter(accent, 0.55f));
        a.c.fill(f.rect(0.3f, 0.4f, 0.7f, 0.48f, 0.04f), darker(accent, 0.35f));
    }
    const float base = box ? 0.45f : 0.95f;
    toon(a, f.poly({{0.32f, base}, {0.26f, base * 0.55f}, {0.4f, base * 0.2f}, {0.5f, 0.04f}, {0.62f, base * 0.22f},
                    {0.76f, base * 0.5f}, {0.68f, base}}), kWhite, 0.6f);
}

void laser(Art& a, const Frame& f, Rgba accent) {
    a.c.fill(f.circle(0.5f, 0.1f, 0.4f), radial(f.at(0.5f, 0.1f), f.lu() * 0.4f, withAlpha(accent, 0.9f), withAlpha(accent, 0)));
    toon(a, f.rect(0.3f, 0.15f, 0.7f, 0.98f, 0.15f), hex(0x455a64));
    toon(a, f.rect(0.36f, 0.08f, 0.64f, 0.18f, 0.05f), kSteel);
    a.c.fill(f.rect(0.4f, 0.4f, 0.6f, 0.5f, 0.04f), accent);
}

void needle(Art& a, const Frame& f, Rgba accent) {
    std::vector<Pt> arc;
    for (int i = 0; i <= 12; ++i) {
        float ang = 3.14159f * (1.1f + 0.8f * i / 12.0f);
        arc.push_back({0.5f + 0.4f * std::cos(ang), 0.65f + 0.5f * std::sin(ang)});
    }
    a.c.fill(f.line({arc.back(), {0.95f, 0.5f}, {0.8f, 0.9f}, {0.6f, 0.98f}}, 0.02f), accent);
    toon(a, f.line(arc, 0.035f), kSteel, 0.6f);
}

void machine(Art& a, const Frame& f, Rgba accent) {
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
    a.c.fill(intersect(bottle, f.rect(0.15f, 0.6f, 0.85f, 1.0f)), withAlpha(lighter(accent, 0.4f), 0.85f));
    a.c.stroke(bottle, a.line(), darker(kSteel, 0.4f));
}

void suction(Art& a, const Frame& f, Rgba accent) {
    a.c.fill(f.rect(0.44f, 0.55f, 0.56f, 0.99f, 0.05f), kSteel);
    toon(a, f.ellipse(0.5f, 0.32f, 0.42f, 0.3f), accent);
    gloss(a, f.ellipse(0.5f, 0.32f, 0.42f, 0.3f));
}

void tape(Art& a, const Frame& f, Rgba accent) {
    toon(a, f.rect(0.02f, 0.25f, 0.98f, 0.75f, 0.2f), mix(hex(0xf3d2a8), accent, 0.2f));
    toon(a, f.rect(0.35f, 0.3f, 0.65f, 0.7f, 0.05f), kWhite, 0.5f);
    for (float u : {0.12f, 0.22f, 0.78f, 0.88f})
        for (float v : {0.4f, 0.6f}) a.c.fill(f.circle(u, v, 0.012f), darker(hex(0xf3d2a8), 0.25f));
}

void bowl(Art& a, const Frame& f, Rgba accent) {
    Shape dish = intersect(f.ellipse(0.5f, 0.2f, 0.48f, 0.75f), f.rect(0.0f, 0.3f, 1.0f, 1.0f));
    toon(a, dish, kSteel);
    toon(a, f.ellipse(0.5f, 0.32f, 0.48f, 0.1f), lighter(kSteel, 0.2f));
    a.c.fill(f.ellipse(0.5f, 0.33f, 0.42f, 0.07f), withAlpha(accent, 0.8f));
}

void bottle(Art& a, const Frame& f, Rgba accent) {
    toon(a, f.rect(0.34f, 0.02f, 0.66f, 0.16f, 0.05f), kWhite);
    Shape body = unite(f.rect(0.4f, 0.14f, 0.6f, 0.3f), f.rect(0.1f, 0.28f, 0.9f, 0.98f, 0.15f));
    a.c.fill(body, kGlass);
    a.c.fill(intersect(body, f.rect(0, 0.45f, 1, 1)), withAlpha(accent, 0.85f));
    a.c.stroke(body, a.line(), darker(kSteel, 0.4f));
    a.c.fill(f.rect(0.25f, 0.55f, 0.75f, 0.85f, 0.05f), kWhite);
    a.c.fill(f.rect(0.45f, 0.6f, 0.55f, 0.8f), hex(0xe53935));
    a.c.fill(f.rect(0.35f, 0.65f, 0.65f, 0.75f), hex(0xe53935));
}

void instrument(Art& a, const Frame& f, Rgba accent) {
    toon(a, f.capsule(0.5f, 0.05f, 0.5f, 0.6f, 0.08f), kSteel);
    toon(a, f.rect(0.3f, 0.55f, 0.7f, 0.98f, 0.15f), accent);
}

struct ToolKind {
    const char* name;
    std::initializer_list<std::string_view> words;
    float aspect;
    Rgba accent;
    Draw draw;
};

const ToolKind kTools[] = {
    {"stethoscope", {"stethoscope", "stetho"}, 0.8f, hex(0x1e88e5), stethoscope},
    {"thermometer", {"thermometer", "terma", "fever"}, 0.28f, hex(0xe53935), thermometer},
    {"eyedrop", {"eye-drop", "eye drop", "dropper"}, 0.45f, hex(0x42a5f5), dropper},
    {"syringe", {"injection", "syringe", "inj_"}, 0.32f, hex(0x7e57c2), syringe},
    {"scalpel", {"scalpel", "knife", "blade"}, 0.22f, hex(0x26a69a), scalpel},
    {"tongs", {"tongs", "picker", "forceps", "tweezer", "spreader"}, 0.35f, hex(0x26a69a), tongs},
    {"scissors", {"scissor", "scisor"}, 0.6f, hex(0xef5350), scissors},
    {"marker", {"marker", "felt pen"}, 0.22f, hex(0x8e24aa), marker},
    {"cotton", {"cotton", "swab"}, 1.0f, hex(0xc97b2c), cotton},
    {"tube", {"cream", "careem", "ointment", "oil", "lotion"}, 0.42f, hex(0x66bb6a), tube},
    {"spray", {"spray", "spry"}, 0.5f, hex(0x29b6f6), sprayBottle},
    {"mask", {"oxygen", "mask", "/ox"}, 0.8f, hex(0x66bb6a), oxygenMask},
    {"probe", {"ultrasound", "probe"}, 0.42f, hex(0x29b6f6), probe},
    {"electrodes", {"ecg", "electrode", "wire"}, 1.0f, hex(0xef5350), electrodes},
    {"tissue", {"tissue", "tissu"}, 1.1f, hex(0x81d4fa), tissue},
    {"laser", {"laser", "lazer"}, 0.24f, hex(0xff1744), laser},
    {"needle", {"needle", "nidel"}, 1.0f, hex(0x3949ab), needle},
    {"machine", {"stitching", "stiching", "stapler"}, 0.5f, hex(0x5c6bc0), machine},
    {"suction", {"blood", "remover", "suction", "bulb"}, 0.4f, hex(0xef5350), suction},
    {"tape", {"tape", "bandage", "plaster"}, 2.6f, hex(0xf3d2a8), tape},
    {"bowl", {"bowl", "dish"}, 2.0f, hex(0xc97b2c), bowl},
    {"bottle", {"liquid", "disinfect", "dissinfect", "bottle", "iodine"}, 0.55f, hex(0xc97b2c), bottle},
};

}  // namespace

std::string toolIn(const Art& a) { return choose(a, kTools); }

void drawTool(Art& a, const Frame& f, const std::string& name) {
    for (const auto& t : kTools)
        if (name == t.name) return t.draw(a, f, a.row.colour ? *a.row.colour : t.accent);
    instrument(a, f, a.colourOr(hex(0x26a69a)));
}

float toolAspect(const std::string& name) {
    for (const auto& t : kTools)
        if (name == t.name) return t.aspect;
    return 0.3f;
}

void paintTool(Art& a) {
    const std::string name = toolIn(a);
    drawTool(a, orientFrame(a, toolAspect(name), a.line() * 2), name);
}
