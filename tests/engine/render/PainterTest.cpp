#include "engine/render/Painter.h"

#include <gtest/gtest.h>

using engine::Bitmap;
using engine::Brush;
using engine::Paint;
using engine::Painter;
using engine::Rgba;

namespace {
const Rgba red{1, 0, 0, 1}, blue{0, 0, 1, 1};

// Pixel (x, y) counted from the bottom left, as the painter draws.
engine::Pixel Px(const Bitmap& b, int x, int y) {
    return b.At(x, b.Height() - 1 - y);
}
}  // namespace

TEST(Painter, CircleIsSolidInsideClearOutsideAndSoftOnItsEdge) {
    Painter p(64, 64);
    p.Circle({32, 32}, 20, Brush::Fill(red));
    Bitmap b = p.ToBitmap();
    EXPECT_EQ(Px(b, 32, 32), (engine::Pixel{255, 0, 0, 255}));
    EXPECT_EQ(Px(b, 32, 60).a, 0);
    EXPECT_EQ(Px(b, 2, 2).a, 0);
    // A pixel whose centre lies on the edge is half covered: anti-aliasing, not a hard step.
    int edge = Px(b, 51, 32).a;  // centre at x = 51.5, 19.5 from the centre
    EXPECT_GT(edge, 60);
    EXPECT_LT(edge, 255);
}

TEST(Painter, OutlineLiesInsideTheShapeSoItKeepsItsSize) {
    Painter p(64, 64);
    p.RoundedRect({8, 8}, {56, 56}, 0, Brush::Fill(red).Outline(blue, 4));
    Bitmap b = p.ToBitmap();
    EXPECT_EQ(Px(b, 32, 32), (engine::Pixel{255, 0, 0, 255}));  // middle: fill
    EXPECT_EQ(Px(b, 9, 32), (engine::Pixel{0, 0, 255, 255}));   // just inside the edge: outline
    EXPECT_EQ(Px(b, 6, 32).a, 0);                               // outside: nothing
}

TEST(Painter, StrokeOnlyLeavesTheMiddleEmpty) {
    Painter p(64, 64);
    p.Circle({32, 32}, 24, Brush::Stroke(blue, 3));
    Bitmap b = p.ToBitmap();
    EXPECT_EQ(Px(b, 32, 32).a, 0);
    EXPECT_EQ(Px(b, 32, 54).a, 255);
}

TEST(Painter, ConcavePolygonLeavesItsNotchOpen) {
    // A "U": the notch between the arms is outside.
    Painter p(64, 64);
    p.Polygon({{4, 4}, {60, 4}, {60, 60}, {44, 60}, {44, 20}, {20, 20}, {20, 60}, {4, 60}}, Brush::Fill(red));
    Bitmap b = p.ToBitmap();
    EXPECT_EQ(Px(b, 32, 40).a, 0);
    EXPECT_EQ(Px(b, 10, 40).a, 255);
    EXPECT_EQ(Px(b, 32, 10).a, 255);
}

TEST(Painter, LinearGradientRunsFromItsStartToItsEnd) {
    Painter p(16, 100);
    p.Rect({0, 0}, {16, 100}, Brush::Fill(Paint::Linear({0, 100}, red, {0, 0}, blue)));
    Bitmap b = p.ToBitmap();
    engine::Pixel top = Px(b, 8, 99), bottom = Px(b, 8, 0), mid = Px(b, 8, 50);
    EXPECT_GT(top.r, 250);
    EXPECT_GT(bottom.b, 250);
    EXPECT_NEAR(mid.r, 127, 4);
    EXPECT_NEAR(mid.b, 127, 4);
}

TEST(Painter, LaterShapesPaintOverEarlierOnesAndTranslucencyBlends) {
    Painter p(32, 32);
    p.Clear(blue);
    p.Rect({0, 0}, {32, 32}, Brush::Fill(red.WithAlpha(0.5f)));
    Bitmap b = p.ToBitmap();
    engine::Pixel c = Px(b, 16, 16);
    EXPECT_NEAR(c.r, 128, 2);
    EXPECT_NEAR(c.b, 128, 2);
    EXPECT_EQ(c.a, 255);
}

TEST(Painter, TransparentPixelsTakeTheirNeighboursColour) {
    // Filtering at an edge must not pull in black from the empty pixels around a shape.
    Painter p(16, 16);
    p.Rect({4, 4}, {12, 12}, Brush::Fill(red));
    Bitmap b = p.ToBitmap();
    engine::Pixel outside = Px(b, 3, 8);
    EXPECT_EQ(outside.a, 0);
    EXPECT_EQ(outside.r, 255);
}

TEST(Painter, StarPointsAlternateBetweenTheTwoRadii) {
    auto pts = Painter::StarPoints({0, 0}, 10, 4, 5);
    ASSERT_EQ(pts.size(), 10u);
    EXPECT_NEAR(pts[0].x, 0, 1e-4);
    EXPECT_NEAR(pts[0].y, 10, 1e-4);
    EXPECT_NEAR(pts[1].Length(), 4, 1e-4);
}
