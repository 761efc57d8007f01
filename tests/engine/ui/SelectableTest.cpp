/*
 * Checks the state a button reports and the look it gives its target graphic. Pointer input and
 * the interactable flags decide the state; drawing then writes a tint or a replacement sprite to
 * the graphic. A flag set directly therefore needs a frame before the graphic shows it.
 */
#include "engine/ui/Selectable.h"

#include <gtest/gtest.h>

#include "engine/render/ArtBook.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/sdl/SdlRenderDevice.h"
#include "tests/engine/ui/UiFixture.h"

using engine::Selectable;
using engine::UiAnchor;

// Looks are worked out when the UI is drawn, so these frames draw off-screen.
class SelectableTest : public testutil::UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        engine.AddSystem<engine::RenderSystem>(engine::SdlRenderDevice::CreateOffscreen(1280, 720), nullptr);
    }
};

TEST_F(SelectableTest, TheTargetGraphicShowsNormalHoverPressedAndDisabled) {
    auto& canvas = MakeCanvas();
    auto& b = MakeButton(canvas.Object(), "B", UiAnchor::BottomLeft, {0, 0}, {100, 100});
    // Held as the base graphic, since the tint and colour read here belong to every kind of
    // target.
    auto* g = b.targetGraphic.Get();
    ASSERT_NE(g, nullptr);
    Frames(1);
    EXPECT_EQ(b.CurrentState(), Selectable::State::Normal);
    EXPECT_EQ(g->tint, b.normalColor);
    Move(50, 50);
    EXPECT_EQ(b.CurrentState(), Selectable::State::Highlighted);
    Press(50, 50);
    EXPECT_EQ(b.CurrentState(), Selectable::State::Pressed);
    EXPECT_EQ(g->tint, b.pressedColor);
    Move(500, 500);  // still held, but off the button
    // The look follows both the hold and the hover: a held button shows as pressed only while the
    // pointer is on it.
    EXPECT_EQ(b.CurrentState(), Selectable::State::Normal);
    Release(500, 500);
    b.interactable = false;
    Frames(1);
    EXPECT_EQ(g->tint, b.disabledColor);
    EXPECT_EQ(g->color, (engine::Rgba{1, 1, 1, 1}));  // the designer's colour is left alone
}

TEST_F(SelectableTest, PressedAndDisabledPicturesReplaceTheImagesSprite) {
    auto& canvas = MakeCanvas();
    auto& b = MakeButton(canvas.Object(), "B", UiAnchor::BottomLeft, {0, 0}, {100, 100});
    // No paint function is given, as the test compares only which sprite is used, never its
    // pixels.
    const auto& down = engine::ArtBook::Add("test/down", 4, 4, nullptr);
    const auto& off = engine::ArtBook::Add("test/off", 4, 4, nullptr);
    b.pressedSprite = down;
    b.disabledSprite = off;
    auto* img = dynamic_cast<engine::Image*>(b.targetGraphic.Get());
    ASSERT_NE(img, nullptr);
    Press(50, 50);
    EXPECT_EQ(img->overrideSprite.Get(), &down);
    Release(50, 50);
    // The pointer still rests on the button, but neither the pressed nor the disabled picture
    // applies, so the override is cleared and the image's own sprite returns.
    EXPECT_FALSE(img->overrideSprite);
    auto& group = canvas.Object().AddComponent<engine::CanvasGroup>();
    group.interactable = false;  // disabled through a group counts too
    Frames(1);
    EXPECT_EQ(img->overrideSprite.Get(), &off);
    // The button's own flag was never changed; the answer includes the group above it.
    EXPECT_FALSE(b.IsInteractable());
}
