#include "engine/audio/synth/Echo.h"

#include <gtest/gtest.h>

#include <cmath>

using engine::Echo;

TEST(Echo, OnALoopTheRepeatsOfTheEndSoundAtTheStart) {
    const size_t frames = 44100;
    std::vector<float> loop(frames * 2, 0.0f);
    loop[2 * (frames - 100)] = 1.0f;  // a click on the left, just before the seam
    Echo(0.1f, 0.5f, 1.0f).ApplyToLoop(loop);
    // The first repeat comes 0.1 s later, on the right, after the seam. (The loop is ten delays long, so
    // faint repeats from earlier times round add a little on top.)
    size_t repeat = (frames - 100 + 4410) % frames;
    EXPECT_NEAR(loop[2 * repeat + 1], 0.5f, 1e-3f);
    EXPECT_NEAR(loop[2 * (repeat + 4410)], 0.25f, 1e-3f);
    EXPECT_NEAR(loop[2 * (frames - 100)], 1.0f, 2e-3f) << "the dry sound is kept";
}

TEST(Echo, OnAOneShotRepeatsOnlyForward) {
    std::vector<float> clip(2 * 20000, 0.0f);
    clip[2 * 100 + 1] = 1.0f;
    Echo(0.1f, 0.5f, 0.5f).Apply(clip);
    EXPECT_NEAR(clip[2 * (100 + 4410)], 0.25f, 1e-6f);
    for (size_t i = 0; i < 200; ++i) EXPECT_EQ(clip[i], 0.0f) << "nothing before the sound itself, " << i;
}
