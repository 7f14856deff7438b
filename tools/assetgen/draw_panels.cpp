// Panels: trays, shelves and tables, popup cards, monitors and machines, scales and dials.
#include <cmath>

#include "art.h"
#include "hints.h"
#include "text.h"

namespace {

const Rgba kScreen = hex(0x10302a);
const Rgba kTrace = hex(0x5cff8d);

// Hint and fallback are both fractions of the whole picture, not of the inset frame, and the
// result is in pixels. The monitor's default screen on a 200 by 100 picture becomes 16, 10, 184,
// 82.
Box boxOr(const Art& a, const char* part, Box fallback) {
    Box b = hintBox(a.row, part).value_or(fallback);
    return {b.x0 * a.w, b.y0 * a.h, b.x1 * a.w, b.y1 * a.h};
}

// Turns corners into the centre and half sizes roundRect takes; r is in pixels here, unlike the
// radii given to Frame.
Shape rectOf(Box b, float r) { return roundRect({(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2}, (b.x1 - b.x0) / 2, (b.y1 - b.y0) / 2, r); }

void table(Art& a, const Frame& f) {
    const Rgba wood = a.colourOr(hex(0xc68642));
    // The legs start at 0.45, above the top's lower edge at 0.5, and are painted first so the top
    // hides where they begin.
    for (float u : {0.06f, 0.89f}) toon(a, f.rect(u, 0.45f, u + 0.05f, 1.0f, 0.01f), darker(wood, 0.25f));
    toon(a, f.rect(0, 0.05f, 1, 0.5f, 0.03f), wood);
    a.c.fill(f.rect(0, 0.05f, 1, 0.14f, 0.03f), lighter(wood, 0.25f));
    for (int i = 1; i < 4; ++i) a.c.fill(f.capsule(0.05f, 0.16f + static_cast<float>(i) * 0.08f, 0.6f + static_cast<float>(i) * 0.1f, 0.16f + static_cast<float>(i) * 0.08f, 0.003f), darker(wood, 0.15f));
}

void monitor(Art& a, const Frame& f) {
    const float r = std::min(a.w, a.h) * 0.08f;
    // r is in pixels, while the frame's rect takes its radius in frame widths, hence the division.
    toon(a, f.rect(0, 0, 1, 1, r / f.lu()), a.colourOr(hex(0xcfd8dc)));
    const Box screen = boxOr(a, "screen", {0.08f, 0.1f, 0.92f, 0.82f});
    const Shape glass = rectOf(screen, r * 0.5f);
    a.c.fill(glass, kScreen);
    std::vector<Pt> beat;
    const float mid = (screen.y0 + screen.y1) / 2, amp = (screen.y1 - screen.y0) * 0.32f;
    // Three beats over 60 steps put samples 0.05 of a beat apart, just close enough for the 0.06
    // wide spike windows to catch one. At i = 9, x is 0.45 and the trace jumps up, since y grows
    // downwards; at i = 10, x is 0.5 and it dips by 0.7 of amp. Fewer steps could miss a spike.
    for (int i = 0; i <= 60; ++i) {
        float t = static_cast<float>(i) / 60.0f, x = std::fmod(t * 3, 1.0f);
        float v = x > 0.4f && x < 0.46f ? -amp : x > 0.46f && x < 0.52f ? amp * 0.7f
                                                                        : 0.0f;
        beat.push_back({screen.x0 + (screen.x1 - screen.x0) * (0.04f + 0.92f * t), mid + v});
    }
    // Clipped to the glass so that the thickness of the trace cannot spill onto the casing.
    a.c.fill(intersect(polyline(beat, std::max(1.0f, a.line() * 0.6f)), glass), kTrace);
}

void gauges(Art& a, const Frame& f) {
    toon(a, f.rect(0, 0, 1, 1, 0.08f), a.colourOr(hex(0x1b2631)));
    for (float v : {0.3f, 0.68f}) {
        a.c.fill(f.circle(0.5f, v, 0.3f), hex(0xeceff1));
        // The dial's height doubles as its needle's angle, so the two differ: 0.3 gives 2.7
        // radians, leaning left, and 0.68 gives 6.12, leaning right. The abs keeps both needles
        // pointing up.
        a.c.fill(f.capsule(0.5f, v, 0.5f + 0.2f * std::cos(v * 9), v - 0.2f * std::abs(std::sin(v * 9)), 0.03f), hex(0xe53935));
    }
    for (float u : {0.25f, 0.5f, 0.75f}) a.c.fill(f.circle(u, 0.92f, 0.05f), hueShift(hex(0x43b649), u));
}

// A casing with a window cut through it, for what stands behind to show.
void casing(Art& a, const Frame& f) {
    const Rgba c = a.colourOr(hex(0x5d6d7e));
    toon(a, f.rect(0, 0, 1, 1, 0.1f), c);
    const Box window = boxOr(a, "window", {0.25f, 0.2f, 0.95f, 0.8f});
    // Erasing must follow the body, or the body would fill the hole again. The rim comes after, so
    // that the erase does not eat into it.
    a.c.erase(rectOf(window, a.w * 0.03f));
    a.c.stroke(rectOf(window, a.w * 0.03f), a.line() * 1.5f, darker(c, 0.4f));
    for (float v : {0.06f, 0.95f}) a.c.fill(f.rect(0.1f, v - 0.01f, 0.9f, v + 0.01f), lighter(c, 0.3f));
}

void bathroomScale(Art& a, const Frame& f) {
    const Rgba c = a.colourOr(hex(0xb0bec5));
    toon(a, f.rect(0.02f, 0.08f, 0.98f, 0.98f, 0.1f), c);
    toon(a, f.rect(0.0f, 0.0f, 1.0f, 0.16f, 0.05f), lighter(c, 0.35f));
    a.c.fill(f.rect(0.3f, 0.45f, 0.7f, 0.8f, 0.06f), kWhite);
    a.c.fill(f.capsule(0.5f, 0.75f, 0.6f, 0.52f, 0.015f), hex(0xe53935));
    for (float u : {0.12f, 0.88f}) a.c.fill(f.rect(u - 0.06f, 0.94f, u + 0.06f, 1.0f, 0.02f), darker(c, 0.4f));
}

// A weighing dial: an arc of ticks over the needle's hub.
void dial(Art& a, const Frame& f) {
    const Pt hub = hintPoint(a.row, "pivot").value_or(Pt{0.5f, 0.66f});
    const Pt h{hub.x * a.w, hub.y * a.h};
    // The largest face that fits to the left, to the right and above the hub, less three line
    // widths. The space below is left out because the face hardly goes there. On a 200 by 150
    // picture with the default hub at 100, 99 and a line of 2, r is 99 - 6 = 93.
    const float r = std::min({h.x, a.w - h.x, h.y}) - a.line() * 3;
    toon(a, f.rect(0, 0, 1, 1, 0.15f), a.colourOr(hex(0xeceff1)));
    // The face is the half circle over the hub, with a little room under it.
    const Shape face = intersect(circle(h, r), roundRect({h.x, h.y - r / 2 + r * 0.1f}, r, r / 2 + r * 0.1f, 0));
    a.c.fill(face, kWhite);
    a.c.stroke(face, a.line(), hex(0x90a4ae));
    // The angle runs from pi to two pi, which with y growing downwards goes from the left over the
    // top to the right; tick 6 points straight up. Every third tick is longer and numbered 0, 30,
    // 60, 90 or 120, and the last three ticks are red.
    for (int i = 0; i <= 12; ++i) {
        const float ang = 3.14159f * (1.0f + static_cast<float>(i) / 12.0f), len = i % 3 ? 0.1f : 0.18f;
        const Pt out{h.x + r * 0.92f * std::cos(ang), h.y + r * 0.92f * std::sin(ang)};
        const Pt in{h.x + r * (0.92f - len) * std::cos(ang), h.y + r * (0.92f - len) * std::sin(ang)};
        a.c.fill(capsule(in, out, a.line() * (i % 3 ? 0.4f : 0.7f)), i > 9 ? hex(0xe53935) : hex(0x37474f));
        if (i % 3 == 0) {
            const std::string n = std::to_string(i * 10);
            const Pt at{h.x + r * 0.6f * std::cos(ang), h.y + r * 0.6f * std::sin(ang)};
            drawLabel(a.c, n, {at.x - r * 0.14f, at.y - r * 0.09f, at.x + r * 0.14f, at.y + r * 0.09f}, hex(0x37474f), kWhite);
        }
    }
    toon(a, circle(h, r * 0.07f), hex(0x37474f));
}

void rail(Art& a, const Frame& f) {
    const Rgba c = a.colourOr(hex(0x90a4ae));
    // Posts come first so that the two bars cross in front of them.
    for (float u : {0.05f, 0.35f, 0.65f, 0.95f}) toon(a, f.rect(u - 0.012f, 0.1f, u + 0.012f, 0.98f, 0.01f), darker(c, 0.15f));
    for (float v : {0.12f, 0.5f}) toon(a, f.rect(0, v, 1, v + 0.1f, 0.02f), c);
}

// A white stork flying with a baby bundle hanging from its beak.
void stork(Art& a, const Frame& f) {
    toon(a, f.ellipse(0.5f, 0.4f, 0.22f, 0.12f), kWhite);
    toon(a, f.poly({{0.4f, 0.35f}, {0.2f, 0.15f}, {0.35f, 0.4f}}), hex(0xeceff1));
    toon(a, f.capsule(0.68f, 0.35f, 0.78f, 0.22f, 0.03f), kWhite);
    toon(a, f.circle(0.8f, 0.2f, 0.05f), kWhite);
    toon(a, f.poly({{0.84f, 0.19f}, {0.98f, 0.24f}, {0.84f, 0.23f}}), hex(0xff9800));
    // The string ends at 0.4, exactly the top of the bundle centred at 0.5 with a radius of 0.1.
    // Move one and the other must follow.
    a.c.fill(f.line({{0.92f, 0.24f}, {0.9f, 0.4f}}, 0.008f), hex(0x8d6e63));
    toon(a, f.ellipse(0.9f, 0.5f, 0.08f, 0.1f), hex(0xf8bbd0));
    toon(a, f.circle(0.9f, 0.46f, 0.04f), kBabySkin);
    a.c.fill(f.circle(0.81f, 0.19f, 0.01f), hex(0x222222));
}

void popup(Art& a, const Frame& f) {
    const Rgba body = a.colourOr(kWhite);
    // A very light card, the default white included, would give too pale a band for the white
    // title, so it gets a fixed purple. Other cards use a darker shade of their own colour.
    const Rgba accent = luminance(body) > 0.8f ? hex(0x7e57c2) : darker(body, 0.35f);
    const float r = 0.08f;
    toon(a, f.rect(0, 0, 1, 1, r), body, 0);
    a.c.stroke(f.rect(0.01f, 0.01f, 0.99f, 0.99f, r), a.line() * 2, accent);
    // Cutting the band with the card's own outline keeps the upper corners round.
    a.c.fill(intersect(f.rect(0.01f, 0.01f, 0.99f, 0.99f, r), f.rect(0, 0, 1, 0.2f)), accent);
    if (a.says({"lower band", "buttons"})) a.c.fill(intersect(f.rect(0.01f, 0.01f, 0.99f, 0.99f, r), f.rect(0, 0.72f, 1, 1)), withAlpha(accent, 0.15f));
    const auto texts = quotedTexts(a.row.notes);
    if (!texts.empty()) drawLabel(a.c, texts[0], f.box(0.05f, 0.02f, 0.95f, 0.19f), kWhite, darker(accent, 0.4f));
    // The card's own words between the title and the buttons' band, large enough to read.
    if (texts.size() > 1) return drawParagraph(a.c, texts[1], f.box(0.09f, 0.25f, 0.91f, 0.7f), static_cast<int>(a.h / 22), hex(0x3e3452));
    // Reached with at most one quoted text, since a second one fills the space and returns. The
    // stork, or else the small print, takes that space instead.
    if (a.says({"stork"})) return stork(a, f.sub(0.1f, 0.22f, 0.9f, 0.72f));
    for (int i = 0; i < 4; ++i)  // lines of small print
        a.c.fill(f.capsule(0.12f, 0.3f + static_cast<float>(i) * 0.1f, i == 3 ? 0.6f : 0.88f, 0.3f + static_cast<float>(i) * 0.1f, 0.01f), hex(0xc5bcd6));
}

}  // namespace

// The first matching word decides, so the order matters: notes with both "monitor" and "dial" give
// a monitor. Named tools come after these words.
void paintPanel(Art& a) {
    Frame f = fillFrame(a, a.line() * 1.5f);
    if (a.says({"table", "desk", "counter"})) return table(a, f);
    if (a.says({"casing"})) return casing(a, f);
    if (a.says({"monitor", "dark screen", "display"})) return monitor(a, f);
    if (a.says({"gauge"})) return gauges(a, f);
    if (a.says({"bathroom scale", "platform"})) return bathroomScale(a, f);
    if (a.says({"dial", "meter"})) return dial(a, f);
    if (a.says({"rail"})) return rail(a, f);
    if (a.says({"popup", "card", "dialog"})) return popup(a, f);
    // A tray or shelf stays a board even when its notes name a tool.
    if (const std::string tool = toolIn(a); !tool.empty() && !a.says({"tray", "shelf"}))
        return drawTool(a, fitFrame(a, toolAspect(tool), a.line() * 2), tool);
    // A tray, a shelf or any other board: a raised rim round a flat middle.
    const Rgba base = a.colourOr(kSteel);
    // Twelve percent of the shorter side, in frame widths: a 400 by 100 frame gives 0.03, or 12
    // pixels.
    const float r = std::min(0.12f, 0.12f * f.lv() / f.lu());
    toon(a, f.rect(0, 0, 1, 1, r), base);
    // The rim is measured in widths both ways, so v needs the lu over lv factor. On a 400 by 100
    // frame it is 12 pixels at the sides and 24 above and below.
    toon(a, f.rect(0.03f, 0.06f * f.lu() / f.lv(), 0.97f, 1 - 0.06f * f.lu() / f.lv(), r * 0.7f), lighter(base, 0.2f), 0.5f);
}
