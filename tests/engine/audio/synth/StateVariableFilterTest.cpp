/*
 * Sends oscillator output through the filter: single sines on either side of the cutoff to measure
 * what each mode lets through, then a saw while the cutoff keeps moving.
 */
#include "engine/audio/synth/StateVariableFilter.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/synth/Oscillator.h"

using engine::FilterMode;
using engine::StateVariableFilter;

namespace {
// Level of a sine at `hz` after the filter, once it has settled.
float Gain(FilterMode mode, float cutoff, float hz) {
    StateVariableFilter filter(mode, cutoff);
    engine::Oscillator osc;
    float peak = 0.0f;
    for (int i = 0; i < 22050; ++i) {
        float v = filter.Process(osc.Next(hz));
        // Only the second half of the half-second run counts, so the filter's start-up transient
        // does not end up in the peak.
        if (i > 11025) peak = std::max(peak, std::fabs(v));
    }
    return peak;
}
}  // namespace

TEST(StateVariableFilter, PassesAndStopsTheRightSideOfTheCutoff) {
    EXPECT_GT(Gain(FilterMode::LowPass, 1000.0f, 100.0f), 0.95f);
    EXPECT_LT(Gain(FilterMode::LowPass, 1000.0f, 8000.0f), 0.03f);
    EXPECT_GT(Gain(FilterMode::HighPass, 1000.0f, 8000.0f), 0.95f);
    EXPECT_LT(Gain(FilterMode::HighPass, 1000.0f, 100.0f), 0.03f);
    // The band-pass is measured at its centre and far below it, with a looser limit than the other
    // modes have in their pass bands.
    EXPECT_GT(Gain(FilterMode::BandPass, 1000.0f, 1000.0f), 0.6f);
    EXPECT_LT(Gain(FilterMode::BandPass, 1000.0f, 50.0f), 0.1f);
}

TEST(StateVariableFilter, StaysStableWhileTheCutoffSweepsEveryFrame) {
    StateVariableFilter filter(FilterMode::LowPass, 100.0f, 4.0f);
    engine::Oscillator osc(engine::Waveform::Saw);
    for (int i = 0; i < 44100; ++i) {
        // The cutoff swings between 50 and 20050 Hz, close to half the sample rate at the top, and
        // changes before each sample is processed.
        filter.SetCutoff(50.0f + 20000.0f * std::fabs(std::sin(static_cast<float>(i) * 0.001f)));
        float v = filter.Process(osc.Next(220.0f));
        ASSERT_TRUE(std::isfinite(v));
        ASSERT_LT(std::fabs(v), 10.0f);
    }
}
