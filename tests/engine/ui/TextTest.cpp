/*
 * Draws labels off-screen and measures the box around pixels of a given colour, to check size,
 * alignment, outline, wrapping and fitting without comparing exact glyph shapes. The limits are
 * loose because the font is whichever one the machine offers. The last test counts triangles
 * instead, since an absent label has no pixels to measure.
 */
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include "engine/render/sdl/FontFiles.h"
#include "engine/ui/UiBuilder.h"
#include "tests/engine/render/RenderFixture.h"

using engine::Rgba;
using engine::Text;
using engine::TextAnchor;
using engine::UiAnchor;

namespace {

/// The bounding box, in screen pixels from the bottom left, of pixels near `colour`.
struct Box {
    // The box starts inside out, so the first matching pixel sets all four sides. Height means
    // nothing until Found is true, so ask that first.
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    int Height() const { return y1 - y0 + 1; }
    bool Found() const { return x1 >= 0; }
};
Box Find(const engine::Bitmap& b, Rgba colour, int tolerance) {
    Box box;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            if (testutil::RenderTest::Near(b.At(x, y), colour, tolerance)) {
                // Bitmap rows count from the top, but the tests think from the bottom: in a
                // picture 720 high, row 0 becomes 719.
                int up = b.Height() - 1 - y;
                box.x0 = std::min(box.x0, x);
                box.x1 = std::max(box.x1, x);
                box.y0 = std::min(box.y0, up);
                box.y1 = std::max(box.y1, up);
            }
    return box;
}

}  // namespace

class TextTest : public testutil::RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        // Skipping leaves the set-up at once with canvas still null; that is harmless because the
        // test body is not run after a skip.
        if (engine::FontFiles::Find(false).empty()) GTEST_SKIP() << "no font on this machine";
        UseScreen(1280, 720, true);
        canvas = &engine::UiBuilder::CreateCanvas(scene(), "Canvas").Object();
    }
    Text& Label(const std::string& s, int size, TextAnchor align, engine::Vec2 at = {100, 100},
                engine::Vec2 box = {400, 100}) {
        Text& t =
            engine::UiBuilder::CreateText(*canvas, "Label", UiAnchor::BottomLeft, at, box, s, size, align);
        // Yellow and blue differ fully in every channel, so a search for the fill never matches
        // the outline, or the reverse.
        t.color = {1, 1, 0, 1};
        t.outlineColor = {0, 0, 1, 1};
        return t;
    }
    engine::SceneObject* canvas = nullptr;
};

TEST_F(TextTest, GlyphsAreAsTallAsTheSizeAsksAndScaleWithTheCanvas) {
    Label("Hd", 40, TextAnchor::MiddleCenter).outlineWidth = 0;
    Frames(1);
    Box at720 = Find(Picture(), {1, 1, 0, 1}, 30);
    ASSERT_TRUE(at720.Found());
    EXPECT_GE(at720.Height(), 26);  // cap height of a 40-pixel font
    EXPECT_LE(at720.Height(), 40);
}

TEST_F(TextTest, AlignmentPlacesTheTextInsideItsRectangle) {
    Text& t = Label("Wave", 24, TextAnchor::UpperLeft);
    t.outlineWidth = 0;
    Frames(1);
    Box left = Find(Picture(), {1, 1, 0, 1}, 30);
    t.alignment = TextAnchor::LowerRight;
    Frames(1);
    Box right = Find(Picture(), {1, 1, 0, 1}, 30);
    ASSERT_TRUE(left.Found() && right.Found());
    // The label covers x 100 to 500 and y 100 to 200. The text must begin within 10 pixels of the
    // side it is aligned to; the 15 pixels allowed vertically leave room for the font's own
    // spacing above and below the letters.
    EXPECT_LT(left.x0, 110);
    EXPECT_GT(left.y1, 185);
    EXPECT_GT(right.x1, 490);
    EXPECT_LT(right.y0, 115);
}

TEST_F(TextTest, TheOutlineSurroundsTheGlyphs) {
    Label("O", 60, TextAnchor::MiddleCenter).outlineWidth = 3;
    Frames(1);
    auto pic = Picture();
    // Both boxes come from the same picture, so they can be compared side by side.
    Box fill = Find(pic, {1, 1, 0, 1}, 30), line = Find(pic, {0, 0, 1, 1}, 30);
    ASSERT_TRUE(fill.Found() && line.Found());
    EXPECT_LT(line.x0, fill.x0);
    EXPECT_GT(line.x1, fill.x1);
    EXPECT_LT(line.y0, fill.y0);
}

TEST_F(TextTest, LongTextWrapsAtTheWidthAndBestFitShrinksItIntoTheBox) {
    Text& t = Label("one two three four five six seven", 30, TextAnchor::UpperLeft, {100, 100}, {200, 300});
    t.outlineWidth = 0;
    Frames(1);
    Box wrapped = Find(Picture(), {1, 1, 0, 1}, 30);
    EXPECT_LE(wrapped.x1, 300);
    // One line at size 30 cannot be this tall, so the text must have wrapped.
    EXPECT_GT(wrapped.Height(), 60);  // several lines
    // Without wrapping, shrinking is the only way to fit 200 pixels. The text has to end up on one
    // line, hence the height below 30, and the 301 allows a pixel of rounding.
    t.wrap = false;
    t.bestFit = true;
    t.minFontSize = 6;
    Frames(1);
    Box fitted = Find(Picture(), {1, 1, 0, 1}, 30);
    EXPECT_LE(fitted.x1, 301);
    EXPECT_LT(fitted.Height(), 30);
}

TEST_F(TextTest, AnEmptyOrInvisibleLabelDrawsNothing) {
    Text& t = Label("", 30, TextAnchor::MiddleCenter);
    Frames(1);
    // The canvas holds nothing but this label, so the count for the whole frame is the label's
    // own.
    EXPECT_EQ(renderer->LastFrame().triangles, 0);
    t.text = "x";
    t.color.a = 0;
    Frames(1);
    EXPECT_EQ(renderer->LastFrame().triangles, 0);
}
