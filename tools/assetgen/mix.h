// Levels in the mix: how loud a sound is, where its peaks reach, and whether a loop joins
// without a click. The generator levels every sound with these; the mix test judges any
// asset tree with the same measures.
#pragma once

#include <vector>

inline constexpr float kEffectLoudnessDb = -18.0f;   // every effect, so none drowns another
inline constexpr float kMusicBelowEffectsDb = 8.0f;  // the music stays behind the effects
// Under the -1 dBFS that a file may reach, with room for an MP3's ripple.
inline constexpr float kCeilingDb = -2.0f;

float decibels(float amplitude);
float peakDb(const std::vector<float>& samples);
// RMS over the sound's voiced part: its 20 ms blocks no more than 20 dB under the
// loudest, so that pauses and tails do not make a short sound seem quiet.
float loudnessDb(const std::vector<float>& samples);
// The largest jump between neighbouring samples, and the one from the last sample back
// to the first that a loop makes each time it starts again.
float largestStep(const std::vector<float>& samples);
float joinStep(const std::vector<float>& samples);

// Scales the samples to the loudness, bending the peaks softly under kCeilingDb. Each
// sample is mapped on its own, so a loop that joined still joins.
void level(std::vector<float>& samples, float targetDb);
