// Sound synthesis by timbre: mono samples in -1..1 at kSampleRate.
#pragma once

#include <vector>

#include "manifest.h"

inline constexpr int kSampleRate = 22050;

// The row's sound: its timbre, its length in seconds, a character of its own from its path;
// or its quoted words said in its voice (speech.h). Levelled for the mix (mix.h).
std::vector<float> synthesize(const Row& row);
