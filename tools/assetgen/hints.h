// Where the notes of a row say parts of its picture lie, so that pictures the game lays
// over each other (a face on a head, hair round it, a needle at a tool's tip) line up.
// Results are fractions of the picture: u to the right, v down.
#pragma once

#include <initializer_list>
#include <optional>
#include <string_view>

#include "manifest.h"
#include "painter.h"

// The forms the manifest writes, all with y up:
//   "eyes at (0.48, 0.91)"                     fractions of the picture
//   "head about (+44, +291) from the centre"   points from the centre (signed)
//   "chest about (381, 507)"                   design points, with the picture's own box
//                                              "x 70..570, y 37.7..857.7" in the notes
//   "eyes at y 0.62"                           a height as a fraction
//   "eyes 180 and mouth 126 above the centre"  points above the centre
std::optional<Pt> hintPoint(const Row& row, std::string_view part);
// "head 600..850" in design points, with the picture's own box: the span from top to bottom.
std::optional<std::pair<float, float>> hintSpan(const Row& row, std::string_view part);
// A rectangle in the picture's own points, y up: "window (x 52..172, y 52..202)".
std::optional<Box> hintBox(const Row& row, std::string_view part);
// "blade at the upper right", "finger to the left", "pointing up": a unit vector, y down.
// Corners point at the picture's own corners, so a tall picture gives a steep diagonal.
std::optional<Pt> hintDirection(const Row& row, std::initializer_list<std::string_view> parts);
// The number after a phrase: "opening to about 110 px" gives 110 for "opening to about".
std::optional<float> hintNumber(const Row& row, std::string_view phrase);
// "16 px above the middle": a height as a fraction, v down.
std::optional<float> hintAboveMiddle(const Row& row);
