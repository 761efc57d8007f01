/*
 * Draws small scenes off-screen through the render system and checks either the figures it keeps
 * for the last frame or pixels read back from the device. Each test calls UseScreen first, since
 * that creates the renderer the later steps use, then sets up its objects and runs a frame before
 * it looks at the result.
 */
#include "engine/render/RenderSystem.h"

#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuilder.h"
#include "tests/engine/render/RenderFixture.h"

using engine::Rgba;
using testutil::PixelIs;

class RenderSystemTest : public testutil::RenderTest {};

TEST_F(RenderSystemTest, ManySpritesOfTheAtlasGoOutInOneDeviceCall) {
    UseScreen(320, 180);
    AddCamera(5, {0, 0, 0, 1});
    const auto& s = SolidSprite("test/batch", 8, {1, 1, 1, 1});
    // The last sprite, i = 499, lands at about (6.97, 3.98), inside a view reaching 8.9 units
    // sideways and 5 up and down, so all 500 count.
    for (int i = 0; i < 500; ++i) {
        auto& o = scene().CreateObject("s");
        o.GetTransform().SetPosition({-8 + 0.03f * i, -4 + 0.016f * i, 0});
        auto& r = o.AddComponent<engine::SpriteRenderer>();
        r.sprite = s;
        r.sortingOrder = i % 7;  // sorting reorders them but the texture stays the same
    }
    Frames(1);
    EXPECT_EQ(renderer->LastFrame().renderers, 500);
    EXPECT_EQ(renderer->LastFrame().drawCalls, 1);
    EXPECT_EQ(renderer->LastFrame().triangles, 1000);
}

TEST_F(RenderSystemTest, TheBackgroundIsTheMainCamerasAndWithoutACameraOnlyTheUiDraws) {
    UseScreen(64, 64);
    Frames(1);
    EXPECT_TRUE(PixelIs(At(Picture(), 5, 5), {0, 0, 0, 1}));
    auto& canvas = engine::UiBuilder::CreateCanvas(scene(), "UI");
    engine::UiBuilder::CreateImage(canvas.Object(), "Box", engine::UiAnchor::BottomLeft, {0, 0}, {1280, 10},
                                   nullptr, {1, 0, 0, 1});
    Frames(1);
    EXPECT_TRUE(PixelIs(At(Picture(), 5, 0), {1, 0, 0, 1}));
    AddCamera(1, {0, 1, 0, 1});
    Frames(1);
    EXPECT_TRUE(PixelIs(At(Picture(), 5, 40), {0, 1, 0, 1}));
}

TEST_F(RenderSystemTest, RecipesAddedLaterAreBakedBeforeTheyAreDrawn) {
    UseScreen(100, 100);
    AddCamera(0.5f, {0, 0, 0, 1});
    // This frame runs before the sprite exists, so the next one has to pick up a recipe added
    // after drawing began.
    Frames(1);
    const auto& late = SolidSprite("test/added-late", 20, {0, 0, 1, 1});
    scene().CreateObject("late").AddComponent<engine::SpriteRenderer>().sprite = late;
    Frames(1);
    EXPECT_TRUE(PixelIs(At(Picture(), 50, 50), {0, 0, 1, 1}));
}

TEST_F(RenderSystemTest, TheScreenSizeFollowsTheDevice) {
    UseScreen(333, 111);
    // Only the width is spoilt, so the frame has to bring back 333 from the device.
    engine::Screen::width = 5;
    Frames(1);
    EXPECT_EQ(engine::Screen::width, 333);
    EXPECT_EQ(engine::Screen::height, 111);
}
