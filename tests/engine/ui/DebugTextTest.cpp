/*
 * Checks that a line of debug text lasts for the frame it was asked for and no longer. The items
 * are reached through static calls, so they are shared state that has to be emptied between
 * frames.
 */
#include "engine/ui/DebugText.h"

#include <gtest/gtest.h>

#include "tests/engine/render/RenderFixture.h"

using testutil::PixelIs;

class DebugTextTest : public testutil::RenderTest {};

TEST_F(DebugTextTest, DebugTextIsDrawnOnTopForOneFrame) {
    UseScreen(200, 60, true);
    engine::DebugText::Draw(2, 2, "16.7 ms", 20, {1, 1, 0, 1});
    EXPECT_EQ(engine::DebugText::Items().size(), 1u);
    renderer->Render();
    auto b = Picture();
    int yellow = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 100; ++x) yellow += PixelIs(b.At(x, y), {1, 1, 0, 1}, 40) ? 1 : 0;
    EXPECT_GT(yellow, 20);
    Frames(1);  // nobody drew it again
    EXPECT_TRUE(engine::DebugText::Items().empty());
}

// This engine has no renderer added: if only drawing emptied the list, the 100 frames would leave
// 100 old items beside the new one.
TEST(DebugText, ItemsOfAnEarlierFrameAreForgottenEvenWhenNothingDraws) {
    engine::Engine e;
    for (int i = 0; i < 100; ++i) {
        engine::DebugText::Draw(0, 0, "frame", 12, {1, 1, 1, 1});
        e.Frame(1.0f / 60);
    }
    engine::DebugText::Draw(0, 0, "now", 12, {1, 1, 1, 1});
    ASSERT_EQ(engine::DebugText::Items().size(), 1u);
    EXPECT_EQ(engine::DebugText::Items()[0].text, "now");
}
