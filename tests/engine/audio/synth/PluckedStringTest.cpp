/*
 * Renders one second of a plucked string, finds its pitch by autocorrelation and checks that the
 * sound has all but died away by the end.
 */
#include "engine/audio/synth/PluckedString.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using engine::PluckedString;

TEST(PluckedString, RingsAtItsPitchAndDiesAway) {
    PluckedString string(220.0f, 0.6f, 0.5f, 9);
    std::vector<float> s(44100);
    for (float& v : s) v = string.Next();
    // Pitch from the autocorrelation peak between 2 and 20 ms.
    int bestLag = 0;
    double best = -1e9;
    // Lags of 88 to 881 samples stand for about 501 down to 50 Hz; 220 Hz should win near lag 200,
    // as 44100 / 200 = 220.5. The highest index read, 7999 + 881, stays well inside the buffer.
    for (int lag = 88; lag < 882; ++lag) {
        double sum = 0.0;
        for (int i = 0; i < 8000; ++i)
            sum += static_cast<double>(s[static_cast<size_t>(i)]) * s[static_cast<size_t>(i + lag)];
        if (sum > best) best = sum, bestLag = lag;
    }
    EXPECT_NEAR(44100.0 / bestLag, 220.0, 3.0);
    float early = 0.0f, late = 0.0f;
    for (int i = 0; i < 2000; ++i) early = std::max(early, std::fabs(s[static_cast<size_t>(i)]));
    for (int i = 40000; i < 44100; ++i) late = std::max(late, std::fabs(s[static_cast<size_t>(i)]));
    EXPECT_GT(early, 0.3f);
    EXPECT_LT(late, early * 0.01f) << "60 dB down after twice its decay time";
}
