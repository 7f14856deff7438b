/*
 * Measures sounds in decibels and scales them to a wanted loudness below a fixed ceiling.
 * loudnessDb averages the power of the louder blocks, and level turns its distance from the target
 * into a gain that is applied through limited. The functions keep no state, and a sample value of
 * 1.0 counts as 0 dB.
 */
#include "mix.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::size_t kBlock = 441;  // 20 ms at 22050 Hz
constexpr float kVoicedRangeDb = 20.0f;

float amplitude(float db) { return std::pow(10.0f, db / 20.0f); }

// Linear up to half the ceiling, then a tanh knee that never reaches the ceiling.
float limited(float v) {
    // At -2 dB the ceiling is 0.794 and the knee 0.397. Both pieces meet at the knee with slope 1,
    // so the curve has no kink; an input of 0.794 comes out near 0.70.
    const float ceiling = amplitude(kCeilingDb), knee = ceiling / 2, x = std::abs(v);
    if (x <= knee) return v;
    return std::copysign(knee + (ceiling - knee) * std::tanh((x - knee) / (ceiling - knee)), v);
}

}  // namespace

// The lower bound makes silence read -180 dB instead of minus infinity.
float decibels(float value) { return 20.0f * std::log10(std::max(value, 1e-9f)); }

float peakDb(const std::vector<float>& samples) {
    float peak = 0;
    for (float v : samples) peak = std::max(peak, std::abs(v));
    return decibels(peak);
}

float loudnessDb(const std::vector<float>& samples) {
    std::vector<double> blocks;
    for (std::size_t at = 0; at < samples.size(); at += kBlock) {
        const std::size_t end = std::min(samples.size(), at + kBlock);
        double sum = 0;
        for (std::size_t i = at; i < end; ++i) sum += static_cast<double>(samples[i]) * samples[i];
        blocks.push_back(sum / static_cast<double>(end - at));
    }
    const double loudest = blocks.empty() ? 0 : *std::max_element(blocks.begin(), blocks.end());
    // Blocks hold mean squares, which are power, hence / 10 here and / 20 in amplitude: 20 dB down
    // is 1% of the loudest.
    const double floor = loudest * std::pow(10.0, -kVoicedRangeDb / 10);
    double sum = 0;
    int voiced = 0;
    for (double b : blocks)
        if (b >= floor) sum += b, ++voiced;
    return decibels(static_cast<float>(std::sqrt(voiced ? sum / voiced : 0.0)));
}

float largestStep(const std::vector<float>& samples) {
    float step = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) step = std::max(step, std::abs(samples[i] - samples[i - 1]));
    return step;
}

float joinStep(const std::vector<float>& samples) {
    return samples.empty() ? 0 : std::abs(samples.front() - samples.back());
}

void level(std::vector<float>& samples, float targetDb) {
    const std::vector<float> original = samples;
    float gain = amplitude(targetDb - loudnessDb(original));
    // The knee takes a little off the loudest blocks; a few rounds make up for it.
    for (int round = 0; round < 6; ++round) {
        // Each round starts from the original; feeding samples back in would bend the peaks again
        // and again.
        std::transform(original.begin(), original.end(), samples.begin(), [gain](float v) { return limited(v * gain); });
        gain *= amplitude(targetDb - loudnessDb(samples));
    }
}
