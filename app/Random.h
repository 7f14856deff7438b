// The game's random number u: lrand48's value as a single-precision float
// times 2^-31, so in [0, 1]. Nothing seeds the generator: runs repeat exactly.
#pragma once

#include <cstdlib>

inline float randomUnit() { return static_cast<float>(lrand48()) * 0x1p-31f; }
