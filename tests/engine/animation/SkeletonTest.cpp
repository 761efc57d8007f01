#include "engine/animation/Skeleton.h"

#include <gtest/gtest.h>

using engine::Skeleton;

TEST(SkeletonTest, ProblemsNameUnknownParentsRepeatsAndTooManyBones) {
    Skeleton ok("ok");
    ok.AddBone("hips", "", {0, 0.5f}, 90, 0.3f, 0.08f, 0);
    ok.AddBone("head", "hips", {0.3f, 0}, 0, 0, 0, 0);
    EXPECT_TRUE(ok.Problems().empty());

    Skeleton bad("bad");
    bad.AddBone("hips", "", {}, 0, 0.3f, 0.08f, 0);
    bad.AddBone("arm", "shoulder", {}, 0, 0.3f, 0.08f, 0);  // a parent that never comes
    bad.AddBone("hips", "", {}, 0, 0.3f, 0.08f, 0);
    EXPECT_EQ(bad.Problems().size(), 2u);

    Skeleton big("big");
    for (int i = 0; i <= Skeleton::kMaxBones; ++i)
        big.AddBone("b" + std::to_string(i), "", {}, 0, 0.1f, 0.08f, 0);
    EXPECT_EQ(big.Problems().size(), 1u);
}
