// Pictures the desktop host draws for itself (the parental gate, the
// advertisement badge, the gallery's captions): a rounded box with lines of
// text, drawn with SDL_ttf and handed to the engine's texture cache under a
// name, so that sprites and menu buttons load it like an asset file.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/storage/ImageFile.h"

namespace desktop {

struct TextLine {
    std::string text;
    int pixels;     // font size
    float centreY;  // from the top, as a fraction of the box's height
    engine::Color4B colour;
};

struct BoxStyle {
    int width, height;
    engine::Color4B fill;
    engine::Color4B border;
    int radius = 18;
    int borderWidth = 4;
};

// The texture name of the picture, made on first use. Without the font the
// box is drawn bare (the reason is logged once).
std::string boxPicture(const std::string& name, const BoxStyle& style, const std::vector<TextLine>& lines);
// The same picture as pixels.
engine::Image boxImage(const BoxStyle& style, const std::vector<TextLine>& lines);
// picture laid over image, its top left corner at (left, top); what falls outside is left off.
void drawOver(engine::Image& image, const engine::Image& picture, int left, int top);

// Width in pixels of one line of text (0 without the font).
int textWidth(const std::string& text, int pixels);

}  // namespace desktop
