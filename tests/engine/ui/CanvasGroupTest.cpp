/*
 * Checks how nested groups combine when a leaf is resolved: alphas multiply and flags are and-ed
 * down the branch. The test changes one setting at a time and resolves the same leaf again after
 * each change.
 */
#include "engine/ui/CanvasGroup.h"

#include <gtest/gtest.h>

#include "engine/ui/UiLayout.h"
#include "tests/engine/ui/UiFixture.h"

class CanvasGroupTest : public testutil::UiTest {};

TEST_F(CanvasGroupTest, GroupsMultiplyTheirAlphaAndAndTheirFlagsDownTheBranch) {
    auto& canvas = MakeCanvas();
    auto& outer = engine::UiBuilder::CreateStretched(canvas.Object(), "Outer").Object();
    auto& inner = engine::UiBuilder::CreateStretched(outer, "Inner").Object();
    auto& leaf = engine::UiBuilder::CreateStretched(inner, "Leaf").Object();
    auto& a = outer.AddComponent<engine::CanvasGroup>();
    auto& b = inner.AddComponent<engine::CanvasGroup>();
    a.alpha = 0.5f;
    b.alpha = 0.5f;
    a.blocksRaycasts = false;
    engine::UiNode n = engine::UiLayout::Resolve(leaf);
    EXPECT_FLOAT_EQ(n.alpha, 0.25f);
    EXPECT_FALSE(n.blocksRaycasts);
    EXPECT_TRUE(n.interactable);
    // Inner now starts afresh: outer's 0.5 and its blocked flag drop out, leaving inner's own 0.5.
    b.ignoreParentGroups = true;
    n = engine::UiLayout::Resolve(leaf);
    EXPECT_FLOAT_EQ(n.alpha, 0.5f);
    EXPECT_TRUE(n.blocksRaycasts);
    b.SetEnabled(false);  // a disabled group has no say
    n = engine::UiLayout::Resolve(leaf);
    // This 0.5 is outer's, not inner's; the raycast flag turning false again tells the two apart.
    EXPECT_FLOAT_EQ(n.alpha, 0.5f);
    EXPECT_FALSE(n.blocksRaycasts);
}
