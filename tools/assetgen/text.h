// Labels drawn with SDL_ttf. FreeType faces are not safe to share between threads, so every
// call takes one lock; labels are a small part of the work.
#pragma once

#include <string>
#include <string_view>

#include "painter.h"

bool openLabelFont(const std::string& path);  // once, before the worker threads start
void closeLabelFont();

// The text at the largest size that fits the area (on one line, or two when that is larger),
// centred in it, with an outline of about a tenth of its height.
void drawLabel(Canvas& c, std::string_view text, Box area, Rgba fill, Rgba outline);
// Running text wrapped at spaces, left-aligned, at the largest size up to maxPx at which it
// fits the area (down to a readable floor, below which the last lines are left out).
void drawParagraph(Canvas& c, std::string_view text, Box area, int maxPx, Rgba fill);
// One line at a fixed size, top-left at (x, y); for small captions.
void drawCaption(Canvas& c, std::string_view text, int x, int y, int px, Rgba fill);
int captionWidth(std::string_view text, int px);
