/*
 * Runs each waveform at a steady pitch and counts its cycles, then sweeps a sine upwards and
 * bounds the step between neighbouring samples.
 */
#include "engine/audio/synth/Oscillator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using engine::Oscillator;
using engine::Waveform;

namespace {
// Counts a step from below zero to zero or above, so a wave that lands exactly on 0 is counted
// once.
int UpwardCrossings(const std::vector<float>& s) {
    int count = 0;
    for (size_t i = 1; i < s.size(); ++i) count += (s[i - 1] < 0.0f && s[i] >= 0.0f) ? 1 : 0;
    return count;
}
}  // namespace

TEST(Oscillator, EveryWaveformRunsAtItsFrequencyWithinRange) {
    for (Waveform w : {Waveform::Sine, Waveform::Triangle, Waveform::Saw, Waveform::Square}) {
        Oscillator osc(w, 0.1f);
        // One second at 44100 Hz, so 441 Hz should give 441 crossings; the check allows one more
        // or less for a cycle cut at the ends.
        std::vector<float> s(44100);
        for (float& v : s) v = osc.Next(441.0f);
        EXPECT_NEAR(UpwardCrossings(s), 441, 1) << static_cast<int>(w);
        for (float v : s) ASSERT_LE(std::fabs(v), 1.1f) << static_cast<int>(w);
    }
}

TEST(Oscillator, PitchSweepsStayContinuous) {
    Oscillator osc(Waveform::Sine);
    float previous = osc.Next(100.0f), largestStep = 0.0f;
    for (int i = 0; i < 44100; ++i) {
        float hz = 100.0f + 3000.0f * static_cast<float>(i) / 44100.0f;
        float v = osc.Next(hz);
        largestStep = std::max(largestStep, std::fabs(v - previous));
        previous = v;
    }
    // A sine at 3.1 kHz moves at most 2π·3100/44100 ≈ 0.44 per sample; a phase jump would be larger.
    EXPECT_LT(largestStep, 0.45f);
}
