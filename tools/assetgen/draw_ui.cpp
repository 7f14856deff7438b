// Buttons, icons, thought bubbles and banners: bright, with a symbol, an object or a word.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <tuple>

#include "art.h"
#include "text.h"

namespace {

// Paints buttons, icons, thought bubbles and labels. Each painter asks thingsIn what the picture's
// text mentions and gets a list ordered by position; most use the first entry, while the bubble
// takes up to three. drawThing then sends an entry to the symbol, food, wear or tool drawing
// according to its family. Where nothing drawable is found, buttons, icons and bubbles show the
// words from labelText instead. Indices into this palette are taken below or modulo 6, so its
// length and those sixes must change together.
const Rgba kPalette[] = {hex(0xff6f61), hex(0x43b649), hex(0x29a3f6), hex(0xffb300), hex(0xab47bc), hex(0xec407a)};

// An initializer_list does not own its elements. The words of kSymbols last because their arrays
// live as long as that table; a Symbol copied out of a temporary would keep a dangling list.
struct Symbol {
    const char* name;
    std::initializer_list<std::string_view> words;
    Rgba colour;
};

// Each name here needs a branch of the same name in symbol(), which has no final else: a name
// without one is found in the text, wins its place, and then draws nothing.
const Symbol kSymbols[] = {
    {"play", {"play", "start"}, hex(0x43b649)}, {"home", {"home", "house"}, hex(0x29a3f6)}, {"up", {"arrow pointing up", "up arrow"}, hex(0x29a3f6)},  // before "next", which any arrow is
    {"next", {"next", "forward", "continue", "arrow"}, hex(0x43b649)},
    {"back", {"back", "previous"}, hex(0xffb300)},
    {"yes", {"yes", "agree", "okay", "done"}, hex(0x43b649)},
    {"no", {"no", "/no.", "cancel", "close"}, hex(0xef5350)},
    {"star", {"rate", "star"}, hex(0xffb300)},
    {"more", {"more", "games", "four small squares"}, hex(0xab47bc)},
    {"heart", {"a heart", "red heart", "heart sign"}, hex(0xec407a)},
    {"pulse", {"heart-beat", "heartbeat"}, hex(0xec407a)},
    {"on", {"onbtn", "power", "switch"}, hex(0x43b649)},
    {"hanger", {"hanger"}, hex(0xec407a)},
    {"face", {"feverish face", "a face"}, hex(0xffb300)}};

// The family decides how drawThing reads the name: "symbol", "food" and "wear" are tested, and
// anything else is drawn as a tool. The position counts within the text that was searched, which
// may be the quoted words rather than the notes.
struct Thing {
    std::string family, name;
    std::size_t at = 0;  // where the text first mentions it
};

// Everything a text mentions, symbols, tools, foods and things to wear, in its order.
std::vector<Thing> thingsIn(const std::string& text) {
    std::vector<std::tuple<std::size_t, std::string, std::string>> all;
    for (auto& [at, n] : mentions(text, kSymbols)) all.emplace_back(at, "symbol", n);
    for (auto& [at, n] : toolMentions(text)) all.emplace_back(at, "tool", n);
    for (auto& [at, n] : foodMentions(text)) all.emplace_back(at, "food", n);
    for (auto& [at, n] : wearMentions(text)) all.emplace_back(at, "wear", n);
    // The sort must be stable: when two families match at the same position, the order of the
    // loops above holds, so a symbol comes before a tool, a food or a garment.
    std::stable_sort(all.begin(), all.end(), [](const auto& x, const auto& y) { return std::get<0>(x) < std::get<0>(y); });
    std::vector<Thing> out;
    for (auto& [at, family, name] : all) out.push_back({family, name, at});
    return out;
}

// The words a picture shows decide alone ("Privacy Policy" shows no tick, however the notes
// go on); without any, its notes, then its file name and its path.
std::vector<Thing> thingsIn(const Art& a) {
    // Once there is quoted text its result is returned even when it is empty. That empty list is
    // what makes the painters write the words instead of drawing an object.
    std::string quoted = quotedText(a.notes);
    // Taking each character as unsigned char matters, because tolower is undefined for the
    // negative values a plain char can hold outside ASCII.
    std::transform(quoted.begin(), quoted.end(), quoted.begin(), [](unsigned char c) { return std::tolower(c); });
    if (!quoted.empty()) return thingsIn(quoted);
    for (const std::string* text : {&a.notes, &a.stem, &a.name})
        if (auto found = thingsIn(*text); !found.empty()) return found;
    return {};
}

// Draws in the frame's unit square, with v growing downwards. The heart, the pulse and the face
// have fixed colours and ignore the ink, so they look the same on every background.
void symbol(Art& a, const Frame& f, const std::string& name, Rgba ink) {
    if (name == "play")
        a.c.fill(grown(f.poly({{0.34f, 0.22f}, {0.8f, 0.5f}, {0.34f, 0.78f}}), f.lu() * 0.03f), ink);
    else if (name == "home") {
        a.c.fill(f.poly({{0.5f, 0.15f}, {0.85f, 0.48f}, {0.15f, 0.48f}}), ink);
        a.c.fill(f.rect(0.25f, 0.45f, 0.75f, 0.82f, 0.03f), ink);
    } else if (name == "next" || name == "back" || name == "up") {
        // An arrow along the frame's u axis, or up it.
        const Frame g = name == "up" ? Frame{f.at(0, 1), {-f.V.x, -f.V.y}, f.U} : f;
        // Mirrors the arrow about the middle. For "next" the shaft runs from 0.25 to 0.65 with the
        // tip at 0.82; for "back" it runs from 0.75 to 0.35 with the tip at 0.18. "up" uses the
        // "next" numbers in the turned frame, so its tip lands at u 0.5, v 0.18 of the original.
        const float d = name == "back" ? -1.0f : 1.0f;
        a.c.fill(g.capsule(0.5f - 0.25f * d, 0.5f, 0.5f + 0.15f * d, 0.5f, 0.08f), ink);
        a.c.fill(g.poly({{0.5f + 0.32f * d, 0.5f}, {0.5f + 0.05f * d, 0.22f}, {0.5f + 0.05f * d, 0.78f}}), ink);
    } else if (name == "yes")
        a.c.fill(f.line({{0.24f, 0.52f}, {0.42f, 0.7f}, {0.78f, 0.3f}}, 0.08f), ink);
    else if (name == "no") {
        a.c.fill(f.capsule(0.28f, 0.28f, 0.72f, 0.72f, 0.08f), ink);
        a.c.fill(f.capsule(0.72f, 0.28f, 0.28f, 0.72f, 0.08f), ink);
    } else if (name == "star")
        a.c.fill(star(f.at(0.5f, 0.53f), f.lu() * 0.36f, f.lu() * 0.16f, 5), ink);
    else if (name == "more") {
        for (float u : {0.32f, 0.68f})
            for (float v : {0.32f, 0.68f}) a.c.fill(f.rect(u - 0.13f, v - 0.13f, u + 0.13f, v + 0.13f, 0.04f), ink);
    } else if (name == "heart")
        toon(a, heart(f.at(0.5f, 0.52f), f.lu() * 0.8f), hex(0xec407a));
    else if (name == "pulse") {
        toon(a, heart(f.at(0.5f, 0.5f), f.lu() * 0.8f), hex(0xec407a));
        a.c.fill(f.line({{0.1f, 0.5f}, {0.35f, 0.5f}, {0.43f, 0.3f}, {0.52f, 0.7f}, {0.6f, 0.5f}, {0.9f, 0.5f}}, 0.03f), kWhite);
    } else if (name == "on") {
        a.c.stroke(cut(f.circle(0.5f, 0.54f, 0.26f), f.rect(0.38f, 0.1f, 0.62f, 0.4f)), f.lu() * 0.08f, ink);
        a.c.fill(f.capsule(0.5f, 0.2f, 0.5f, 0.5f, 0.05f), ink);
    } else if (name == "hanger") {
        a.c.stroke(cut(f.circle(0.5f, 0.22f, 0.1f), f.rect(0.3f, 0.22f, 0.5f, 0.4f)), f.lu() * 0.05f, ink);
        a.c.fill(f.line({{0.5f, 0.32f}, {0.5f, 0.4f}, {0.1f, 0.7f}, {0.9f, 0.7f}, {0.5f, 0.4f}}, 0.04f), ink);
    } else if (name == "face") {
        toon(a, f.circle(0.5f, 0.5f, 0.42f), kSkin);
        drawFeatures(a, faceIn(f.sub(0.12f, 0.12f, 0.88f, 0.92f)), Mood::Sad);
        // The red wash lies over the finished features at a fifth of full strength, so they show
        // through. The blue drop comes after it and keeps its own colour.
        a.c.fill(f.ellipse(0.5f, 0.5f, 0.4f, 0.4f), withAlpha(hex(0xff5252), 0.2f));
        a.c.fill(f.ellipse(0.82f, 0.3f, 0.05f, 0.08f), hex(0x7cc8ff));
    }
}

// The ink reaches only symbols and the optional colour only the other families, so a caller that
// wants both cases covered has to pass both.
void drawThing(Art& a, const Frame& f, const Thing& t, Rgba ink, std::optional<Rgba> colour) {
    if (t.family == "symbol") return symbol(a, f, t.name, ink);
    if (t.family == "food") return drawFood(a, f, t.name, 0, colour);
    // With no colour given, the picture's number picks one: number 1 gives index 0, number 6 gives
    // 5, and number 7 starts again at 0.
    if (t.family == "wear") return drawWear(a, f, t.name, colour.value_or(kPalette[(a.number + 5) % 6]), false);
    // Slim tools lie across the square corner to corner, where they have the most room.
    const float k = toolAspect(t.name);
    // An unknown tool has an aspect of 0.3 and is turned by 45 degrees; one whose kind sets no
    // aspect counts as 1 and stays upright.
    drawTool(a, fitBox(f.box(0, 0, 1, 1), k, k < 0.5f ? 45.0f : 0.0f), t.name, colour);
}

void label(Art& a, Box area) { drawLabel(a.c, labelText(a.row), area, kWhite, hex(0x2d2340)); }

// Accepts null. Null and things that are not symbols get the palette's blue, so that is the
// default rim of a tray button showing a tool, a food or a garment.
Rgba symbolColour(const Thing* t) {
    if (t && t->family == "symbol")
        for (const auto& s : kSymbols)
            if (t->name == s.name) return s.colour;
    return kPalette[2];
}

}  // namespace

// The cases are tested in order: an empty frame, then a tray tile, then a glossy pill or disc. The
// pointer to the first thing points into the local list, so that list must stay unchanged until
// the painting is done.
void paintButton(Art& a) {
    const auto things = thingsIn(a);
    const Thing* first = things.empty() ? nullptr : &things.front();
    // The random colour is asked for only when nothing was found, so the text decides whether this
    // line uses the generator at all.
    const Rgba base = a.colourOr(first ? symbolColour(first) : kPalette[a.rng.below(6)]);
    const bool wide = a.w > a.h * 1.6f;
    if (a.says({"frame"})) {
        // An empty frame for an icon to sit in.
        Frame f = fillFrame(a, a.line() * 1.5f);
        toon(a, f.rect(0, 0, 1, 1, 0.2f), lighter(base, 0.55f), 0);
        return a.c.stroke(f.rect(0.02f, 0.02f, 0.98f, 0.98f, 0.2f), a.line() * 2, darker(base, 0.15f));
    }
    // "round" in the text sends an object to the disc below instead of the tile. The tile follows
    // the picture's proportions only within limits: 300 by 100 has a ratio of 3 and gets a tile of
    // 1.6.
    if (first && first->family != "symbol" && !a.says({"round"})) {
        // A tray button: the object on a white tile with a coloured rim.
        Frame f = fitFrame(a, std::clamp(a.w / a.h, 0.6f, 1.6f), a.line() * 1.5f);
        toon(a, f.rect(0, 0, 1, 1, 0.2f), kWhite, 0);
        a.c.stroke(f.rect(0.02f, 0.02f, 0.98f, 0.98f, 0.2f), a.line() * 1.5f, base);
        // The object gets a square frame of its own instead of a part of the tile's, so a wide or
        // tall tile does not stretch it.
        return drawThing(a, fitFrame(a, 1.0f, a.line() * 1.5f).sub(0.14f, 0.14f, 0.86f, 0.86f), *first, kWhite, std::nullopt);
    }
    Frame f = wide ? fillFrame(a, a.line() * 1.5f) : fitFrame(a, 1.0f, a.line() * 1.5f);
    // The corner radius is scaled by height over width. On a 400 by 100 frame it is 0.125 of the
    // width, or 50, which is half the height and makes the ends full half circles.
    Shape body = wide ? f.rect(0, 0, 1, 1, 0.5f * f.lv() / f.lu()) : f.circle(0.5f, 0.5f, 0.5f);
    toon(a, body, base);
    // The sheen is clipped to the body and fades downwards. It has to come before the symbol and
    // the words, or it would veil them.
    a.c.fill(intersect(body, f.rect(0.08f, 0.08f, 0.92f, 0.45f, 0.2f * f.lv() / f.lu())),
             linear(f.at(0, 0.08f), withAlpha(kWhite, 0.45f), f.at(0, 0.45f), withAlpha(kWhite, 0.05f)));
    if (!wide) {
        if (first)
            drawThing(a, f.sub(0.2f, 0.2f, 0.8f, 0.8f), *first, kWhite, std::nullopt);
        else
            label(a, f.box(0.12f, 0.2f, 0.88f, 0.8f));
        return;
    }
    // The height measured in widths, used to keep the symbol square. On a 400 by 100 frame it is
    // 0.25: the symbol spans 0.06 to 0.25 and the words start at 0.275. A "round" object on a wide
    // button is not a symbol, so only the words appear.
    const float side = f.lv() / f.lu();
    const bool sym = first && first->family == "symbol";
    if (sym) symbol(a, f.sub(0.06f, 0.12f, 0.06f + side * 0.76f, 0.88f), first->name, kWhite);
    label(a, f.box(sym ? 0.1f + side * 0.7f : 0.08f, 0.12f, 0.92f, 0.88f));
}

void paintIcon(Art& a) {
    const auto things = thingsIn(a);
    // Unlike in paintButton, the random index is worked out on every call, even when the row has a
    // colour, because it is an argument.
    const Rgba base = a.colourOr(kPalette[a.rng.below(6)]);
    Frame f = fitFrame(a, 1.0f, a.line() * 1.5f);
    // Everything past this block may call front() without a test, because an empty list has
    // already returned here.
    if (a.says({"badge"}) || things.empty()) {
        toon(a, f.circle(0.5f, 0.5f, 0.5f), base);
        if (things.empty()) return label(a, f.box(0.15f, 0.25f, 0.85f, 0.75f));
        return drawThing(a, f.sub(0.2f, 0.2f, 0.8f, 0.8f), things.front(), kWhite, std::nullopt);
    }
    if (a.says({"thumbnail"})) {
        toon(a, f.rect(0, 0, 1, 1, 0.18f), kWhite, 0);
        // A nearly white rim would vanish against the white tile, so steel takes its place.
        a.c.stroke(f.rect(0.02f, 0.02f, 0.98f, 0.98f, 0.18f), a.line() * 1.5f, luminance(base) > 0.85f ? kSteel : base);
        return drawThing(a, f.sub(0.14f, 0.14f, 0.86f, 0.86f), things.front(), kWhite, a.row.colour);
    }
    // White tool icons keep the tool's own colours.
    const bool plain = !a.row.colour || saturation(*a.row.colour) < 0.15f;
    drawThing(a, f, things.front(), base, plain ? std::nullopt : a.row.colour);
}

void paintBubble(Art& a) {
    Frame f = fillFrame(a, a.line() * 1.5f);
    // An empty bubble holds a picture of its own, placed by the game near the middle.
    const bool empty = a.says({"empty"});
    const Pt mid = empty ? Pt{0.52f, 0.48f} : Pt{0.55f, 0.42f};
    Shape cloud = f.ellipse(mid.x, mid.y, 0.42f, 0.36f);
    // Eight puffs, about 45 degrees apart, are united with the middle before painting, so the
    // cloud gets one outline and no seams inside.
    for (int i = 0; i < 8; ++i) {
        float ang = static_cast<float>(i) * 0.785f;
        cloud = unite(cloud, f.ellipse(mid.x + 0.34f * std::cos(ang), mid.y + 0.28f * std::sin(ang), 0.12f, 0.11f));
    }
    const Rgba white = a.colourOr(kWhite);
    // Scaling the second radius by width over height keeps the trail round: on a 200 by 100 frame,
    // 0.05 across and 0.1 down are both 10.
    for (auto [u, v, r] : {std::tuple{0.12f, 0.94f, 0.05f}, std::tuple{0.22f, 0.84f, 0.07f}})
        toon(a, f.ellipse(u, v, r, r * f.lu() / f.lv()), white, 0.8f);
    toon(a, cloud, white, 0.8f);
    if (empty) return;
    // Up to three wishes side by side in the cloud, one per item of the notes' list ("a cream
    // tube, cotton ball and spray": the ball belongs to the cotton).
    std::vector<Thing> things;
    int lastClause = -1;
    for (const Thing& t : thingsIn(a.notes)) {
        int clause = 0;
        // Counts the separators before the thing. In the example above the tube is in clause 0,
        // cotton and ball are both in clause 1, and the spray is in clause 2. The things arrive in
        // text order, so the count never falls and comparing with the last kept clause is enough.
        // The positions fit only because this search ran on the notes themselves.
        for (std::size_t i = 0; i < t.at; ++i) clause += a.notes[i] == ',' || a.notes[i] == '(' || a.notes.compare(i, 5, " and ") == 0;
        if (clause != lastClause && things.size() < 3) things.push_back(t), lastClause = clause;
    }
    if (things.empty()) things = thingsIn(a);
    // The fallback above is not limited by clause and can return more than three.
    if (things.size() > 3) things.resize(3);
    const float n = static_cast<float>(std::max<std::size_t>(1, things.size()));
    // On a 300 by 200 frame one wish gets a side of 100. Three get 62 each, enlarged to 77.5 while
    // their centres stay 62 apart, so neighbouring squares overlap slightly. Counting at least one
    // avoids a division by zero.
    const float side = std::min(f.lu() * 0.62f / n, f.lv() * 0.5f) * (n > 1 ? 1.25f : 1.0f);
    for (std::size_t i = 0; i < things.size(); ++i) {
        Pt mid = f.at(0.55f + (static_cast<float>(i) - (n - 1) / 2) * 0.62f / n, 0.42f);
        drawThing(a, {{mid.x - side / 2, mid.y - side / 2}, {side, 0}, {0, side}}, things[i], hex(0xec407a), std::nullopt);
    }
    if (things.empty()) drawLabel(a.c, labelText(a.row), f.box(0.2f, 0.2f, 0.9f, 0.65f), hex(0x5d4037), kWhite);
}

// A "card" is painted and returned first; everything else becomes a ribbon with notched ends.
void paintLabel(Art& a) {
    Frame f = fillFrame(a, a.line() * 1.5f);
    const Rgba base = a.colourOr(hex(0xec407a));
    if (a.says({"card"})) {
        // A reading card: the words on a rounded card, a small picture beside them.
        Shape card = f.rect(0, 0, 1, 1, 0.12f * f.lv() / f.lu());
        toon(a, card, base, 0.8f);
        a.c.stroke(grown(card, -a.line() * 2), a.line(), withAlpha(darker(base, 0.3f), 0.6f));
        const auto things = thingsIn(a.notes);
        // Only a tool mentioned first earns a picture. If anything else leads, the words start at
        // 0.06 instead of 0.3 and take the whole card.
        const bool picture = !things.empty() && things.front().family == "tool";
        if (picture) drawTool(a, f.sub(0.05f, 0.1f, 0.05f + 0.28f * f.lv() / f.lu(), 0.9f), things.front().name);
        return drawLabel(a.c, labelText(a.row), f.box(picture ? 0.3f : 0.06f, 0.15f, 0.95f, 0.85f), hex(0xd32f2f), kWhite);
    }
    const float notch = 0.06f;
    Shape ribbon = f.poly({{0, 0.15f}, {1, 0.15f}, {1 - notch, 0.5f}, {1, 0.85f}, {0, 0.85f}, {notch, 0.5f}});
    toon(a, ribbon, base);
    a.c.fill(intersect(ribbon, f.rect(0, 0.2f, 1, 0.26f)), withAlpha(kWhite, 0.3f));
    if (a.says({"star"}))
        for (auto [u, v] : {std::pair{0.08f, 0.1f}, std::pair{0.92f, 0.1f}, std::pair{0.2f, 0.92f}, std::pair{0.8f, 0.92f}})
            toon(a, star(f.at(u, v), f.lv() * 0.1f, f.lv() * 0.045f, 5), hex(0xfff176), 0.6f);
    // The box starts 0.02 inside each notch, at 0.08 and 0.92, so the words stay clear of the cut
    // ends.
    drawLabel(a.c, labelText(a.row), f.box(notch + 0.02f, 0.18f, 1 - notch - 0.02f, 0.82f), kWhite, darker(base, 0.55f));
}
