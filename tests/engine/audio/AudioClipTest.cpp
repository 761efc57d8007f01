/*
 * Checks how a clip turns raw sample data into whole frames, refuses unsupported layouts and
 * scales 16-bit input.
 */
#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"

using engine::AudioClip;

TEST(AudioClip, KeepsWholeFramesAndSilencesNonFiniteSamples) {
    engine::LogCapture log;
    // Five stereo samples make two whole frames, so the trailing 0.5 is dropped; the peak of 0.9
    // is the magnitude of -0.9.
    AudioClip clip("Odd", 2, {0.1f, 0.2f, std::nanf(""), -0.9f, 0.5f});
    EXPECT_EQ(clip.Frames(), 2);
    EXPECT_EQ(clip.Samples()[2], 0.0f);
    EXPECT_FLOAT_EQ(clip.Peak(), 0.9f);
    EXPECT_FLOAT_EQ(clip.Seconds(), 2.0f / 44100.0f);
    EXPECT_TRUE(log.Contains("non-finite", engine::LogLevel::Warning));
}

TEST(AudioClip, RefusesChannelCountsOtherThanMonoOrStereo) {
    engine::LogCapture log;
    AudioClip clip("Surround", 6, std::vector<float>(60, 0.1f));
    EXPECT_TRUE(clip.Empty());
    EXPECT_EQ(clip.Channels(), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

TEST(AudioClip, ReadsInt16AtFullScale) {
    const int16_t raw[] = {0, 16384, -32768, 32767};
    AudioClip clip = AudioClip::FromInt16("Raw", 1, raw);
    // Scaling divides by 32768: 16384 gives exactly 0.5, while 32767 falls just short of 1, hence
    // the tolerance below.
    EXPECT_EQ(clip.Samples()[1], 0.5f);
    EXPECT_EQ(clip.Samples()[2], -1.0f);
    EXPECT_NEAR(clip.Samples()[3], 1.0f, 1e-4f);
}
