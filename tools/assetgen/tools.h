// The doctor's tools, each drawn upright in a unit box of its own aspect. The end at v = 0
// is its head (a blade, a tip, jaws); the notes may turn it ("blade at the upper right").
#pragma once

#include <initializer_list>
#include <span>
#include <string_view>

#include "art.h"

inline const Rgba kTube = hex(0x37474f);
inline const Rgba kGlass = hex(0xe8f6ff, 0.75f);

struct ToolKind {
    const char* name;
    std::initializer_list<std::string_view> words;  // what names it in a path or notes
    float aspect;                                   // width / height, upright
    Rgba accent;
    void (*draw)(Art& a, const Frame& f, Rgba accent);
    std::initializer_list<std::string_view> head;  // parts at its v = 0 end
    std::initializer_list<std::string_view> tail;  // parts at its v = 1 end
    Pt end = {0.5f, 0.02f};                        // its working end, which a tip or nozzle hotspot names
};

std::span<const ToolKind> steelTools();  // instruments of steel and glass
std::span<const ToolKind> careTools();   // everything else in the kit
