/*
 * Draws images off-screen and probes single pixels of the result to check fills, slicing, tinting
 * and aspect. Each test sets up one box on a shared canvas, runs a frame and reads the picture
 * back. A changed field shows only after another frame, so every change is followed by one before
 * the next picture is taken.
 */
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

#include "engine/render/ArtBook.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UiBuilder.h"
#include "tests/engine/render/RenderFixture.h"

using engine::Image;
using engine::Rgba;
using engine::UiAnchor;
using testutil::PixelIs;

namespace {
const Rgba black{0, 0, 0, 1}, red{1, 0, 0, 1}, white{1, 1, 1, 1};
}

class ImageTest : public testutil::RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        UseScreen(1280, 720);
        canvas = &engine::UiBuilder::CreateCanvas(scene(), "Canvas").Object();
    }
    // At 1280x720 one canvas unit is one screen pixel, so the positions and sizes given here can
    // be probed directly.
    Image& Box(engine::Vec2 at, engine::Vec2 size, engine::SpriteRef sprite = nullptr, Rgba colour = red) {
        return engine::UiBuilder::CreateImage(*canvas, "Box", UiAnchor::BottomLeft, at, size, sprite, colour);
    }
    engine::SceneObject* canvas = nullptr;
};

TEST_F(ImageTest, AHorizontalFillShowsThePartFromItsOrigin) {
    Image& img = Box({100, 100}, {200, 100});
    img.type = Image::Type::Filled;
    // Half of 200 is 100, so x 100 to 200 is filled and 210 is already empty. With origin 1 the
    // filled half is 200 to 300.
    img.fillAmount = 0.5f;
    Frames(1);
    auto b = Picture();
    EXPECT_TRUE(PixelIs(At(b, 110, 150), red));
    EXPECT_TRUE(PixelIs(At(b, 190, 150), red));
    EXPECT_TRUE(PixelIs(At(b, 210, 150), black));
    img.fillOrigin = 1;
    Frames(1);
    b = Picture();
    EXPECT_TRUE(PixelIs(At(b, 110, 150), black));
    EXPECT_TRUE(PixelIs(At(b, 290, 150), red));
}

TEST_F(ImageTest, ARadialFillSweepsFromItsOriginClockwise) {
    Image& img = Box({100, 100}, {200, 200});
    img.type = Image::Type::Filled;
    img.fillMethod = Image::FillMethod::Radial360;
    img.fillOrigin = 2;  // from the top
    struct Case {
        float amount;
        bool topRight, bottomRight, bottomLeft, topLeft;
    };
    // An amount of 0.6 sweeps 216 degrees from the top: the whole right side and 36 degrees of the
    // lower left quarter.
    for (Case c : {Case{0, false, false, false, false}, Case{0.25f, true, false, false, false},
                   Case{0.6f, true, true, true, false}, Case{1, true, true, true, true}}) {
        img.fillAmount = c.amount;
        Frames(1);
        auto b = Picture();
        auto shows = [&](int x, int y) { return PixelIs(At(b, x, y), red); };
        EXPECT_EQ(shows(250, 250), c.topRight) << c.amount;
        EXPECT_EQ(shows(250, 150), c.bottomRight) << c.amount;
        // Lower than the other probes on purpose. Seen from the centre (200, 200) it lies at about
        // 215.5 degrees, just inside the 216 of the 0.6 case; (150, 150) would lie at 225 and stay
        // empty.
        EXPECT_EQ(shows(150, 130), c.bottomLeft) << c.amount;
        EXPECT_EQ(shows(150, 250), c.topLeft) << c.amount;
    }
    // Turning the other way, the first quarter from the top is the upper left one.
    img.fillClockwise = false;
    img.fillAmount = 0.25f;
    Frames(1);
    EXPECT_TRUE(PixelIs(At(Picture(), 150, 250), red));
}

TEST_F(ImageTest, ASlicedImageKeepsItsBorderAtPixelSizeWhateverItsSize) {
    // A 30-pixel sprite: a 10-pixel white frame around a red middle.
    engine::SpriteOptions o;
    o.border = {10, 10, 10, 10};
    const auto& framed = engine::ArtBook::Add(
        "test/framed", 30, 30,
        [](engine::Painter& p) {
            p.Clear(white);
            p.Rect({10, 10}, {20, 20}, engine::Brush::Fill(red));
        },
        o);
    Box({100, 100}, {300, 120}, framed, white);
    Frames(1);
    auto b = Picture();
    EXPECT_TRUE(PixelIs(At(b, 105, 160), white));  // the frame stays 10 pixels wide
    // Plain stretching from 30 to 300 would make the side frame 100 pixels wide and this pixel
    // white. Red proves that only the middle was stretched.
    EXPECT_TRUE(PixelIs(At(b, 115, 160), red));
    EXPECT_TRUE(PixelIs(At(b, 395, 160), white));
    EXPECT_TRUE(PixelIs(At(b, 385, 160), red));
    EXPECT_TRUE(PixelIs(At(b, 250, 215), white));
}

TEST_F(ImageTest, ColourTintAndGroupAlphaMultiply) {
    Image& img = Box({100, 100}, {100, 100}, nullptr, {1, 1, 1, 1});
    img.tint = {1, 0.5f, 0, 1};
    auto& group = canvas->AddComponent<engine::CanvasGroup>();
    group.alpha = 0.5f;
    Frames(1);
    // White times the tint (1, 0.5, 0) at half alpha over black gives (0.5, 0.25, 0).
    EXPECT_TRUE(PixelIs(At(Picture(), 150, 150), {0.5f, 0.25f, 0, 1}));
    group.alpha = 0;
    Frames(1);
    EXPECT_TRUE(PixelIs(At(Picture(), 150, 150), black));
}

TEST_F(ImageTest, PreserveAspectFitsThePictureInsideItsRectangle) {
    const auto& wide = SolidSprite("test/square", 20, red);
    // The sprite is square, so in 300x100 it is drawn as 100x100 in the middle, from x 200 to 300.
    // The probe at 130 is inside the rectangle but beside the picture.
    Image& img = Box({100, 100}, {300, 100}, wide);
    img.preserveAspect = true;
    Frames(1);
    auto b = Picture();
    EXPECT_TRUE(PixelIs(At(b, 250, 150), red));
    EXPECT_TRUE(PixelIs(At(b, 130, 150), black));
}
