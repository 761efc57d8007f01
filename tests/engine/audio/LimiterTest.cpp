/*
 * Feeds interleaved stereo through the limiter in place and compares the output with the input
 * shifted by LatencyFrames(). That delay lets the gain start falling before a loud sample leaves,
 * so peaks stay under the threshold without hard clamping. Gain and delay line carry over from one
 * Process call to the next, which is why a signal may be cut into blocks of varying size and why
 * some tests push zeros in afterwards to get the last frames out.
 */
#include "engine/audio/Limiter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/synth/Noise.h"

using engine::Limiter;

namespace {
std::vector<float> NoiseSignal(int frames, float peak, uint32_t seed) {
    engine::Noise noise(seed);
    std::vector<float> s(static_cast<size_t>(frames) * 2);
    for (float& v : s) v = noise.Next() * peak;
    return s;
}

// Quiet tone, then a burst eight times louder, then quiet again.
std::vector<float> Burst(int frames) {
    std::vector<float> s(static_cast<size_t>(frames) * 2);
    for (int f = 0; f < frames; ++f) {
        float amplitude = (f >= frames / 4 && f < frames / 2) ? 2.4f : 0.3f;
        float v = amplitude * std::sin(2.0f * 3.14159265f * 220.0f * static_cast<float>(f) / 44100.0f);
        // Right is left inverted: both have the same magnitude, but their sum is zero, so a level
        // taken from the sum would miss the burst.
        s[2 * static_cast<size_t>(f)] = v;
        s[2 * static_cast<size_t>(f) + 1] = -v;
    }
    return s;
}
}  // namespace

TEST(Limiter, BelowThresholdPassesBitExactOnlyDelayed) {
    Limiter limiter;
    const int d = limiter.LatencyFrames();
    std::vector<float> in = NoiseSignal(5000, 0.95f, 3);
    std::vector<float> out = in;
    limiter.Process(out.data(), 5000);
    // The first frames out are the initial silence of the delay line. After that each sample must
    // equal the input 2 * d places earlier, as a frame is two samples.
    for (int f = 0; f < d; ++f) ASSERT_EQ(out[2 * static_cast<size_t>(f)], 0.0f);
    for (size_t i = static_cast<size_t>(2 * d); i < out.size(); ++i)
        ASSERT_EQ(out[i], in[i - 2 * static_cast<size_t>(d)]);
    EXPECT_EQ(limiter.MinimumGain(), 1.0f);
    EXPECT_EQ(limiter.ClampedSamples(), 0);
}

TEST(Limiter, LoudBurstIsTurnedDownSmoothlyAndRecovers) {
    Limiter limiter;
    const int d = limiter.LatencyFrames();
    const int frames = 44100;
    std::vector<float> in = Burst(frames);
    std::vector<float> out = in;
    limiter.Process(out.data(), frames);

    float peak = 0.0f, maxGainStep = 0.0f, previousGain = 1.0f;
    for (int f = d; f < frames; ++f) {
        // Output frame f carries input frame f - d, so dividing the two gives the gain that was
        // applied to that frame.
        const size_t o = 2 * static_cast<size_t>(f), i = 2 * static_cast<size_t>(f - d);
        peak = std::max(peak, std::fabs(out[o]));
        if (std::fabs(in[i]) < 0.05f) continue;  // the ratio is meaningless near zero crossings
        float gain = out[o] / in[i];
        maxGainStep = std::max(maxGainStep, std::fabs(gain - previousGain));
        previousGain = gain;
    }
    EXPECT_LE(peak, limiter.GetSettings().threshold + 1e-6f);
    EXPECT_GT(peak, 0.9f) << "turned down further than needed";
    EXPECT_EQ(limiter.ClampedSamples(), 0);
    // The burst peaks at 2.4, so the lowest gain needed is threshold / 2.4; going lower would make
    // it quieter than necessary.
    EXPECT_NEAR(limiter.MinimumGain(), limiter.GetSettings().threshold / 2.4f, 0.01f);
    // Between two kept frames the gain moves by at most one step of the attack ramp per frame, never
    // in a jump; the quiet frames that were skipped can add a few steps.
    EXPECT_LT(maxGainStep, 0.05f);
    EXPECT_GT(limiter.CurrentGain(), 0.99f) << "half a second after the burst the gain is back";
}

TEST(Limiter, OutputDoesNotDependOnBlockSize) {
    const int frames = 20000;
    std::vector<float> in = Burst(frames);
    std::vector<float> whole = in;
    Limiter reference;
    reference.Process(whole.data(), frames);
    // None of these sizes but 1 divides 20000, so the last call is a short one: blocks of 7 leave
    // a single frame. Each size needs a new limiter, because gain and delayed samples from the
    // last run would leak into this one.
    for (int block : {1, 7, 96, 97, 1024}) {
        Limiter limiter;
        std::vector<float> pieces = in;
        for (int at = 0; at < frames; at += block)
            limiter.Process(pieces.data() + 2 * static_cast<size_t>(at), std::min(block, frames - at));
        for (size_t i = 0; i < whole.size(); ++i)
            ASSERT_NEAR(pieces[i], whole[i], 1e-6f) << "block " << block << " sample " << i;
    }
}

TEST(Limiter, ANotANumberSampleComesOutAsSilence) {
    // Silence, not merely something finite: a NaN pinned to full scale would be a loud click.
    Limiter limiter;
    std::vector<float> s(400, std::nanf(""));
    limiter.Process(s.data(), 200);
    // The final input frames are still in the delay line, so zeros are fed in to bring them out
    // and check them too.
    std::vector<float> flush(800, 0.0f);
    limiter.Process(flush.data(), 400);
    for (size_t i = 0; i < s.size(); ++i) ASSERT_EQ(s[i], 0.0f) << "sample " << i;
    for (size_t i = 0; i < flush.size(); ++i) ASSERT_EQ(flush[i], 0.0f) << "flushed sample " << i;
}

TEST(Limiter, NonFiniteInputComesOutSilentInsteadOfPoisoningTheMix) {
    Limiter limiter;
    std::vector<float> s(400, 0.5f);
    // Indices 10 and 11 are the left and right sample of frame 5. One bad value kept in the gain
    // state would spread to later frames, so the whole output and the flush are tested.
    s[10] = std::nanf("");
    s[11] = INFINITY;
    limiter.Process(s.data(), 200);
    std::vector<float> flush(800, 0.0f);
    limiter.Process(flush.data(), 400);
    for (float v : s) ASSERT_TRUE(std::isfinite(v));
    for (float v : flush) ASSERT_TRUE(std::isfinite(v));
}
