#include "engine/render/Bitmap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

TEST(Pixel, ChannelsRoundAsLroundDoesFromEveryByteToTheNextAndAtTheEdges) {
    // Every step of a 1/4096 ramp, and the floats on both sides of each half byte: exactly where a
    // rounding by adding one half and cutting goes wrong.
    auto expected = [](float v) {
        const float clamped = std::fmin(std::fmax(v, 0.0f), 1.0f);
        return static_cast<uint8_t>(std::lround(clamped * 255.0f));
    };
    for (int i = -8; i <= 4096 + 8; ++i) {
        const float v = static_cast<float>(i) / 4096.0f;
        EXPECT_EQ(engine::Pixel::From({v, 0, 0, 0}).r, expected(v)) << v;
    }
    for (int b = 0; b < 255; ++b) {
        const float half = (static_cast<float>(b) + 0.5f) / 255.0f;
        for (float v : {std::nextafter(half, 0.0f), half, std::nextafter(half, 1.0f)})
            EXPECT_EQ(engine::Pixel::From({0, v, 0, 0}).g, expected(v)) << v;
    }
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_EQ(engine::Pixel::From({nan, -inf, inf, 0.49999997f / 255.0f}), (engine::Pixel{0, 0, 255, 0}));
}
