/*
 * Turns one manifest row into a picture. paintPicture builds an Art from the canvas and row,
 * passes it to the painter for the row's kind, then erases what fell outside the paint area. Art
 * keeps lower-case copies of the path and notes, and the keyword tests search these through
 * findWord to choose a mood or a mother. Frames map unit coordinates to pixels, so a drawing can
 * be laid out once and then scaled, turned or nested. Art only refers to the canvas and row, so
 * both must outlive it.
 */
#include "art.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <regex>

namespace {

constexpr float kDeg = 3.14159265f / 180.0f;

std::string lower(std::string s) {
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which a
    // plain char can hold.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

std::string stemOf(const std::string& path) {
    auto slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    // The dot is sought only after the last slash, so a dot in a folder name does not cut the
    // path.
    auto dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// The lookahead rejects digits with another digit after them, so "dress12_b3" gives 3. Six digits
// at most reach stoi, which keeps it from overflowing: "1234567" gives 123456.
int lastNumber(const std::string& stem) {
    static const std::regex digits(R"((\d+)(?!.*\d))");
    std::smatch m;
    return std::regex_search(stem, m, digits) ? std::stoi(m[1].str().substr(0, 6)) : 0;
}

float length(Pt p) { return std::hypot(p.x, p.y); }

}  // namespace

// Members are initialised in the order art.h declares them, so w and h must stay ahead of area,
// which reads them. The number comes from the file name alone; digits in folder names do not
// count.
Art::Art(Canvas& canvas, const Row& r)
    : c(canvas), row(r), rng(r.path), w(static_cast<float>(canvas.width())), h(static_cast<float>(canvas.height())), area(r.paintArea ? Box{r.paintArea->x, r.paintArea->y, r.paintArea->x + r.paintArea->w, r.paintArea->y + r.paintArea->h} : Box{0, 0, w, h}), words(lower(r.path + " " + r.notes)), name(lower(r.path)), notes(lower(r.notes)), stem(lower(stemOf(r.path))), number(lastNumber(stemOf(r.path))) {}

// The word must not be empty, because its last character is read. Case counts, so callers pass
// lower-case words to match Art's lower-case texts.
std::size_t findWord(std::string_view text, std::string_view word) {
    auto letter = [](char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; };
    const bool whole = word.size() <= 3 && letter(word.back());
    // A rejected hit moves the search on by one character: "table" in "portable table" fails at 3,
    // after the r, and is found at 9.
    for (auto at = text.find(word); at != std::string_view::npos; at = text.find(word, at + 1)) {
        const bool starts = at == 0 || !letter(word.front()) || !letter(text[at - 1]);
        // Only letters block an ending, so "car" is found in "car2" but not in "card".
        const bool ends = !whole || at + word.size() == text.size() || !letter(text[at + word.size()]);
        if (starts && ends) return at;
    }
    return std::string_view::npos;
}

bool Art::has(std::string_view word) const { return findWord(words, word) != std::string::npos; }

bool Art::hasAny(std::initializer_list<std::string_view> list) const {
    return std::any_of(list.begin(), list.end(), [this](std::string_view w) { return has(w); });
}

bool Art::namedAny(std::initializer_list<std::string_view> list) const {
    return std::any_of(list.begin(), list.end(), [this](std::string_view w) { return findWord(name, w) != std::string::npos; });
}

bool Art::says(std::initializer_list<std::string_view> list) const {
    return std::any_of(list.begin(), list.end(), [this](std::string_view w) { return findWord(notes, w) != std::string::npos; });
}

Rgba Art::colourOr(Rgba fallback) const { return row.colour ? *row.colour : fallback; }

std::optional<Pt> Art::spot(std::string_view role) const {
    const auto s = hotspot(row, role);
    if (!s) return std::nullopt;
    return Pt{s->centreX(), s->centreY()};
}

std::optional<Box> Art::spotBox(std::string_view role) const {
    const auto s = hotspot(row, role);
    if (!s) return std::nullopt;
    return Box{s->x, s->y, s->x + s->w, s->y + s->h};
}

// A shorter side of 100 pixels gives 2.5; one of 640 would give 16 and is held to 5.
float Art::line() const { return std::clamp(std::min(w, h) / 40.0f, 1.5f, 5.0f); }

Pt Frame::at(float u, float v) const { return {o.x + u * U.x + v * V.x, o.y + u * U.y + v * V.y}; }
float Frame::lu() const { return length(U); }
float Frame::lv() const { return length(V); }

// The new origin is the point (u0, v0) and each axis shrinks by its span, keeping its direction.
// With U 200 pixels long, u from 0.5 to 1 starts 100 pixels along and has a U of 100.
Frame Frame::sub(float u0, float v0, float u1, float v1) const {
    return {at(u0, v0), {U.x * (u1 - u0), U.y * (u1 - u0)}, {V.x * (v1 - v0), V.y * (v1 - v0)}};
}

Shape Frame::ellipse(float u, float v, float ru, float rv) const {
    return ::ellipse(at(u, v), ru * lu(), rv * lv(), std::atan2(U.y, U.x) / kDeg);
}

Shape Frame::circle(float u, float v, float r) const { return ::circle(at(u, v), r * lu()); }

// Taking absolute spans lets the corners come in either order. The radius scales by U alone, so
// corners stay round when the axes differ in length.
Shape Frame::rect(float u0, float v0, float u1, float v1, float radius) const {
    return roundRect(at((u0 + u1) / 2, (v0 + v1) / 2), std::abs(u1 - u0) / 2 * lu(), std::abs(v1 - v0) / 2 * lv(),
                     radius * lu(), std::atan2(U.y, U.x) / kDeg);
}

Shape Frame::poly(std::vector<Pt> pts) const {
    for (Pt& p : pts) p = at(p.x, p.y);
    return polygon(std::move(pts));
}

Shape Frame::capsule(float u0, float v0, float u1, float v1, float r) const {
    return ::capsule(at(u0, v0), at(u1, v1), r * lu());
}

Shape Frame::line(std::vector<Pt> pts, float r) const {
    for (Pt& p : pts) p = at(p.x, p.y);
    return polyline(std::move(pts), r * lu());
}

// Only two opposite corners are mapped, so a frame turned by anything but quarter turns would get
// a wrong box.
Box Frame::box(float u0, float v0, float u1, float v1) const {
    Pt a = at(u0, v0), b = at(u1, v1);
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

Frame fillFrame(const Art& a, float m) {
    const Box& b = a.area;
    return {{b.x0 + m, b.y0 + m}, {b.x1 - b.x0 - 2 * m, 0}, {0, b.y1 - b.y0 - 2 * m}};
}

Frame fitFrame(const Art& a, float aspect, float m, float angleDeg) {
    const Box& b = a.area;
    // The far corner stays at least a pixel beyond the near one, so a margin too big for the area
    // cannot give fitBox a negative size.
    return fitBox({b.x0 + m, b.y0 + m, std::max(b.x0 + m + 1, b.x1 - m), std::max(b.y0 + m + 1, b.y1 - m)}, aspect, angleDeg);
}

Frame fitBox(Box area, float aspect, float angleDeg) {
    const float cs = std::abs(std::cos(angleDeg * kDeg)), sn = std::abs(std::sin(angleDeg * kDeg));
    const float availW = area.x1 - area.x0, availH = area.y1 - area.y0;
    // Unit box W x H with W = aspect * H; its turned bounds must fit the area.
    const float H = std::min(availW / (aspect * cs + sn), availH / (aspect * sn + cs));
    const float W = aspect * H;
    const float c = std::cos(angleDeg * kDeg), s = std::sin(angleDeg * kDeg);
    Pt U{W * c, W * s}, V{-H * s, H * c};
    Pt centre{(area.x0 + area.x1) / 2, (area.y0 + area.y1) / 2};
    // The origin is the unit box's (0, 0) corner, so half of both axes is taken from the centre.
    return {{centre.x - (U.x + V.x) / 2, centre.y - (U.y + V.y) / 2}, U, V};
}

Frame orientFrame(const Art& a, float aspect, float m) {
    Frame upright = fitFrame(a, aspect, m), lying = fitFrame(a, aspect, m, -90);
    // Lying down must lengthen U by more than 15 percent, so a nearly square area keeps the
    // upright frame.
    return lying.lu() > upright.lu() * 1.15f ? lying : upright;
}

void toon(Art& a, const Shape& s, Rgba colour, float outlineScale) {
    a.c.fill(s, linear({0, s.box.y0}, lighter(colour, 0.28f), {0, s.box.y1}, darker(colour, 0.10f)));
    // A scale of zero or less leaves the outline out; otherwise it takes the fill's alpha, so a
    // translucent shape has a translucent rim.
    if (outlineScale > 0) a.c.stroke(s, a.line() * outlineScale, withAlpha(darker(colour, 0.5f), colour.a));
}

void gloss(Art& a, const Shape& s, float opacity) {
    const Box& b = s.box;
    Shape shine = ellipse({b.x0 + (b.x1 - b.x0) * 0.35f, b.y0 + (b.y1 - b.y0) * 0.28f}, (b.x1 - b.x0) * 0.16f,
                          (b.y1 - b.y0) * 0.10f, -30);
    // Intersecting with the shape keeps the highlight from spilling over a narrow or hollow
    // outline.
    a.c.fill(intersect(shine, s), withAlpha(kWhite, opacity));
}

std::string labelText(const Row& row) {
    if (std::string quoted = quotedText(row.notes); !quoted.empty()) return quoted;
    std::string text = stemOf(row.path);
    std::replace_if(
        text.begin(), text.end(), [](char c) { return c == '-' || c == '_'; }, ' ');
    // Runs of spaces shrink to one, so "a_-b" becomes "a b".
    text.erase(std::unique(text.begin(), text.end(), [](char x, char y) { return x == ' ' && y == ' '; }), text.end());
    while (!text.empty() && text.back() == ' ') text.pop_back();
    while (!text.empty() && text.front() == ' ') text.erase(text.begin());
    return text;
}

Look lookOf(int character) {
    switch (character) {
        case 1:
            return {hex(0x6b3a1f), hex(0xff6fa5), 0};  // chestnut, long hair; pink dress
        case 2:
            return {hex(0xf2c14e), hex(0x4c9ee8), 1};  // golden ponytail; sky-blue dress
        case 3:
            return {hex(0x2a2228), hex(0x4cbb6c), 2};  // black curly bun; green dress
        default:
            break;
    }
    static const std::uint32_t hairs[] = {0xc0502a, 0x8a5a2b, 0xe8d28a, 0x4a2c2a, 0xd9824b, 0x1f1a1c, 0xa0522d};
    static const std::uint32_t dresses[] = {0x2ec4a0, 0xffa630, 0xe84a5f, 0x5b7bd5, 0xf78fb3, 0x45b06a, 0xf6d743};
    int n = std::max(character, 0);
    // Negative numbers count as 0. Since 3 and 7 share no factor, each hair goes with its own
    // dress: 4 gives hair 4, dress 12 % 7 = 5 and style 0. The whole look repeats after 28.
    return {hex(hairs[n % 7]), hex(dresses[(n * 3) % 7]), n % 4};
}

int motherOf(const Art& a) {
    if (a.number < 1 || a.number > 3) return 0;
    const std::string& k = a.row.kind;
    if (k == "head" || k == "hair") return a.number;
    // A figure is one mother when it stands alone; a seated or partial body serves all three.
    if (k == "body" && a.says({"standing", "full figure", "whole figure"})) return a.number;
    // The bracket after the number keeps "maternity dress 2 (" from matching "maternity dress 21
    // (".
    const std::string n = std::to_string(a.number);
    if (k == "garment" && a.says({"mother " + n, "mother's dress", "maternity dress " + n + " (", "character"})) return a.number;
    return 0;
}

// Numbers 0 and 1 keep the base colour; number 3 shifts the hue by 2 * 0.381966 = 0.763932.
Rgba varied(Rgba base, int number) { return number > 1 ? hueShift(base, static_cast<float>(number - 1) * 0.381966f) : base; }

// The first matching group wins, so the order is part of the result: "closed eyes, happy smile"
// gives Closed, not Smile.
Mood moodOf(const Art& a, Mood fallback) {
    if (a.hasAny({"laugh", "giggle"})) return Mood::Laugh;
    if (a.hasAny({"cry", "crying", "tear"})) return Mood::Cry;
    if (a.hasAny({"sad", "hurt", "ouch", "pain"})) return Mood::Sad;
    if (a.hasAny({"close", "blink", "sleep"})) return Mood::Closed;
    if (a.hasAny({"smile", "happy"})) return Mood::Smile;
    if (a.hasAny({"simple", "neutral", "rest", "calm"})) return Mood::Neutral;
    return fallback;
}

void paintPicture(Canvas& c, const Row& row) {
    struct Entry {
        const char* kind;
        void (*paint)(Art&);
    };
    static const Entry table[] = {
        {"scene", paintScene},
        {"body", paintBody},
        {"head", paintHead},
        {"face", paintFace},
        {"hair", paintHair},
        {"hand", paintHand},
        {"baby", paintBaby},
        {"garment", paintGarment},
        {"accessory", paintAccessory},
        {"tool", paintTool},
        {"food", paintFood},
        {"button", paintButton},
        {"icon", paintIcon},
        {"bubble", paintBubble},
        {"panel", paintPanel},
        {"label", paintLabel},
        {"drop", paintDrop},
        {"line", paintLine},
        {"effect", paintEffect},
        {"misc", paintMisc},
    };
    Art art(c, row);
    // Each kind stands once in the table, so at most one painter runs; an unlisted kind draws
    // nothing.
    for (const auto& e : table)
        if (row.kind == e.kind) e.paint(art);
    // Whatever a painter drew outside the paint area goes: a control lies there.
    if (row.paintArea) {
        const Box& b = art.area;
        const Shape inside = roundRect({(b.x0 + b.x1) / 2, (b.y0 + b.y1) / 2}, (b.x1 - b.x0) / 2, (b.y1 - b.y0) / 2, 0);
        // roundRect takes half sizes, so the outer rectangle is twice the canvas: at 200 wide it
        // spans -100 to 300. Cutting the paint area out of it leaves just the surroundings to
        // erase.
        c.erase(cut(roundRect({art.w / 2, art.h / 2}, art.w, art.h, 0), inside));
    }
}
