// Instruments of steel and glass: stethoscope, thermometer, syringe and its parts, blades,
// clamps, tongs, scissors, needles.
#include <algorithm>
#include <cmath>

#include "tools.h"

namespace {

void stethoscope(Art& a, const Frame& f, Rgba accent) {
    const float r = 0.035f;
    // The tubes come first so that the ear tips and the chest piece cover their open ends.
    a.c.fill(f.line({{0.28f, 0.06f}, {0.25f, 0.3f}, {0.5f, 0.5f}, {0.75f, 0.3f}, {0.72f, 0.06f}}, r), accent);
    a.c.fill(f.line({{0.5f, 0.5f}, {0.5f, 0.68f}, {0.62f, 0.8f}}, r), accent);
    for (float u : {0.28f, 0.72f}) toon(a, f.circle(u, 0.05f, 0.05f), kTube);
    toon(a, f.circle(0.68f, 0.83f, 0.15f), kSteel);
    toon(a, f.circle(0.68f, 0.83f, 0.09f), lighter(kSteel, 0.4f), 0.6f);
}

void thermometer(Art& a, const Frame& f, Rgba accent) {
    // A smaller `level` means a taller column, because v runs downwards. Number 2 gives 0.4, 3 and
    // above give 0.2, and anything lower, including no number, gives 0.45.
    const float level = a.number >= 2 ? 0.2f + 0.2f * static_cast<float>(3 - std::min(a.number, 3)) : 0.45f;
    const Shape body = f.capsule(0.5f, 0.08f, 0.5f, 0.8f, 0.3f);
    toon(a, body, kWhite);
    // The column runs down to 0.84, inside the bulb painted next, so the two join without a gap.
    a.c.fill(f.capsule(0.5f, level, 0.5f, 0.84f, 0.1f), accent);
    toon(a, f.circle(0.5f, 0.86f, 0.38f), accent);
    for (int i = 0; i < 6; ++i) a.c.fill(f.capsule(0.62f, 0.15f + static_cast<float>(i) * 0.1f, 0.72f, 0.15f + static_cast<float>(i) * 0.1f, 0.035f), kTube);
    gloss(a, body, 0.5f);
}

void syringe(Art& a, const Frame& f, Rgba accent) {
    // Just the barrel when the plunger and the medicine are pictures of their own.
    const bool barrel = a.says({"barrel"});
    // Turns the picture number into how far the plunger is pressed: 1 gives 0, 3 gives 0.5, and 5
    // or more gives 1. A number of zero or less, or a bare barrel, counts as not pressed.
    const float pushed = a.number > 0 && !barrel ? static_cast<float>(std::min(a.number - 1, 4)) / 4.0f : 0.0f;
    // `top` is where the medicine starts, from 0.28 when full to 0.73 when fully pressed; number 3
    // puts it at 0.505. Thumb plate, rod, liquid and stopper are all placed from it, so they move
    // together.
    const float top = 0.28f + 0.45f * pushed;
    if (!barrel) {
        toon(a, f.rect(0.08f, top - 0.26f, 0.92f, top - 0.21f, 0.05f), kSteel);
        a.c.fill(f.rect(0.44f, top - 0.22f, 0.56f, top + 0.02f), kSteel);
    }
    // The needle starts at 0.85, just inside the hub, which is painted after it and hides the
    // joint.
    a.c.fill(f.line({{0.5f, 0.85f}, {0.5f, 0.995f}}, 0.025f), darker(kSteel, 0.2f));
    toon(a, f.rect(0.38f, 0.78f, 0.62f, 0.86f, 0.05f), kSteel);
    // The bare barrel's glass begins higher, at 0.04, because no plunger needs the room above it.
    const Shape glass = f.rect(0.18f, barrel ? 0.04f : 0.22f, 0.82f, 0.8f, 0.08f);
    a.c.fill(glass, kGlass);
    if (barrel)
        toon(a, f.rect(0.04f, 0.02f, 0.96f, 0.07f, 0.03f), kSteel, 0.6f);
    else {
        // Only the space between `top` and 0.8 is filled, and clipping to the glass keeps the
        // colour inside its rounded corners. When fully pressed, a strip 0.07 high remains.
        a.c.fill(intersect(glass, f.rect(0.18f, top, 0.82f, 0.8f)), withAlpha(accent, 0.85f));
        toon(a, f.rect(0.2f, top - 0.02f, 0.8f, top + 0.03f, 0.04f), kTube);
    }
    // On a bare barrel the marks are the only part that carries `accent`, as the medicine is not
    // painted there.
    for (int i = 0; i < 6; ++i) a.c.fill(f.capsule(0.2f, 0.25f + static_cast<float>(i) * 0.1f, 0.4f, 0.25f + static_cast<float>(i) * 0.1f, 0.02f), barrel ? accent : kTube);
    // The glass is outlined after its contents, so neither the liquid nor the marks cover its
    // edge.
    a.c.stroke(glass, a.line(), darker(kSteel, 0.4f));
    gloss(a, glass, 0.5f);
}

void plunger(Art& a, const Frame& f, Rgba accent) {
    // Plate, rod and rubber head overlap by 0.02 at each joint. Keep that overlap when moving one
    // of them, or the parts come apart.
    toon(a, f.rect(0.05f, 0.0f, 0.95f, 0.06f, 0.03f), kSteel);
    toon(a, f.rect(0.4f, 0.04f, 0.6f, 0.88f, 0.02f), lighter(kSteel, 0.2f));
    toon(a, f.rect(0.12f, 0.86f, 0.88f, 0.99f, 0.06f), mix(hex(0x37474f), accent, 0.3f));
}

void vial(Art& a, const Frame& f, Rgba accent) {
    toon(a, f.rect(0.3f, 0.02f, 0.7f, 0.16f, 0.04f), mix(hex(0x90a4ae), accent, 0.25f));
    a.c.fill(f.rect(0.32f, 0.14f, 0.68f, 0.24f), kSteel);
    // Neck and body are joined into one shape, so the outline runs round both without a seam
    // between them. No liquid is painted, and `accent` only tints the cap.
    const Shape glass = unite(f.rect(0.36f, 0.22f, 0.64f, 0.34f), f.rect(0.08f, 0.32f, 0.92f, 0.98f, 0.15f));
    a.c.fill(glass, withAlpha(kGlass, 0.45f));
    a.c.stroke(glass, a.line(), darker(kSteel, 0.35f));
    gloss(a, glass, 0.5f);
}

void scalpel(Art& a, const Frame& f, Rgba accent) {
    toon(a, f.poly({{0.5f, 0.02f}, {0.72f, 0.2f}, {0.68f, 0.36f}, {0.32f, 0.36f}, {0.3f, 0.18f}}), lighter(kSteel, 0.3f));
    // The handle starts at 0.34 and covers the base of the blade, which ends at 0.36.
    toon(a, f.rect(0.28f, 0.34f, 0.72f, 0.98f, 0.15f), accent);
    for (int i = 0; i < 4; ++i) a.c.fill(f.capsule(0.38f, 0.5f + static_cast<float>(i) * 0.1f, 0.62f, 0.5f + static_cast<float>(i) * 0.1f, 0.03f), darker(accent, 0.3f));
}

void retractor(Art& a, const Frame& f, Rgba accent) {
    toon(a, f.rect(0.4f, 0.12f, 0.6f, 0.98f, 0.1f), kSteel);
    toon(a, f.poly({{0.05f, 0.02f}, {0.95f, 0.02f}, {0.95f, 0.08f}, {0.62f, 0.16f}, {0.38f, 0.16f}, {0.05f, 0.08f}}), lighter(kSteel, 0.2f));
    // The grip is painted last, over the lower part of the shaft, and is the only part in
    // `accent`.
    toon(a, f.rect(0.32f, 0.7f, 0.68f, 0.98f, 0.15f), accent);
}

// Forceps with finger rings: jaws at the top, crossing at a screw.
void clamp(Art& a, const Frame& f, Rgba accent) {
    // Each arm bends at (0.5, 0.45), the point where the two meet; the screw is painted last to
    // cover that joint. Moving the bend means moving the screw too.
    toon(a, f.line({{0.46f, 0.02f}, {0.5f, 0.45f}, {0.3f, 0.78f}}, 0.06f), kSteel);
    toon(a, f.line({{0.54f, 0.02f}, {0.5f, 0.45f}, {0.7f, 0.78f}}, 0.06f), kSteel);
    for (float u : {0.28f, 0.72f}) a.c.stroke(f.circle(u, 0.86f, 0.14f), f.lu() * 0.07f, accent);
    toon(a, f.circle(0.5f, 0.45f, 0.06f), kTube);
}

// A plastic cord clamp: two arms hinged at the bottom, teeth at the top.
void cordClamp(Art& a, const Frame& f, Rgba accent) {
    toon(a, f.poly({{0.22f, 0.02f}, {0.46f, 0.02f}, {0.46f, 0.9f}, {0.22f, 0.8f}}), accent);
    toon(a, f.poly({{0.54f, 0.02f}, {0.78f, 0.02f}, {0.78f, 0.8f}, {0.54f, 0.9f}}), accent);
    toon(a, f.circle(0.5f, 0.9f, 0.14f), darker(accent, 0.2f));
    // The arms leave a gap from 0.46 to 0.54, and each tooth spans 0.42 to 0.58, so it bites into
    // both sides. The last of the four ends at 0.3.
    for (int i = 0; i < 4; ++i) a.c.fill(f.rect(0.42f, 0.06f + static_cast<float>(i) * 0.07f, 0.58f, 0.09f + static_cast<float>(i) * 0.07f), kWhite);
}

void tongs(Art& a, const Frame& f, Rgba accent) {
    // The arms mirror each other about u 0.5: the tips are 0.14 apart, the middles bow out to 0.22
    // and 0.78, and both end at (0.5, 0.95) under the hinge.
    toon(a, f.line({{0.43f, 0.03f}, {0.22f, 0.5f}, {0.5f, 0.95f}}, 0.07f), kSteel);
    toon(a, f.line({{0.57f, 0.03f}, {0.78f, 0.5f}, {0.5f, 0.95f}}, 0.07f), kSteel);
    toon(a, f.circle(0.5f, 0.93f, 0.1f), accent);
}

void scissors(Art& a, const Frame& f, Rgba accent) {
    // Half the spread of the tips. The left blade's outer corner sits at 0.48 minus this, so 0.28
    // when open and 0.42 when the text says closed.
    const float open = a.says({"closed"}) ? 0.06f : 0.2f;
    // Blades broad to their tips, so the open jaws read as blades where the cord goes.
    toon(a, f.poly({{0.45f, 0.62f}, {0.48f - open, 0.03f}, {0.55f - open, 0.05f}, {0.57f, 0.55f}}), kSteel);
    // This blade is the left one with every u replaced by 1 - u; change both together or the
    // scissors turn lopsided.
    toon(a, f.poly({{0.55f, 0.62f}, {0.52f + open, 0.03f}, {0.45f + open, 0.05f}, {0.43f, 0.55f}}), kSteel);
    for (float u : {0.3f, 0.7f}) a.c.stroke(f.circle(u, 0.8f, 0.14f), f.lu() * 0.07f, accent);
    // The bent bar ties both rings to the pivot, and the screw then covers the place where it
    // crosses the blades.
    a.c.fill(f.line({{0.3f, 0.66f}, {0.5f, 0.55f}, {0.7f, 0.66f}}, 0.04f), accent);
    toon(a, f.circle(0.5f, 0.57f, 0.04f), kTube);
}

// A thin needle, its eye at the top with a bit of thread through it.
void needle(Art& a, const Frame& f, Rgba accent) {
    toon(a, f.poly({{0.35f, 0.02f}, {0.65f, 0.02f}, {0.58f, 0.85f}, {0.5f, 0.99f}, {0.42f, 0.85f}}), kSteel, 0.6f);
    a.c.stroke(f.ellipse(0.5f, 0.08f, 0.08f, 0.025f), f.lu() * 0.05f, darker(kSteel, 0.3f));
    // The thread starts at the eye's centre and is painted after it, so it appears to come out of
    // the hole.
    a.c.fill(f.line({{0.5f, 0.08f}, {0.9f, 0.14f}, {0.7f, 0.3f}}, 0.04f), accent);
}

// Each row holds its painter directly, so a new tool needs a function taking `Art&`, `const
// Frame&` and `Rgba`, plus a row here. Search words can contain one another: a text with "cord
// clamp" also contains "clamp", so the more specific row stands first and should stay there.
const ToolKind kSteel_[] = {
    {"stethoscope", {"stethoscope", "stetho"}, 0.8f, hex(0x1e88e5), stethoscope, {"ear"}, {"chest piece"}},
    {"thermometer", {"thermometer"}, 0.28f, hex(0xe53935), thermometer, {}, {"bulb"}},
    {"plunger", {"plunger"}, 0.3f, hex(0x37474f), plunger, {}, {"rubber head", "stopper"}},
    {"vial", {"vial"}, 0.8f, hex(0x90a4ae), vial, {"stopper", "cap"}, {}},
    {"syringe", {"injection", "syringe", "inj_"}, 0.32f, hex(0x7e57c2), syringe, {"plunger"}, {"needle"}},
    {"scalpel", {"scalpel", "knife"}, 0.22f, hex(0x26a69a), scalpel, {"blade"}, {"handle"}},
    {"retractor", {"retractor", "spreader"}, 0.4f, hex(0x26a69a), retractor, {"hook", "blade"}, {"handle"}},
    {"cordclamp", {"cord clamp"}, 0.4f, hex(0x29b6f6), cordClamp, {"jaws"}, {"hinge"}},
    {"clamp", {"clamp", "forceps"}, 0.4f, hex(0x26a69a), clamp, {"jaws"}, {"rings"}},
    {"tongs", {"tongs", "tweezer", "picker"}, 0.35f, hex(0x26a69a), tongs, {"tips", "tip"}, {"hinge"}},
    {"scissors", {"scissor", "scisor"}, 0.6f, hex(0xef5350), scissors, {"blades", "blade"}, {"rings"}, {0.5f, 0.12f}},
    {"needle", {"needle", "nidel"}, 0.25f, hex(0x3949ab), needle, {"eye"}, {"point"}},
};

}  // namespace

// The span views the static table without copying it, so it stays valid for as long as the program
// runs.
std::span<const ToolKind> steelTools() { return kSteel_; }
