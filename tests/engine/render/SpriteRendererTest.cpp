#include "engine/render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include "tests/engine/render/RenderFixture.h"

using engine::Rgba;
using engine::SpriteRenderer;
using testutil::PixelIs;

namespace {
const Rgba sky{0.2f, 0.4f, 0.8f, 1}, red{1, 0, 0, 1}, green{0, 1, 0, 1};
}

class SpriteRendererTest : public testutil::RenderTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        UseScreen(200, 100);
        AddCamera(0.5f, sky);  // 100 pixels per unit: a 100-pixel sprite is one unit
    }
    SpriteRenderer& Add(const engine::Sprite& s, engine::Vec3 at, int order = 0,
                        const char* layer = "Default") {
        auto& o = scene().CreateObject(s.name);
        o.GetTransform().SetPosition(at);
        auto& r = o.AddComponent<SpriteRenderer>();
        r.sprite = s;
        r.sortingOrder = order;
        r.sortingLayerName = layer;
        return r;
    }
};

TEST_F(SpriteRendererTest, DrawsTheSpriteAroundItsPivotAtTheWorldSize) {
    Add(SolidSprite("test/red40", 40, red), {0, 0, 0});
    Frames(1);
    auto b = Picture();
    EXPECT_TRUE(PixelIs(At(b, 100, 50), red));
    EXPECT_TRUE(PixelIs(At(b, 81, 50), red));  // 20 pixels each way
    EXPECT_TRUE(PixelIs(At(b, 78, 50), sky));
    EXPECT_TRUE(PixelIs(At(b, 100, 72), sky));
}

TEST_F(SpriteRendererTest, LayersThenOrdersDecideWhatIsInFront) {
    const auto& r = SolidSprite("test/red50", 50, red);
    const auto& g = SolidSprite("test/green50", 50, green);
    Add(r, {-0.5f, 0, 0}, 5, "Foreground");
    Add(g, {-0.5f, 0, 0}, 100, "Default");  // a high order does not lift it out of its layer
    Add(g, {0.5f, 0, 0}, 2);
    Add(r, {0.5f, 0, 0}, 1);
    Frames(1);
    auto b = Picture();
    EXPECT_TRUE(PixelIs(At(b, 50, 50), red));
    EXPECT_TRUE(PixelIs(At(b, 150, 50), green));
}

TEST_F(SpriteRendererTest, ColourAndMaterialColourMultiply) {
    auto& s = Add(SolidSprite("test/white30", 30, {1, 1, 1, 1}), {0, 0, 0});
    s.color = {1, 0.5f, 1, 1};
    s.GetMaterial().color = {0.5f, 1, 1, 1};
    Frames(1);
    EXPECT_TRUE(PixelIs(At(Picture(), 100, 50), {0.5f, 0.5f, 1, 1}));
}

TEST_F(SpriteRendererTest, FlipMirrorsAboutThePivotAndARotationAboutYDoesTheSame) {
    // Left half red, right half green.
    const auto& half = engine::ArtBook::Add("test/halves", 60, 20, [](engine::Painter& p) {
        p.Rect({0, 0}, {30, 20}, engine::Brush::Fill(red));
        p.Rect({30, 0}, {60, 20}, engine::Brush::Fill(green));
    });
    auto& a = Add(half, {-0.5f, 0, 0});
    auto& b = Add(half, {0.5f, 0, 0});
    a.flipX = true;
    b.GetTransform().SetLocalEulerAngles({0, 180, 0});
    Frames(1);
    auto pic = Picture();
    EXPECT_TRUE(PixelIs(At(pic, 50 - 15, 50), green));
    EXPECT_TRUE(PixelIs(At(pic, 50 + 15, 50), red));
    EXPECT_TRUE(PixelIs(At(pic, 150 - 15, 50), green));
    EXPECT_TRUE(PixelIs(At(pic, 150 + 15, 50), red));
}

TEST_F(SpriteRendererTest, ATextureOffsetWrapsThePictureAround) {
    const auto& half = engine::ArtBook::Add("test/halves-wrap", 100, 20, [](engine::Painter& p) {
        p.Rect({0, 0}, {50, 20}, engine::Brush::Fill(red));
        p.Rect({50, 0}, {100, 20}, engine::Brush::Fill(green));
    });
    auto& s = Add(half, {0, 0, 0});
    s.GetMaterial().mainTextureOffset = {0.5f, 0};  // green comes first, red wraps in after it
    Frames(1);
    auto pic = Picture();
    EXPECT_TRUE(PixelIs(At(pic, 60, 50), green));
    EXPECT_TRUE(PixelIs(At(pic, 140, 50), red));
    s.GetMaterial().mainTextureOffset = {-0.25f, 0};  // negative offsets wrap too
    Frames(1);
    pic = Picture();
    EXPECT_TRUE(PixelIs(At(pic, 55, 50), green));
    EXPECT_TRUE(PixelIs(At(pic, 100, 50), red));
    EXPECT_TRUE(PixelIs(At(pic, 145, 50), green));
    s.GetMaterial().mainTextureScale = {2, 1};  // tiling: the picture twice across the same quad
    s.GetMaterial().mainTextureOffset = {0, 0};
    Frames(1);
    pic = Picture();
    EXPECT_TRUE(PixelIs(At(pic, 60, 50), red));
    EXPECT_TRUE(PixelIs(At(pic, 85, 50), green));
    EXPECT_TRUE(PixelIs(At(pic, 110, 50), red));
}

TEST_F(SpriteRendererTest, InactiveDisabledOffScreenAndTemplateRenderersDrawNothing) {
    const auto& s = SolidSprite("test/red10", 10, red);
    Add(s, {0, 0, 0}).Object().SetActive(false);
    Add(s, {0, 0, 0}).SetEnabled(false);
    Add(s, {50, 0, 0});  // far off screen
    engine.TemplateScene().CreateObject("template").AddComponent<SpriteRenderer>().sprite = s;
    Frames(1);
    EXPECT_TRUE(PixelIs(At(Picture(), 100, 50), sky));
    EXPECT_EQ(renderer->LastFrame().triangles, 0);
}

TEST_F(SpriteRendererTest, CopiesDrawWithTheirOwnMaterial) {
    auto& s = Add(SolidSprite("test/white20", 20, {1, 1, 1, 1}), {-0.5f, 0, 0});
    s.GetMaterial().color = red;
    SpriteRenderer& copy = engine::Instantiate(s, engine::Vec3{0.5f, 0, 0}, engine::Quat::Identity());
    EXPECT_NE(copy.material, s.material);
    EXPECT_EQ(copy.GetMaterial().color, red);
    copy.GetMaterial().color = green;
    Frames(1);
    auto pic = Picture();
    EXPECT_TRUE(PixelIs(At(pic, 50, 50), red));
    EXPECT_TRUE(PixelIs(At(pic, 150, 50), green));
}

/// A backdrop many screens big, as the battlefield's sky and hills are: only the part in view is drawn.
class BackdropTest : public SpriteRendererTest {
  protected:
    void SetUp() override {
        RenderTest::SetUp();
        UseScreen(400, 200);
        AddCamera(1, sky);  // 100 pixels per unit, the view 4 × 2 units
    }
};

TEST_F(BackdropTest, APartlyVisibleBackdropShowsItsOwnPixelsWhereverItIsClippedAndFlipped) {
    // Top half see-through green; bottom half solid, red on the left and blue on the right.
    const engine::Rgba blue{0, 0, 1, 1}, seeThrough{0, 1, 0, 0.5f};
    const auto& big = engine::ArtBook::Add("test/backdrop", 1000, 600, [&](engine::Painter& p) {
        p.Rect({0, 300}, {1000, 600}, engine::Brush::Fill(seeThrough));  // the painter's y is up
        p.Rect({0, 0}, {500, 300}, engine::Brush::Fill(red));
        p.Rect({500, 0}, {1000, 300}, engine::Brush::Fill(blue));
    });
    // The picture's middle at the world point (0.5, 0.2): screen pixel (250, 120 from the bottom).
    auto& s = Add(big, {0.5f, 0.2f, 0});
    const engine::Rgba blend{0.1f, 0.7f, 0.4f, 1};  // the green at half over the sky
    for (bool flip : {false, true}) {
        s.flipX = flip;
        Frames(1);
        auto pic = Picture();
        EXPECT_TRUE(PixelIs(At(pic, 240, 110), flip ? blue : red)) << flip;
        EXPECT_TRUE(PixelIs(At(pic, 260, 110), flip ? red : blue)) << flip;
        EXPECT_TRUE(PixelIs(At(pic, 5, 2), flip ? blue : red)) << flip;
        EXPECT_TRUE(PixelIs(At(pic, 395, 2), flip ? red : blue)) << flip;
        for (int x : {5, 240, 260, 395}) EXPECT_TRUE(PixelIs(At(pic, x, 130), blend, 10)) << x << " " << flip;
        EXPECT_TRUE(PixelIs(At(pic, 200, 198), blend, 10)) << flip;
    }
    // Moved so that its left edge is in view, the sky shows beside it.
    s.flipX = false;
    s.GetTransform().SetPosition({4.5f, 0.2f, 0});  // left edge at world x -0.5: pixel 150
    Frames(1);
    auto pic = Picture();
    EXPECT_TRUE(PixelIs(At(pic, 145, 50), sky));
    EXPECT_TRUE(PixelIs(At(pic, 155, 50), red));
    EXPECT_TRUE(PixelIs(At(pic, 145, 150), sky));
    EXPECT_TRUE(PixelIs(At(pic, 155, 150), blend, 10));
}

TEST_F(BackdropTest, WhatAFullWidthOpaqueStripCoversBehindItIsLeftOutAndNothingElse) {
    // A grey backdrop over the whole view; in front, a strip half a unit high along the bottom,
    // solid blue below and see-through above. Narrower strips cover nothing.
    const engine::Rgba grey{0.5f, 0.5f, 0.5f, 1}, blue{0, 0, 1, 1}, seeThrough{0, 1, 0, 0.5f};
    const auto& back = SolidSprite("test/backdrop-grey", 500, grey);
    const auto& strip = engine::ArtBook::Add("test/strip", 600, 100, [&](engine::Painter& p) {
        p.Rect({0, 0}, {600, 50}, engine::Brush::Fill(blue));  // the painter's y is up
        p.Rect({0, 50}, {600, 100}, engine::Brush::Fill(seeThrough));
    });
    Add(back, {0, 0, 0}, 0);
    auto& s = Add(strip, {0, -0.5f, 0}, 1);  // rows 0..100 of the screen, the solid half 0..50
    Frames(1);
    EXPECT_NEAR(renderer->LastFrame().hiddenRows, 48, 0.01f)
        << "the solid half, but for two rows that smooth filtering mixes with the see-through ones";
    auto pic = Picture();
    for (int x : {2, 200, 397}) {
        EXPECT_TRUE(PixelIs(At(pic, x, 25), blue)) << x;
        EXPECT_TRUE(PixelIs(At(pic, x, 75), {0.25f, 0.75f, 0.25f, 1}, 10)) << x << ": the backdrop shows through";
        EXPECT_TRUE(PixelIs(At(pic, x, 150), grey)) << x;
    }
    // Moved right by a pixel's worth and more, the strip leaves the screen's left edge open.
    s.GetTransform().SetPosition({1.5f, -0.5f, 0});
    Frames(1);
    EXPECT_EQ(renderer->LastFrame().hiddenRows, 0);
    pic = Picture();
    EXPECT_TRUE(PixelIs(At(pic, 20, 25), grey)) << "beside the strip, the backdrop";
    // A translucent strip hides nothing either.
    s.GetTransform().SetPosition({0, -0.5f, 0});
    s.color.a = 0.9f;
    Frames(1);
    EXPECT_EQ(renderer->LastFrame().hiddenRows, 0);
}
