// Clothes and accessories. Numbered sets (a wardrobe row of 1 to 20) get a pattern or style
// of their own from the number, so no two items look alike.
#include <algorithm>
#include <cmath>

#include "art.h"

namespace {

// Draws garments, accessories and toys from a kind name. The table turns words of a text into
// kinds, through wearIn for a whole picture and wearMentions for the things shown on buttons,
// icons and bubbles. paintGarment and paintAccessory settle the kind, the colour and a frame of
// fitting proportions, then hand over to drawWear, which either finishes a kind in its own branch
// or sends it along a shared path of outline, pattern and details. The picture's number selects
// patterns and styles throughout, so the same number gives the same variant.
const Choice kWear[] = {
    {"swaddle", {"swaddl"}}, {"blanket", {"blanket"}}, {"diaper", {"diaper", "nappy"}}, {"cap", {"cap", "hat", "bonnet", "beanie"}}, {"shoe", {"shoe", "boot", "sandal"}}, {"sock", {"sock"}}, {"onesie", {"onesie", "romper"}}, {"shirt", {"shirt", "tee"}}, {"skirt", {"skirt", "lower body"}}, {"dress", {"dress", "gown", "frock"}}, {"glasses", {"glass", "spectacle"}}, {"necklace", {"necklace", "pearl"}}, {"bracelet", {"bracelet", "braslate", "bangle"}}, {"pacifier", {"pacifier", "dummy", "soother"}}, {"bottle", {"bottle"}}, {"ring", {"teething ring"}}, {"rattle", {"rattle"}}, {"teddy", {"teddy"}}, {"duck", {"duck"}}, {"car", {"toy car", "car"}}, {"bunny", {"bunny", "rabbit"}}, {"blocks", {"block"}}, {"balloon", {"balloon"}}, {"train", {"train"}}, {"ball", {"ball"}}, {"toy", {"plush", "(toy)"}}, {"bow", {"bow", "ribbon"}}, {"crown", {"crown", "tiara"}}, {"hair", {"hair"}}};

// Dots, stripes, stars or plain, by the item's number, clipped to the shape.
void pattern(Art& a, const Frame& f, const Shape& s, Rgba base) {
    // The ink moves away from the base, darker on pale cloth and lighter on the rest, so the
    // pattern shows on either.
    const Rgba ink = luminance(base) > 0.6f ? darker(base, 0.25f) : lighter(base, 0.45f);
    // 0 leaves the cloth plain, 1 gives dots, 2 stripes and 3 stars; item 5 is dotted like item 1.
    const int n = a.number % 4;
    for (int j = 0; j < 9; ++j)
        for (int i = 0; i < 6; ++i) {
            // Odd rows shift by 0.08, about half the 0.17 between columns, which staggers the
            // dots. Stars use only even rows and columns, so they form a straight grid of three by
            // five.
            const Pt at = f.at(0.08f + static_cast<float>(i) * 0.17f + static_cast<float>(j % 2) * 0.08f, 0.05f + static_cast<float>(j) * 0.115f);
            if (n == 1) a.c.fill(intersect(circle(at, f.lu() * 0.028f), s), ink);
            if (n == 3 && i % 2 == 0 && j % 2 == 0) a.c.fill(intersect(star(at, f.lu() * 0.06f, f.lu() * 0.025f, 5), s), ink);
        }
    // The stripes stand outside the grid loops because they need one pass, not one per cell. The
    // first covers 0.08 to 0.12 and the ninth 0.96 to 1.
    if (n == 2)
        for (int j = 0; j < 9; ++j) a.c.fill(intersect(f.rect(0, 0.08f + static_cast<float>(j) * 0.11f, 1, 0.12f + static_cast<float>(j) * 0.11f), s), ink);
}

void glasses(Art& a, const Frame& f, Rgba c) {
    // Number 1 gives style 0, the round lenses, and number 6 gives the last style; number 7 is
    // round again.
    const int style = (a.number + 5) % 6;
    for (float u : {0.25f, 0.75f}) {
        const Pt at = f.at(u, 0.52f);
        const float r = f.lu() * 0.2f;
        Shape lens = style == 0   ? f.circle(u, 0.5f, 0.2f)
                     : style == 1 ? f.rect(u - 0.21f, 0.18f, u + 0.21f, 0.84f, 0.05f)
                     : style == 2 ? heart(at, r * 2.1f)
                     : style == 3 ? star(at, r * 1.15f, r * 0.6f, 5)
                     : style == 4 ? f.ellipse(u, 0.5f, 0.22f, 0.3f)
                                  : f.poly({{u - 0.22f, 0.2f}, {u + 0.22f, 0.25f}, {u + 0.15f, 0.82f}, {u - 0.15f, 0.82f}});
        // The glass is translucent, so what lies behind it shows through. "sunglass" in the text
        // replaces the tint with a fixed dark one, while the rim below keeps the item's colour.
        a.c.fill(lens, withAlpha(a.says({"sunglass"}) ? hex(0x263238) : lighter(c, 0.55f), 0.55f));
        // A nearly white colour is darkened for the rim, which would otherwise be lost on a white
        // ground.
        a.c.stroke(lens, f.lu() * 0.035f, luminance(c) > 0.85f ? darker(c, 0.25f) : c);
    }
    a.c.fill(f.line({{0.44f, 0.45f}, {0.5f, 0.38f}, {0.56f, 0.45f}}, 0.018f), c);
}

// Parts are painted from back to front, so their order is what hides the joints. A kind without a
// branch, "toy" among them, becomes a star with two eyes.
void toy(Art& a, const Frame& f, const std::string& kind, Rgba c) {
    if (kind == "teddy" || kind == "bunny") {
        const bool bunny = kind == "bunny";
        // The ears come before the head, which then covers their lower ends. Both sums pull them
        // inwards: a bunny's sit at 0.34 and 0.66, a teddy's at 0.32 and 0.68.
        for (float u : {0.3f, 0.7f})
            toon(a, bunny ? f.ellipse(u + (u - 0.5f) * -0.2f, 0.16f, 0.08f, 0.16f) : f.circle(u - (u - 0.5f) * 0.1f, 0.16f, 0.11f), c);
        toon(a, f.ellipse(0.5f, 0.74f, 0.3f, 0.24f), c);
        toon(a, f.circle(0.5f, 0.38f, 0.25f), c);
        a.c.fill(f.ellipse(0.5f, 0.45f, 0.1f, 0.07f), lighter(c, 0.5f));
        for (float u : {0.41f, 0.59f}) a.c.fill(f.circle(u, 0.34f, 0.03f), hex(0x222222));
        a.c.fill(f.circle(0.5f, 0.43f, 0.025f), hex(0x222222));
    } else if (kind == "duck") {
        toon(a, f.ellipse(0.45f, 0.66f, 0.42f, 0.26f), c);
        toon(a, f.circle(0.62f, 0.34f, 0.2f), c);
        toon(a, f.ellipse(0.86f, 0.37f, 0.1f, 0.05f), hex(0xff8f00));
        a.c.fill(f.circle(0.66f, 0.3f, 0.03f), hex(0x222222));
    } else if (kind == "car" || kind == "train") {
        const bool train = kind == "train";
        toon(a, f.rect(0.05f, 0.4f, 0.95f, 0.75f, 0.08f), c);
        toon(a, train ? f.rect(0.55f, 0.15f, 0.9f, 0.42f, 0.04f) : f.poly({{0.25f, 0.42f}, {0.35f, 0.18f}, {0.68f, 0.18f}, {0.8f, 0.42f}}),
             lighter(c, 0.35f));
        if (train) toon(a, f.rect(0.15f, 0.2f, 0.28f, 0.42f, 0.03f), darker(c, 0.3f));
        // The wheels come last because they overlap the lower edge of the body.
        for (float u : {0.25f, 0.75f}) toon(a, f.circle(u, 0.78f, 0.12f), hex(0x37474f));
    } else if (kind == "blocks") {
        for (int i = 0; i < 3; ++i) {
            // The first two blocks stand side by side, from 0.06 to 0.5 and from 0.52 to 0.96. The
            // third has its own numbers and rests on top of them, centred from 0.28 to 0.72.
            Frame b = f.sub(i == 2 ? 0.28f : 0.06f + static_cast<float>(i) * 0.46f, i == 2 ? 0.08f : 0.5f, i == 2 ? 0.72f : 0.5f + static_cast<float>(i) * 0.46f, i == 2 ? 0.5f : 0.94f);
            toon(a, b.rect(0, 0, 1, 1, 0.08f), hueShift(c, static_cast<float>(i) * 0.3f));
            toon(a, star(b.at(0.5f, 0.52f), b.lu() * 0.3f, b.lu() * 0.14f, 5), kWhite, 0.4f);
        }
    } else if (kind == "balloon") {
        // The string starts at 0.72, just inside the balloon's lower edge at 0.74, and is painted
        // first so that the balloon hides its end.
        a.c.fill(f.line({{0.5f, 0.72f}, {0.45f, 0.85f}, {0.55f, 0.98f}}, 0.015f), hex(0x555555));
        toon(a, f.ellipse(0.5f, 0.38f, 0.32f, 0.36f), c);
        gloss(a, f.ellipse(0.5f, 0.38f, 0.32f, 0.36f), 0.5f);
    } else if (kind == "rattle") {
        toon(a, f.rect(0.44f, 0.45f, 0.56f, 0.95f, 0.06f), lighter(c, 0.4f));
        toon(a, f.circle(0.5f, 0.3f, 0.26f), c);
        // Five dots, 1.2566 radians or 72 degrees apart, make one full turn.
        for (int i = 0; i < 5; ++i) a.c.fill(f.circle(0.5f + 0.16f * std::cos(static_cast<float>(i) * 1.2566f), 0.3f + 0.16f * std::sin(static_cast<float>(i) * 1.2566f), 0.04f), kWhite);
    } else if (kind == "ball") {
        toon(a, f.circle(0.5f, 0.5f, 0.45f), c);
        a.c.fill(intersect(f.circle(0.5f, 0.5f, 0.45f), f.rect(0.05f, 0.44f, 0.95f, 0.56f)), kWhite);
        gloss(a, f.circle(0.5f, 0.5f, 0.45f), 0.5f);
    } else {
        toon(a, star(f.at(0.5f, 0.54f), f.lu() * 0.46f, f.lu() * 0.24f, 5), c);
        for (float u : {0.42f, 0.58f}) a.c.fill(f.circle(u, 0.5f, 0.03f), hex(0x222222));
    }
}

// The order carries the result: cloth, pattern, the fold across it, then the opening. Anything
// painted over the opening after the erase would fill it again, which is just what the icon's face
// does on purpose.
void swaddle(Art& a, const Frame& f, Rgba c) {
    const Shape cocoon = f.rect(0.04f, 0.03f, 0.96f, 0.98f, 0.4f);
    toon(a, cocoon, c);
    pattern(a, f, cocoon, c);
    toon(a, intersect(cocoon, f.poly({{0.0f, 0.45f}, {1.0f, 0.62f}, {1.0f, 0.8f}, {0.0f, 0.62f}})), lighter(c, 0.3f), 0.7f);
    // The opening the face shows through; a thumbnail shows the face in it.
    a.c.erase(f.ellipse(0.5f, 0.33f, 0.25f, 0.13f));
    if (a.row.kind == "icon") {
        toon(a, f.ellipse(0.5f, 0.33f, 0.24f, 0.12f), kBabySkin, 0.5f);
        drawFeatures(a, faceIn(f.sub(0.3f, 0.21f, 0.7f, 0.45f)), Mood::Smile);
    }
    a.c.stroke(f.ellipse(0.5f, 0.33f, 0.25f, 0.13f), a.line(), darker(c, 0.3f));
}

}  // namespace

Mentions wearMentions(const std::string& text) { return mentions(text, kWear); }

// The callers rely on an empty string when no kind fits, and each puts its own default in its
// place.
std::string wearIn(const Art& a) { return choose(a, kWear); }

// The plain flag is read only for caps and for the clothes on the shared path at the end.
// Swaddles, shoes and socks take their pattern from the number whatever the flag says.
void drawWear(Art& a, const Frame& f, const std::string& kind, Rgba c, bool plain) {
    Shape s;
    if (kind == "swaddle") return swaddle(a, f, c);
    if (kind == "glasses") return glasses(a, f, c);
    if (kind == "hair") {
        // The number chooses the whole look here and the colour passed in is not used. The back
        // hair has to be painted before the head that covers it.
        const Look look = lookOf(a.number);
        drawHairBack(a, f.sub(0.12f, 0.1f, 0.88f, 0.86f), look);
        return drawHead(a, f.sub(0.12f, 0.1f, 0.88f, 0.86f), &look, Mood::Smile);
    }
    if (kind == "necklace") {
        for (int i = 0; i <= 14; ++i) {
            // Fifteen beads run along an arc from 18 to 162 degrees. The first sits near u 0.10, v
            // 0.27 and the middle one at 0.5, 0.68, so the chain hangs down and stays open at the
            // top.
            float ang = 3.14159f * (0.1f + 0.8f * static_cast<float>(i) / 14.0f);
            toon(a, f.circle(0.5f - 0.42f * std::cos(ang), 0.08f + 0.6f * std::sin(ang), 0.035f), lighter(c, 0.3f), 0.5f);
        }
        const Pt at = f.at(0.5f, 0.84f);
        // Chooses the pendant: 1 a heart, 2 a five-pointed star, 3 a four-pointed star and 0 a
        // disc. It hangs at 0.84, below the lowest bead.
        const int n = a.number % 4;
        toon(a, n == 1 ? heart(at, f.lu() * 0.24f) : n == 2 ? star(at, f.lu() * 0.13f, f.lu() * 0.06f, 5)
                                                 : n == 3   ? star(at, f.lu() * 0.12f, f.lu() * 0.09f, 4, 0)
                                                            : f.circle(0.5f, 0.84f, 0.09f),
             c);
        return;
    }
    if (kind == "bracelet") {
        // The count must stay even: the two colours alternate, and with an odd number the first
        // and last beads, which are neighbours, would match. Odd items get the larger beads.
        for (int i = 0; i < 14; ++i) {
            float ang = 6.2831853f * static_cast<float>(i) / 14;
            toon(a, f.circle(0.5f + 0.38f * std::cos(ang), 0.5f + 0.3f * std::sin(ang), a.number % 2 ? 0.08f : 0.06f),
                 i % 2 ? c : lighter(c, 0.5f), 0.5f);
        }
        return;
    }
    if (kind == "pacifier" || kind == "ring" || kind == "bottle") {
        // Mouth items: the part for the mouth at the top.
        if (kind == "bottle") {
            toon(a, f.ellipse(0.5f, 0.1f, 0.12f, 0.09f), hex(0xffd59e));
            // The collar takes the item's colour, but a nearly white one is swapped for light blue
            // to stand out from the white bottle.
            toon(a, f.rect(0.28f, 0.17f, 0.72f, 0.3f, 0.04f), luminance(c) > 0.85f ? hex(0x81d4fa) : c);
            toon(a, f.rect(0.24f, 0.28f, 0.76f, 0.98f, 0.14f), kWhite);
            a.c.fill(f.rect(0.27f, 0.5f, 0.73f, 0.95f, 0.12f), hex(0xfffdf4));
        } else if (kind == "ring") {
            a.c.stroke(f.circle(0.5f, 0.58f, 0.32f), f.lu() * 0.16f, c);
            for (int i = 0; i < 8; ++i) toon(a, f.circle(0.5f + 0.32f * std::cos(static_cast<float>(i) * 0.785f), 0.58f + 0.32f * std::sin(static_cast<float>(i) * 0.785f), 0.07f), lighter(c, 0.3f), 0.5f);
        } else {
            toon(a, f.ellipse(0.5f, 0.16f, 0.15f, 0.14f), hex(0xfff3c4));
            toon(a, f.ellipse(0.5f, 0.42f, 0.46f, 0.18f), c);
            a.c.stroke(f.circle(0.5f, 0.74f, 0.18f), f.lu() * 0.07f, c);
            // One path makes both loops: its edge from 0.2, 0.54 to 0.8, 0.3 runs through the
            // starting point at 0.5, 0.42, where the knot would be.
            if (a.says({"bow"})) toon(a, f.poly({{0.5f, 0.42f}, {0.2f, 0.3f}, {0.2f, 0.54f}, {0.8f, 0.3f}, {0.8f, 0.54f}}), hex(0xff80ab), 0.6f);
        }
        return;
    }
    if (kind == "bow") {
        toon(a, f.poly({{0.5f, 0.5f}, {0.02f, 0.15f}, {0.02f, 0.85f}}), c);
        toon(a, f.poly({{0.5f, 0.5f}, {0.98f, 0.15f}, {0.98f, 0.85f}}), c);
        return toon(a, f.circle(0.5f, 0.5f, 0.12f), darker(c, 0.15f));
    }
    if (kind == "crown") {
        // The crown is gold whatever the colour asked for; that only tints the jewel.
        toon(a, f.poly({{0.05f, 0.85f}, {0.05f, 0.3f}, {0.28f, 0.55f}, {0.5f, 0.15f}, {0.72f, 0.55f}, {0.95f, 0.3f}, {0.95f, 0.85f}}), hex(0xffd54f));
        return toon(a, f.circle(0.5f, 0.62f, 0.08f), c);
    }
    // A toy kind in the table must be listed here too. One left out would run on to the clothes
    // below and be drawn with the dress outline.
    static const std::string toys[] = {"rattle", "teddy", "duck", "car", "bunny", "blocks", "balloon", "train", "ball", "toy"};
    if (std::find(std::begin(toys), std::end(toys), kind) != std::end(toys)) return toy(a, f, kind, c);
    if (kind == "cap") {
        // 0 has a bobble, 1 a wide brim and 2 a peak at the right. The style repeats every 3
        // numbers and the pattern every 4, so patterned caps differ for 12 numbers in a row.
        const int style = a.number % 3;
        // The dome is an ellipse cut off at 0.8. Uniting it with the brim, and with the peak
        // below, gives one outline and lets the pattern run over all of it.
        s = unite(intersect(f.ellipse(0.5f, 0.8f, 0.4f, 0.72f), f.rect(0, 0, 1, 0.8f)),
                  style == 1 ? f.rect(0.0f, 0.72f, 1.0f, 0.86f, 0.06f) : f.rect(0.08f, 0.7f, 0.92f, 0.9f, 0.08f));
        if (style == 2) s = unite(s, f.ellipse(0.85f, 0.82f, 0.15f, 0.07f));
        toon(a, s, c);
        if (!plain) pattern(a, f, s, c);
        if (style == 0) toon(a, f.circle(0.5f, 0.1f, 0.09f), lighter(c, 0.5f));
        return;
    }
    if (kind == "shoe" || kind == "sock") {
        // The two parts are united before painting, so no line shows between the foot and the
        // upper part.
        s = kind == "shoe" ? unite(f.ellipse(0.55f, 0.7f, 0.42f, 0.25f), f.rect(0.12f, 0.25f, 0.5f, 0.75f, 0.12f))
                           : unite(f.rect(0.15f, 0.0f, 0.5f, 0.8f, 0.1f), f.ellipse(0.55f, 0.75f, 0.38f, 0.2f));
        toon(a, s, c);
        return pattern(a, f, s, c);
    }
    // From here on a kind only chooses an outline; painting, pattern and details follow for all of
    // them. The last branch serves "dress" and also any kind that no test has caught.
    if (kind == "diaper")
        s = f.poly({{0.0f, 0.1f}, {1.0f, 0.1f}, {0.8f, 0.6f}, {0.6f, 0.95f}, {0.4f, 0.95f}, {0.2f, 0.6f}});
    else if (kind == "skirt")
        s = unite(f.ellipse(0.5f, 0.4f, 0.4f, 0.38f), f.poly({{0.14f, 0.35f}, {0.86f, 0.35f}, {0.98f, 0.98f}, {0.02f, 0.98f}}));
    else if (kind == "shirt" || kind == "onesie")
        s = f.poly({{0.3f, 0.02f}, {0.7f, 0.02f}, {0.98f, 0.2f}, {0.86f, 0.42f}, {0.78f, 0.36f}, {0.78f, kind == "onesie" ? 0.85f : 0.98f}, {0.6f, 0.98f}, {0.4f, 0.98f}, {0.22f, kind == "onesie" ? 0.85f : 0.98f}, {0.22f, 0.36f}, {0.14f, 0.42f}, {0.02f, 0.2f}});
    else if (kind == "blanket")
        s = f.rect(0.03f, 0.03f, 0.97f, 0.97f, 0.12f);
    else
        s = f.poly({{0.34f, 0.02f}, {0.66f, 0.02f}, {0.72f, 0.3f}, {0.98f, 0.97f}, {0.02f, 0.97f}, {0.28f, 0.3f}});
    // The outline is widened before both painting and patterning, so the pattern is clipped to the
    // same edge that is painted.
    s = grown(s, f.lu() * 0.01f);
    toon(a, s, c);
    if (!plain) pattern(a, f, s, c);
    if (kind == "dress") {
        // A maternity dress: room for the belly, a band under the bust.
        a.c.stroke(intersect(f.ellipse(0.54f, 0.58f, 0.3f, 0.2f), grown(s, -a.line())), a.line() * 0.8f, withAlpha(darker(c, 0.3f), 0.6f));
        toon(a, f.rect(0.27f, 0.28f, 0.73f, 0.33f, 0.02f), lighter(c, 0.4f), 0.6f);
        // Cuts the neckline by removing paint, down to 0.06, so it has to follow the fill and the
        // pattern.
        a.c.erase(f.ellipse(0.5f, 0.0f, 0.12f, 0.06f));
    }
    if (kind == "diaper")
        for (float u : {0.1f, 0.9f}) toon(a, f.rect(u - 0.07f, 0.12f, u + 0.07f, 0.3f, 0.04f), hex(0x9ad0f5), 0.6f);
    // The folded corner lies over the pattern, which therefore seems to stop at the fold.
    if (kind == "blanket") toon(a, f.poly({{0.6f, 0.97f}, {0.97f, 0.6f}, {0.97f, 0.97f}}), lighter(c, 0.3f), 0.7f);
}

void paintGarment(Art& a) {
    const int mother = motherOf(a);
    // A mother's dress colour wins over the row's. Otherwise a row with a colour uses the fixed
    // variation 1, and only a row without one is varied by its number, so a stated colour does not
    // drift within a set.
    const Rgba c = mother ? lookOf(mother).dress : varied(a.colourOr(hex(0xf06292)), a.row.colour ? 1 : a.number);
    // "lower body" is tested before the word table, so it gives a skirt even if the text names
    // other clothes.
    std::string kind = a.says({"lower body"}) ? "skirt" : wearIn(a);
    // Hair and glasses can be found in the text too but are no garments; they fall back to a
    // dress, as does finding nothing.
    if (kind.empty() || kind == "hair" || kind == "glasses") kind = "dress";
    // These keep their own proportions, 1.4 for a diaper and 1.3 for the others. The rest are
    // stretched to fill the picture.
    const bool small = kind == "cap" || kind == "shoe" || kind == "sock" || kind == "diaper";
    // A mother's own dress stays plain, as in every other picture of her.
    drawWear(a, small ? fitFrame(a, kind == "diaper" ? 1.4f : 1.3f, a.line() * 2) : fillFrame(a, a.line() * 2), kind, c, mother != 0);
}

void paintAccessory(Art& a) {
    const Rgba c = varied(a.colourOr(hex(0xab47bc)), a.row.colour ? 1 : a.number);
    std::string kind = wearIn(a);
    // With no kind found this gives the star with eyes, since "toy" has no branch of its own in
    // toy().
    if (kind.empty()) kind = "toy";
    // Width over height for the frame. The unit coordinates in drawWear stretch with it, so
    // changing a ratio changes the item's shape: at 2.5, lenses set by both axes come out much
    // wider than at 1.
    const float aspect = kind == "glasses" ? 2.5f : kind == "necklace"                                                         ? 1.3f
                                                : kind == "bracelet"                                                           ? 1.4f
                                                : kind == "pacifier" || kind == "bottle" || kind == "ring" || kind == "rattle" ? 0.8f
                                                                                                                               : 1.0f;
    drawWear(a, fitFrame(a, aspect, a.line() * 2), kind, c, false);
}
