// The picture of the dressed-up pair: written by the dress-up screen, shown by
// the photo screen.
#pragma once

#include <string>

// The photo is the window's size; a file claiming more is not one the game
// saved, so it is refused before it is decoded.
constexpr int kLargestPhotoSide = 2048;

// The writable folder followed by "starDiva.png".
std::string photoPath();
