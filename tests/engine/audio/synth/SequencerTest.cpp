#include "engine/audio/synth/Sequencer.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Sequencer;

namespace {
// An instrument whose every sample is 1: shows exactly where a note and its tail land.
void Flat(std::span<float> out, float, float velocity, int) {
    for (float& v : out) v = velocity;
}
}  // namespace

TEST(Sequencer, LoopIsExactlyItsLengthAndWrapsTailsToTheStart) {
    Sequencer seq(120.0);  // half a second per beat
    int flat = seq.AddInstrument(Flat, 0.25);
    seq.Add({3.5, 0.5, 60.0f, 1.0f, 0.0f, flat});  // the last quarter second, ringing a quarter second on
    std::vector<float> loop = seq.RenderLoop(4.0);
    ASSERT_EQ(loop.size(), 2u * 88200u);
    const float centre = std::sqrt(0.5f);
    auto at = [&](double seconds) { return loop[2 * static_cast<size_t>(seconds * 44100)]; };
    EXPECT_NEAR(at(0.1), centre, 1e-6f) << "the tail sounds at the start of the loop";
    EXPECT_EQ(at(0.3), 0.0f);
    EXPECT_NEAR(at(1.9), centre, 1e-6f);
    EXPECT_EQ(at(1.6), 0.0f);
}

// Looping the clip must sound exactly like the score played over and over: compare the loop's seam
// with a straight rendering of the score twice in a row.
TEST(Sequencer, ALoopSoundsLikeItsScoreRepeated) {
    auto decaying = [](std::span<float> out, float hz, float velocity, int) {
        for (size_t i = 0; i < out.size(); ++i)
            out[i] = velocity * std::exp(-static_cast<float>(i) / 20000.0f) *
                     std::sin(6.2831853f * hz * static_cast<float>(i) / 44100.0f);
    };
    auto score = [&](Sequencer& seq, int times) {
        int voice = seq.AddInstrument(decaying, 1.5);
        for (int t = 0; t < times; ++t)
            for (double beat : {0.0, 1.0, 2.5, 3.5})
                seq.Add({beat + 4.0 * t, 0.5, 60.0f + static_cast<float>(beat), 0.5f, 0.3f, voice});
    };
    Sequencer looped(100.0), twice(100.0);
    score(looped, 1);
    score(twice, 2);
    std::vector<float> loop = looped.RenderLoop(4.0), once = twice.RenderOnce();
    const size_t frames = loop.size() / 2;
    for (size_t f = frames - 3000; f < frames + 3000; ++f)
        for (size_t c = 0; c < 2; ++c)
            ASSERT_NEAR(loop[2 * (f % frames) + c], once[2 * f + c], 1e-5f) << "frame " << f;
}

TEST(Sequencer, PansWithEqualPowerAndPlaysOnceUntilTheLastTail) {
    Sequencer seq(60.0);
    int flat = seq.AddInstrument(Flat, 0.5);
    seq.Add({0.0, 1.0, 60.0f, 0.8f, -1.0f, flat});
    seq.Add({1.0, 1.0, 60.0f, 0.8f, 1.0f, flat});
    seq.Add({0.0, 1.0, 60.0f, 1.0f, 0.0f, 7});  // an unknown instrument is skipped
    std::vector<float> once = seq.RenderOnce();
    ASSERT_EQ(once.size(), 2u * static_cast<size_t>(2.5 * 44100));
    EXPECT_NEAR(once[0], 0.8f, 1e-6f);
    EXPECT_NEAR(once[1], 0.0f, 1e-6f);
    EXPECT_NEAR(once[2 * 66150 + 1], 0.8f, 1e-6f);
    EXPECT_NEAR(once[2 * 66150], 0.0f, 1e-6f);
    EXPECT_NEAR(Sequencer::Frequency(69.0f), 440.0f, 1e-3f);
    EXPECT_NEAR(Sequencer::Frequency(81.0f), 880.0f, 1e-3f);
}
