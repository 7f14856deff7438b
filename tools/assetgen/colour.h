// Colours as straight-alpha floats in 0..1, and the CSS names the manifest may use.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};

Rgba hex(std::uint32_t rrggbb, float alpha = 1.0f);
Rgba mix(Rgba a, Rgba b, float t);
Rgba lighter(Rgba c, float t);
Rgba darker(Rgba c, float t);
Rgba withAlpha(Rgba c, float a);
// Turns the hue by a fraction of the colour wheel; keeps lightness and saturation.
Rgba hueShift(Rgba c, float turns);
float luminance(Rgba c);
float saturation(Rgba c);  // max - min of the channels: 0 for greys

// "#RRGGBB" or a CSS colour name (case-insensitive); nothing when it is neither.
std::optional<Rgba> parseColour(std::string_view text);

inline const Rgba kWhite = {1, 1, 1, 1};
inline const Rgba kBlack = {0, 0, 0, 1};
inline const Rgba kClear = {0, 0, 0, 0};
