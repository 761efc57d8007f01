/*
 * Rasterises short words at small sizes and measures the blank columns inside each, so that
 * letters drifting apart show up as a number.
 */
#include "engine/render/sdl/TtfFontRasterizer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using engine::Bitmap;
using engine::TextStyle;
using engine::TtfFontRasterizer;

namespace {

/// The widest run of blank columns between a word's first and last inked ones.
int WidestGapInside(const Bitmap& word) {
    // Alpha below this counts as blank, so a column holding only faint edge pixels still adds to a
    // gap.
    constexpr int kInk = 48;
    std::vector<int> ink;
    for (int x = 0; x < word.Width(); ++x) {
        int most = 0;
        for (int y = 0; y < word.Height(); ++y) most = std::max<int>(most, word.At(x, y).a);
        ink.push_back(most);
    }
    auto inked = [&](int value) { return value >= kInk; };
    auto first = std::find_if(ink.begin(), ink.end(), inked);
    // base() gives the position just past the last inked column, which keeps the margins out of
    // the count. Without any ink, first is the end and last the beginning, so the loop does not
    // run and the result is 0.
    auto last = std::find_if(ink.rbegin(), ink.rend(), inked).base();
    int widest = 0, run = 0;
    for (auto it = first; it < last; ++it) {
        run = inked(*it) ? 0 : run + 1;
        widest = std::max(widest, run);
    }
    return widest;
}

}  // namespace

TEST(TtfFontRasterizerTest, SmallTextHasNoGapsInsideWords) {
    // The HUD's smallest labels on a portrait phone come out at 7 to 10 pixels.
    TtfFontRasterizer fonts;
    for (int size = 7; size <= 10; ++size)
        for (const char* word : {"Waves", "Menu", "Restart", "Level", "Victory", "Resume", "Paused"}) {
            SCOPED_TRACE(testing::Message() << word << " at " << size << " px");
            TextStyle style;
            style.pixelSize = size;
            Bitmap picture;
            // The skip returns from the whole test, so the remaining words and sizes are not
            // tried.
            if (!fonts.Rasterize(word, style, picture)) GTEST_SKIP() << "no font installed";
            ASSERT_FALSE(picture.Empty());
            EXPECT_LE(WidestGapInside(picture), 1) << "letters stay one blank column apart at most";
        }
}
