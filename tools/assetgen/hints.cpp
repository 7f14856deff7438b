/*
 * Searches the notes of a row with regular expressions and turns what it finds into fractions of
 * the picture, v down. Each call starts from the notes again and keeps no state apart from a few
 * patterns compiled once. Most notes count y upwards, so heights are flipped with 1 - y on the way
 * out. Numbers in design points only make sense against the picture's own box, which ownBox finds
 * by its size. Nothing found, or nothing usable, comes back as nullopt.
 */
#include "hints.h"

#include <cmath>
#include <regex>
#include <string>

namespace {

// Holds exactly one capture group, sign included, so the patterns below can count on m[1], m[2]
// and so on in the order the numbers appear. A second group here would shift them all.
const std::string kNumber = R"(([-+]?\d+(?:\.\d+)?))";

// Puts a backslash before each regex character, so a part or phrase from the caller is matched
// literally.
std::string escaped(std::string_view text) {
    static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
    return std::regex_replace(std::string(text), special, R"(\$&)");
}

// The picture's own box in design points, when the notes give one of its size.
std::optional<Box> ownBox(const Row& row) {
    static const std::regex box("x " + kNumber + R"(\.\.)" + kNumber + ", y " + kNumber + R"(\.\.)" + kNumber);
    for (std::sregex_iterator it(row.notes.begin(), row.notes.end(), box), end; it != end; ++it) {
        Box b{std::stof((*it)[1]), std::stof((*it)[3]), std::stof((*it)[2]), std::stof((*it)[4])};
        // Notes can hold boxes of other things, so a box counts only if both sides are within 2%
        // of the row's size. "x 70..570, y 37.7..857.7" measures 500 by 820 and fits a 500x820
        // picture.
        if (std::abs(b.x1 - b.x0 - static_cast<float>(row.width)) <= static_cast<float>(row.width) * 0.02f && std::abs(b.y1 - b.y0 - static_cast<float>(row.height)) <= static_cast<float>(row.height) * 0.02f)
            return b;
    }
    return std::nullopt;
}

// A zero vector comes back unchanged, which avoids dividing by zero.
Pt unit(Pt p) {
    float l = std::hypot(p.x, p.y);
    return l > 0 ? Pt{p.x / l, p.y / l} : p;
}

}  // namespace

std::optional<Pt> hintPoint(const Row& row, std::string_view part) {
    const std::regex point(escaped(part) + R"(\s*(?:(?:at|about|centred on|sits at)\s*)*\(\s*)" + kNumber + R"(\s*w?\s*,\s*)" +
                               kNumber + R"(\s*h?\s*\))",
                           std::regex::icase);
    // "(0.28 w, 0.11 h) = (177.0, 102.4)": fractions of the window, then the picture's own points.
    const std::regex window(escaped(part) + R"([^;()]*\([^()]*w,[^()]*h\)\s*=\s*\()" + kNumber + R"(,\s*)" + kNumber + R"(\))",
                            std::regex::icase);
    std::smatch m;
    // Tried before the plain point, which would also match "(0.28 w, 0.11 h)" and return the
    // window's fractions as if they were the picture's.
    if (std::regex_search(row.notes, m, window))
        return Pt{std::stof(m[1]) / static_cast<float>(row.width), 1 - std::stof(m[2]) / static_cast<float>(row.height)};
    if (std::regex_search(row.notes, m, point)) {
        const std::string xs = m[1], ys = m[2];
        const float x = std::stof(xs), y = std::stof(ys);
        const bool signed_ = xs[0] == '+' || xs[0] == '-' || ys[0] == '+' || ys[0] == '-';
        // Signed points are measured from the middle: (+44, +291) on a 500x820 picture gives u =
        // 0.5 + 44/500 = 0.588 and v = 0.5 - 291/820 = 0.145.
        if (signed_ || row.notes.find("from the centre") != std::string::npos)
            return Pt{0.5f + x / static_cast<float>(row.width), 0.5f - y / static_cast<float>(row.height)};
        if (x >= 0 && x <= 1 && y >= 0 && y <= 1) return Pt{x, 1 - y};
        // With the box x 70..570, y 37.7..857.7, the point (381, 507) gives u = 311/500 = 0.622
        // and v = 1 - 469.3/820 = 0.428.
        if (auto b = ownBox(row)) return Pt{(x - b->x0) / (b->x1 - b->x0), 1 - (y - b->y0) / (b->y1 - b->y0)};
        return std::nullopt;
    }
    const std::regex height(escaped(part) + R"(\s+at y\s+)" + kNumber, std::regex::icase);
    if (std::regex_search(row.notes, m, height)) {
        float y = std::stof(m[1]);
        if (y >= 0 && y <= 1) return Pt{0.5f, 1 - y};
    }
    // Groups 1 and 3 are names and 2 and 4 their numbers, hence m[g + 1] below. The name must
    // equal the part exactly, case included.
    static const std::regex above(R"((\w+) (\d+(?:\.\d+)?)(?: and (\w+) (\d+(?:\.\d+)?))? above the centre)");
    if (std::regex_search(row.notes, m, above))
        for (int g : {1, 3})
            if (m[g].matched && m[g].str() == part) return Pt{0.5f, 0.5f - std::stof(m[g + 1]) / static_cast<float>(row.height)};
    return std::nullopt;
}

std::optional<std::pair<float, float>> hintSpan(const Row& row, std::string_view part) {
    const std::regex span("\\b" + escaped(part) + " " + kNumber + R"(\.\.)" + kNumber, std::regex::icase);
    std::smatch m;
    auto b = ownBox(row);
    if (!b || !std::regex_search(row.notes, m, span)) return std::nullopt;
    const float lo = std::stof(m[1]), hi = std::stof(m[2]), height = b->y1 - b->y0;
    // The higher y is nearer the top, so hi gives the first value: 600..850 in a box of y
    // 37.7..857.7 becomes about 0.009 to 0.314.
    return std::make_pair(1 - (hi - b->y0) / height, 1 - (lo - b->y0) / height);
}

std::optional<Box> hintBox(const Row& row, std::string_view part) {
    const std::regex box(escaped(part) + R"([^;]*?x\s+)" + kNumber + R"(\.\.)" + kNumber + R"(,\s*y\s+)" + kNumber + R"(\.\.)" +
                             kNumber,
                         std::regex::icase);
    std::smatch m;
    if (!std::regex_search(row.notes, m, box)) return std::nullopt;
    const float w = static_cast<float>(row.width), h = static_cast<float>(row.height);
    // Flipping y swaps the ends, so the upper y, m[4], becomes y0. In a 256x256 picture y 52..202
    // turns into 0.211..0.797.
    Box b{std::stof(m[1]) / w, 1 - std::stof(m[4]) / h, std::stof(m[2]) / w, 1 - std::stof(m[3]) / h};
    // Up to 5% beyond an edge is tolerated; anything further out, empty or reversed is refused.
    if (b.x0 < -0.05f || b.y0 < -0.05f || b.x1 > 1.05f || b.y1 > 1.05f || b.x0 >= b.x1 || b.y0 >= b.y1) return std::nullopt;
    return b;
}

std::optional<Pt> hintDirection(const Row& row, std::initializer_list<std::string_view> parts) {
    const float w = static_cast<float>(row.width), h = static_cast<float>(row.height);
    auto toward = [&](std::string where) -> std::optional<Pt> {
        for (char& c : where)
            if (c == '-') c = ' ';
        const bool left = where.find("left") != std::string::npos, right = where.find("right") != std::string::npos;
        const bool up = where.find("upper") != std::string::npos || where.find("top") != std::string::npos ||
                        where.find("up") == 0;
        const bool down = where.find("lower") != std::string::npos || where.find("bottom") != std::string::npos ||
                          where.find("down") == 0;
        // The picture's sides serve as the lengths, so "upper right" on a 300x400 picture is (300,
        // -400), or (0.6, -0.8) as a unit vector.
        Pt d{left ? -w : right ? w
                               : 0.0f,
             up ? -h : down ? h
                            : 0.0f};
        if (d.x == 0 && d.y == 0) return std::nullopt;
        return unit(d);
    };
    // Parts are tried in the caller's order and the first one with a match decides, wherever it
    // stands in the notes.
    for (std::string_view part : parts) {
        const std::string p = escaped(part);
        const std::regex at(p + R"([^;,()]*?\b(?:at|to|toward|towards|in) the ((?:upper|lower|top|bottom)?[- ]?(?:left|right)|top|bottom|upper|lower)\b)",
                            std::regex::icase);
        const std::regex pointing(p + R"([^;,()]*?\bpointing ((?:up|down)?[- ]?(?:left|right)|up|down)\b)", std::regex::icase);
        std::smatch m;
        if (std::regex_search(row.notes, m, at) || std::regex_search(row.notes, m, pointing)) return toward(m[1]);
    }
    return std::nullopt;
}

std::optional<float> hintNumber(const Row& row, std::string_view phrase) {
    const std::regex number(escaped(phrase) + R"(\s*)" + kNumber, std::regex::icase);
    std::smatch m;
    if (!std::regex_search(row.notes, m, number)) return std::nullopt;
    return std::stof(m[1]);
}

std::optional<float> hintAboveMiddle(const Row& row) {
    static const std::regex above(kNumber + R"(\s*(?:px|pt)? above the middle)");
    std::smatch m;
    if (!std::regex_search(row.notes, m, above)) return std::nullopt;
    return 0.5f - std::stof(m[1]) / static_cast<float>(row.height);
}
