/*
 * Measures text and draws it onto a Canvas through SDL_ttf, with fonts cached by size and outline.
 * openLabelFont sets the path that later font loads use, so it comes first; closeLabelFont empties
 * the cache. The public functions choose a size or wrap the text, then have each line rendered to
 * a small canvas and drawn in place. They take gLock themselves, while the helpers in the unnamed
 * namespace expect it to be held. The mutex is not recursive, so a helper must not lock it and the
 * public functions must not call one another.
 */
#include "text.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include <SDL_ttf.h>

namespace {

std::mutex gLock;
std::string gFontPath;
std::map<std::pair<int, int>, TTF_Font*> gFonts;  // (size, outline) -> font

// Opens a font on first use and returns the cached one afterwards. The outline is part of the key
// because it is a setting stored in the font itself. A failed open is cached as null too, so it is
// not tried again until the cache is cleared.
TTF_Font* font(int px, int outline) {
    auto key = std::make_pair(px, outline);
    if (auto it = gFonts.find(key); it != gFonts.end()) return it->second;
    TTF_Font* f = TTF_OpenFont(gFontPath.c_str(), px);
    if (f) {
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        TTF_SetFontOutline(f, outline);
    }
    return gFonts[key] = f;
}

int textWidth(std::string_view text, int px) {
    int w = 0, h = 0;
    TTF_Font* f = font(px, 0);
    // SDL_ttf needs a terminated string, which a string_view does not promise, hence the copy.
    // Without a usable font the width is 0, so callers see the text as fitting.
    if (!f || TTF_SizeUTF8(f, std::string(text).c_str(), &w, &h) != 0) return 0;
    return w;
}

Canvas render(std::string_view text, int px, Rgba fill, int outlinePx, Rgba outline) {
    auto toColour = [](Rgba c) {
        // Adding 0.5 rounds to the nearest step: 0.5 becomes 128. The colour's own alpha is not
        // used; text is rendered with 255.
        auto b = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
        return SDL_Color{b(c.r), b(c.g), b(c.b), 255};
    };
    std::string s(text);
    SDL_Surface* inner = TTF_RenderUTF8_Blended(font(px, 0), s.c_str(), toColour(fill));
    if (!inner) return Canvas(1, 1);
    if (outlinePx <= 0) {
        Canvas out = Canvas::fromSurface(inner);
        SDL_FreeSurface(inner);
        return out;
    }
    SDL_Surface* outer = TTF_RenderUTF8_Blended(font(px, outlinePx), s.c_str(), toColour(outline));
    Canvas out = Canvas::fromSurface(outer);
    // The outlined glyphs are larger by outlinePx on each side, so the fill moves in by that much
    // to sit in the middle of its outline.
    out.draw(Canvas::fromSurface(inner), outlinePx, outlinePx);
    SDL_FreeSurface(inner);
    SDL_FreeSurface(outer);
    return out;
}

// Largest pixel size (up to maxPx) at which every line fits the width.
int fittingSize(const std::vector<std::string>& lines, float maxW, int maxPx) {
    int px = maxPx;
    while (px > 6) {
        int widest = 0;
        // The extra px / 5 leaves room for an outline of px / 10 on both sides.
        for (const auto& line : lines) widest = std::max(widest, textWidth(line, px) + px / 5);
        if (static_cast<float>(widest) <= maxW) break;
        // Each step takes off about a tenth, rounded down: 40, 36, 32, 28. At 6 the search stops
        // without measuring again, so text at that size may still be wider than the area.
        px = std::max(6, px * 9 / 10);
        if (px == 6) break;
    }
    return px;
}

std::vector<std::string> wrapped(std::string_view text, int px, float width) {
    std::vector<std::string> lines;
    std::string line;
    std::size_t start = 0;
    while (start < text.size()) {
        auto space = text.find(' ', start);
        if (space == std::string_view::npos) space = text.size();
        const std::string word(text.substr(start, space - start));
        const std::string longer = line.empty() ? word : line + " " + word;
        // A word that starts a line is accepted whatever its width, so a word too long for the
        // area stays whole on a line of its own.
        if (!line.empty() && static_cast<float>(textWidth(longer, px)) > width) {
            lines.push_back(line);
            line = word;
        } else {
            line = longer;
        }
        start = space + 1;
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

}  // namespace

bool openLabelFont(const std::string& path) {
    std::lock_guard lock(gLock);
    // SDL_ttf counts its initialisations. Starting it only when it is not running keeps that count
    // matched to the single TTF_Quit in closeLabelFont.
    if (TTF_WasInit() == 0 && TTF_Init() != 0) return false;
    gFontPath = path;
    // Opening a small size now shows a bad path at once, not at the first label.
    return font(12, 0) != nullptr;
}

void closeLabelFont() {
    std::lock_guard lock(gLock);
    // Fonts have to be closed before TTF_Quit shuts the library down.
    for (auto& [key, f] : gFonts)
        if (f) TTF_CloseFont(f);
    gFonts.clear();
    TTF_Quit();
}

void drawLabel(Canvas& c, std::string_view text, Box area, Rgba fill, Rgba outline) {
    if (text.empty()) return;
    std::lock_guard lock(gLock);
    const float w = area.x1 - area.x0, h = area.y1 - area.y0;
    std::vector<std::string> one{std::string(text)};
    int pxOne = fittingSize(one, w, static_cast<int>(h * 0.8f));
    std::vector<std::string> lines = one;
    int px = pxOne;
    if (auto space = text.find(' '); space != std::string_view::npos) {
        // Split at the space nearest the middle.
        std::size_t best = space;
        for (std::size_t i = 0; i < text.size(); ++i)
            if (text[i] == ' ' && std::abs(static_cast<int>(i) - static_cast<int>(text.size() / 2)) <
                                      std::abs(static_cast<int>(best) - static_cast<int>(text.size() / 2)))
                best = i;
        std::vector<std::string> two{std::string(text.substr(0, best)), std::string(text.substr(best + 1))};
        // Two lines at 0.42 of the height, spaced at 1.15 times their size, take 0.966 of it, so
        // both fit.
        int pxTwo = fittingSize(two, w, static_cast<int>(h * 0.42f));
        // Splitting must gain more than 15% in size. With 13 px on one line and 16 on two, 16
        // beats 14.95 and the text is split; with 14 the bar is 16.1 and it stays on one line.
        if (static_cast<float>(pxTwo) > static_cast<float>(pxOne) * 1.15f) lines = two, px = pxTwo;
    }
    const int outlinePx = std::max(1, px / 10);
    const float lineH = static_cast<float>(px) * 1.15f;
    float y = area.y0 + (h - lineH * static_cast<float>(lines.size())) / 2;
    for (const auto& line : lines) {
        Canvas t = render(line, px, fill, outlinePx, outline);
        c.draw(t, static_cast<int>(area.x0 + (w - static_cast<float>(t.width())) / 2), static_cast<int>(y + (lineH - static_cast<float>(t.height())) / 2));
        y += lineH;
    }
}

void drawParagraph(Canvas& c, std::string_view text, Box area, int maxPx, Rgba fill) {
    if (text.empty()) return;
    std::lock_guard lock(gLock);
    const float w = area.x1 - area.x0, h = area.y1 - area.y0;
    constexpr int kSmallest = 14;
    int px = std::max(maxPx, kSmallest);
    std::vector<std::string> lines = wrapped(text, px, w);
    // Wrapping is redone at each size because smaller text fits more words on a line. In an area
    // 100 high, four lines at 20 px need 104, so the size drops; three would need 78 and stay.
    while (px > kSmallest && static_cast<float>(lines.size()) * static_cast<float>(px) * 1.3f > h)
        lines = wrapped(text, --px, w);
    float y = area.y0;
    for (const auto& line : lines) {
        // The spare pixel keeps rounding from dropping a last line that just fits.
        if (y + static_cast<float>(px) * 1.3f > area.y1 + 1) break;
        c.draw(render(line, px, fill, 0, fill), static_cast<int>(area.x0), static_cast<int>(y));
        y += static_cast<float>(px) * 1.3f;
    }
}

void drawCaption(Canvas& c, std::string_view text, int x, int y, int px, Rgba fill) {
    if (text.empty()) return;
    std::lock_guard lock(gLock);
    c.draw(render(text, px, fill, 0, fill), x, y);
}

int captionWidth(std::string_view text, int px) {
    std::lock_guard lock(gLock);
    return textWidth(text, px);
}
