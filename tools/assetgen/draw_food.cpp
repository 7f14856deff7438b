// Food: whole on the table, in thought bubbles, and bite by bite in the eating sheets.
#include <algorithm>
#include <cmath>

#include "art.h"

namespace {

// The part bitten away: a scalloped edge that moves in from the right as `eaten` grows.
Shape bites(const Frame& f, float eaten, float biteR) {
    // Maps `eaten` to the u of the bite edge: 0 gives 1.05, just right of the unit frame, 0.5
    // gives 0.5, and 1 gives -0.05, past the left side. The extra 0.05 at each end lets the edge
    // clear the frame completely.
    const float edge = 1.05f - eaten * 1.1f;
    Shape gone = f.rect(edge, -0.2f, 1.4f, 1.2f);
    // Five circles at v 0.1, 0.3, 0.5, 0.7 and 0.9 sit on the edge and reach `biteR` further left,
    // so the fruit is lost slightly ahead of `edge` itself.
    for (int i = 0; i < 5; ++i) gone = unite(gone, f.circle(edge, 0.1f + 0.2f * static_cast<float>(i), biteR));
    return gone;
}

// Draws what is left of the fruit, with its inside showing along the bites; returns the rest.
Shape eatenFruit(Art& a, const Frame& f, const Shape& whole, float eaten, float biteR, Rgba skin, Rgba flesh) {
    // Zero or less means untouched: no bite is cut and no flesh strip is painted, and the caller
    // gets the full shape back.
    if (eaten <= 0) {
        toon(a, whole, skin);
        return whole;
    }
    const Shape gone = bites(f, eaten, biteR);
    const Shape left = cut(whole, gone);
    toon(a, left, skin);
    // The strip of flesh is the overlap of two shapes: the remainder pulled in by 0.6 of a line,
    // which keeps the outline visible, and the bite pushed out by three lines. It is painted over
    // the skin, so it must come after `toon`.
    a.c.fill(intersect(grown(left, -a.line() * 0.6f), grown(gone, a.line() * 3)), flesh);
    return left;
}

void apple(Art& a, const Frame& f, float eaten, std::optional<Rgba> colour) {
    Shape whole = unite(f.ellipse(0.38f, 0.58f, 0.3f, 0.33f), f.ellipse(0.62f, 0.58f, 0.3f, 0.33f));
    Rgba red = colour.value_or(hex(0xe53935));
    // Stalk and leaf go down before the body, so the fruit covers their lower ends. They also stay
    // in place when only the core is left.
    a.c.fill(f.capsule(0.5f, 0.28f, 0.53f, 0.1f, 0.03f), hex(0x7a4a24));
    toon(a, f.ellipse(0.66f, 0.16f, 0.13f, 0.06f), hex(0x58b947));
    // At 0.8 the bite edge would stand at 0.17 and leave a thin sliver of the body, which starts
    // at 0.08. The core replaces it and ignores `colour`.
    if (eaten >= 0.8f) {
        // Only the core is left.
        toon(a, f.poly({{0.42f, 0.3f}, {0.58f, 0.3f}, {0.54f, 0.58f}, {0.6f, 0.88f}, {0.4f, 0.88f}, {0.46f, 0.58f}}),
             hex(0xfff3c4));
        return;
    }
    // The shine is laid on the shape that `eatenFruit` returns, so it does not float over the part
    // already bitten off.
    gloss(a, eatenFruit(a, f, whole, eaten, 0.11f, red, hex(0xfff3c4)), 0.4f);
}

void banana(Art& a, const Frame& f, float eaten, std::optional<Rgba> colour) {
    std::vector<Pt> outer, inner;
    for (int i = 0; i <= 12; ++i) {
        // Samples 13 points on two arcs from 0.15 to 0.85 of a half turn. At the middle, t = 0.5,
        // the outer arc is at v 0.9 and the inner at 0.65, so the fruit is thickest there and
        // narrows towards both ends.
        float t = static_cast<float>(i) / 12.0f, ang = 3.14159f * (0.15f + 0.7f * t);
        outer.push_back({0.5f - 0.48f * std::cos(ang), -0.2f + 1.1f * std::sin(ang)});
        inner.push_back({0.5f - 0.36f * std::cos(ang), -0.15f + 0.8f * std::sin(ang)});
    }
    std::vector<Pt> outline(outer);
    // The inner arc is appended backwards, so the outline runs out along one side and home along
    // the other. In forward order the polygon would cross itself.
    outline.insert(outline.end(), inner.rbegin(), inner.rend());
    Shape whole = f.poly(outline);
    Rgba yellow = colour.value_or(hex(0xffd83b));
    eatenFruit(a, f, whole, eaten, 0.07f, yellow, hex(0xfff6d6));
    a.c.fill(f.circle(outer.front().x, outer.front().y, 0.035f), hex(0x6b4a2b));
}

void strawberry(Art& a, const Frame& f, float eaten, std::optional<Rgba> colour) {
    Shape whole = f.poly({{0.5f, 0.95f}, {0.12f, 0.45f}, {0.2f, 0.3f}, {0.5f, 0.25f}, {0.8f, 0.3f}, {0.88f, 0.45f}});
    // Growing the polygon softens its corners, and the ellipse fills out the shoulders.
    whole = unite(grown(whole, f.lu() * 0.04f), f.ellipse(0.5f, 0.42f, 0.38f, 0.18f));
    Shape left = eatenFruit(a, f, whole, eaten, 0.1f, colour.value_or(hex(0xf0304a)), hex(0xff9aa6));
    for (int i = 0; i < 14; ++i) {
        // Multiplying and taking remainders scatters the seeds without a random generator, so each
        // run paints the same picture. For i = 1 the remainders are 4 and 1, giving u 0.456 and v
        // about 0.433.
        float u = 0.28f + 0.44f * static_cast<float>((i * 37) % 11) / 10.0f, v = 0.4f + 0.4f * static_cast<float>((i * 53) % 13) / 12.0f;
        // Narrows the scatter towards the tip: the half-width is about 0.33 at v 0.4 and 0.13 at v
        // 0.8. The raw u lies within 0.22 of the middle, hence the division by 0.22 below.
        float spread = 0.36f * (1 - (v - 0.35f) / 0.7f);
        u = 0.5f + (u - 0.5f) * spread / 0.22f;
        // Clipping to `left` makes the seeds disappear along with the bitten flesh.
        a.c.fill(intersect(f.ellipse(u, v, 0.018f, 0.028f), left), hex(0xffe66b));
    }
    toon(a, f.poly({{0.5f, 0.22f}, {0.25f, 0.2f}, {0.4f, 0.3f}, {0.5f, 0.36f}, {0.6f, 0.3f}, {0.75f, 0.2f}}), hex(0x3fa63a));
    a.c.fill(f.capsule(0.5f, 0.24f, 0.52f, 0.08f, 0.025f), hex(0x3fa63a));
}

void cherries(Art& a, const Frame& f, float eaten, std::optional<Rgba> colour) {
    const Rgba red = colour.value_or(hex(0xc2172e));
    // Both stalks end at the same point, (0.58, 0.08), and start inside their cherry, which is
    // painted later and hides that end.
    a.c.fill(f.line({{0.3f, 0.62f}, {0.45f, 0.3f}, {0.58f, 0.08f}}, 0.022f), hex(0x5a8a2a));
    a.c.fill(f.line({{0.7f, 0.66f}, {0.64f, 0.3f}, {0.58f, 0.08f}}, 0.022f), hex(0x5a8a2a));
    toon(a, f.ellipse(0.7f, 0.14f, 0.14f, 0.06f), hex(0x58b947));
    const Shape one = f.circle(0.3f, 0.72f, 0.2f), two = f.circle(0.7f, 0.76f, 0.2f);
    // Both cherries share one bite edge measured across the frame, so the right one goes first: at
    // 0.5 the edge is well past its centre at 0.7 but has not reached the left one's at 0.3.
    for (const Shape& cherry : {one, two}) {
        gloss(a, eatenFruit(a, f, cherry, eaten, 0.08f, red, hex(0xff7f8e)), 0.45f);
    }
}

void juice(Art& a, const Frame& f, std::optional<Rgba> colour) {
    // Words win over the number: "grape" always gives grape, "orange" without it gives orange, and
    // picture number 2 counts as grape only when neither word appears.
    const bool grape = a.says({"grape"}) || (!a.says({"orange"}) && a.number == 2);
    const Rgba box = colour.value_or(grape ? hex(0x9b59b6) : hex(0xff9f1c));
    a.c.fill(f.capsule(0.62f, 0.22f, 0.72f, 0.02f, 0.03f), hex(0xf25f8c));
    Shape body = f.rect(0.2f, 0.18f, 0.8f, 0.95f, 0.05f);
    toon(a, body, box);
    toon(a, f.poly({{0.2f, 0.18f}, {0.8f, 0.18f}, {0.7f, 0.1f}, {0.3f, 0.1f}}), lighter(box, 0.3f));
    if (grape) {
        // Two rows of three: `i % 3` is the column and the integer division `i / 3` the row, with
        // the second row shifted by half a step. For i = 4 the grape lands at (0.55, 0.61).
        for (int i = 0; i < 6; ++i) toon(a, f.circle(0.4f + 0.1f * static_cast<float>(i % 3) + 0.05f * static_cast<float>(i / 3), 0.52f + 0.09f * static_cast<float>(i / 3), 0.06f), hex(0x7d3c98), 0.5f);
    } else {
        toon(a, f.circle(0.5f, 0.58f, 0.2f), hex(0xffb347));
    }
    a.c.fill(f.ellipse(0.52f, 0.5f, 0.07f, 0.04f), hex(0x58b947));
}

}  // namespace

namespace {

// The names on the left have to match the strings compared in `drawFood` and `foodFrame`; a name
// missing there would be drawn as an apple.
const Choice kFoods[] = {{"strawberry", {"strawberr", "strabry"}}, {"cherry", {"cherr", "chery"}}, {"banana", {"banana"}}, {"apple", {"apple"}}, {"juice", {"juice", "/j-", "drink", "carton"}}};

}  // namespace

Mentions foodMentions(const std::string& text) { return mentions(text, kFoods); }

std::string foodIn(const Art& a) { return choose(a, kFoods); }

// An unknown or empty name falls through to the apple. Juice takes no `eaten`, so the carton looks
// the same at every stage.
void drawFood(Art& a, const Frame& f, const std::string& food, float eaten, std::optional<Rgba> colour) {
    if (food == "banana")
        banana(a, f, eaten, colour);
    else if (food == "strawberry")
        strawberry(a, f, eaten, colour);
    else if (food == "cherry")
        cherries(a, f, eaten, colour);
    else if (food == "juice")
        juice(a, f, colour);
    else
        apple(a, f, eaten, colour);
}

// Use the frame made for the same food that is then drawn, since each painter's coordinates are
// laid out for these proportions. Apple, cherry and unknown names share the last one.
Frame foodFrame(const Art& a, const std::string& food) {
    if (food == "juice") return fitFrame(a, 0.7f, a.line() * 2);
    if (food == "banana") return fitFrame(a, 1.4f, a.line() * 2);
    if (food == "strawberry") return orientFrame(a, 0.85f, a.line() * 2);  // lying on its side in a wide box
    return fitFrame(a, 1.0f, a.line() * 2);
}

void paintFood(Art& a) {
    const std::string food = foodIn(a);
    drawFood(a, foodFrame(a, food), food, 0, a.row.colour);
}
