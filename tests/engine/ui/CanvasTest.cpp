/*
 * Checks how a canvas turns the screen size into a scale factor and a size in its own units, and
 * which canvases count as roots and in what order they draw. The sizes are read straight after
 * each screen change, without a frame in between.
 */
#include "engine/ui/Canvas.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/UiFixture.h"

class CanvasTest : public testutil::UiTest {};

TEST_F(CanvasTest, ScalesFromTheReferenceByTheSmallerRatioAndGrowsAlongTheLongSide) {
    struct Case {
        int w, h;
        float scale, canvasW, canvasH;
    };
    // For 720x1280 the ratios are 720/1280 = 0.5625 and 1280/720 = 1.78. The smaller wins, so the
    // canvas measures 720/0.5625 = 1280 by 1280/0.5625 = 2275.56.
    const Case cases[] = {
        {1280, 720, 1, 1280, 720},    {2560, 1440, 2, 1280, 720},        {720, 1280, 0.5625f, 1280, 2275.56f},
        {1024, 768, 0.8f, 1280, 960}, {2560, 1080, 1.5f, 1706.67f, 720}, {640, 360, 0.5f, 1280, 720},
    };
    engine::Canvas& c = MakeCanvas();
    for (const Case& k : cases) {
        Screen(k.w, k.h);
        EXPECT_NEAR(c.ScaleFactor(), k.scale, 1e-4) << k.w << "x" << k.h;
        EXPECT_NEAR(c.Size().x, k.canvasW, 0.01f) << k.w << "x" << k.h;
        EXPECT_NEAR(c.Size().y, k.canvasH, 0.01f) << k.w << "x" << k.h;
    }
}

TEST_F(CanvasTest, AZeroSizedScreenDoesNotDivideByZero) {
    engine::Canvas& c = MakeCanvas();
    Screen(0, 0);
    EXPECT_GT(c.ScaleFactor(), 0);
    // An empty reference gives no ratio to scale by, so the factor falls back to 1.
    c.referenceResolution = {0, 0};
    Screen(1280, 720);
    EXPECT_FLOAT_EQ(c.ScaleFactor(), 1);
}

TEST_F(CanvasTest, RootsDrawInSortingOrderAndNestedCanvasesBelongToTheirParent) {
    engine::Canvas& top = MakeCanvas("Top", 5);
    engine::Canvas& bottom = MakeCanvas("Bottom", -1);
    engine::Canvas& middle = MakeCanvas("Middle", 0);
    top.Object().CreateChild("Nested").AddComponent<engine::Canvas>();
    Frames(1);
    auto order = engine::Canvas::RootsInDrawOrder();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0], &bottom);
    EXPECT_EQ(order[1], &middle);
    EXPECT_EQ(order[2], &top);
    middle.Object().SetActive(false);
    EXPECT_EQ(engine::Canvas::RootsInDrawOrder().size(), 2u);
}
