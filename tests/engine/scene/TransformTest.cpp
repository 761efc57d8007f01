#include <gtest/gtest.h>

#include <algorithm>

#include "engine/EngineFixture.h"

using namespace engine;
using testutil::EngineTest;

namespace {

bool Noted(SceneObject& o) {
    const auto& pending = TransformChanges::Pending();
    return std::find(pending.begin(), pending.end(), &o) != pending.end();
}

}  // namespace

// A change to a transform whose subtree is already waiting for its world pose skips that subtree;
// the world poses must come out the same as if every change had walked it.
TEST_F(EngineTest, WorldPosesFollowRepeatedChangesAboveSubtreesStillWaitingForThem) {
    auto& unit = scene().CreateObject("unit");
    auto& arm = unit.CreateChild("arm");
    auto& hand = arm.CreateChild("hand");
    arm.GetTransform().SetLocalPosition({1, 0, 0});
    hand.GetTransform().SetLocalPosition({0, 1, 0});
    unit.GetTransform().SetPosition({10, 0, 0});
    unit.GetTransform().SetPosition({20, 0, 0});
    EXPECT_EQ(arm.GetTransform().Position(), Vec3(21, 0, 0)) << "the arm is worked out, the hand still waits";
    unit.GetTransform().SetLocalScale({2, 2, 1});
    arm.GetTransform().SetLocalEulerAngles({0, 0, 90});
    unit.GetTransform().SetPosition({30, 0, 0});
    Vec3 p = hand.GetTransform().Position();
    EXPECT_NEAR(p.x, 30 + 2 - 2, 1e-4f);
    EXPECT_NEAR(p.y, 0, 1e-4f);
    hand.GetTransform().SetLocalPosition({0, 2, 0});
    unit.GetTransform().SetPosition({0, 0, 0});
    p = hand.GetTransform().Position();
    EXPECT_NEAR(p.x, 2 - 4, 1e-4f);
    EXPECT_NEAR(p.y, 0, 1e-4f);
}

// A cache keyed on the version noted along with the world pose (a collider's bounds) must see any
// change after that, however many follow before the next look.
TEST_F(EngineTest, AVersionNotedWithThePoseChangesWithTheFirstChangeAboveIt) {
    auto& unit = scene().CreateObject("unit");
    Transform& box = unit.CreateChild("look").CreateChild("box").GetTransform();
    for (int move = 1; move <= 3; ++move) {
        (void)box.Position();
        const unsigned seen = box.version;
        unit.GetTransform().SetPosition({static_cast<float>(move), 0, 0});
        unit.GetTransform().SetPosition({static_cast<float>(10 * move), 0, 0});
        EXPECT_NE(box.version, seen) << "move " << move;
    }
}

// Physics compares versions and drains the list of moved objects; a tracked transform must hear of
// every move above it even when nothing read its pose since the last one.
TEST_F(EngineTest, ATrackedTransformHearsOfEveryMoveAboveItsUnreadSubtree) {
    auto& unit = scene().CreateObject("unit");
    auto& look = unit.CreateChild("look");  // untracked, between the unit and the tracked box
    auto& box = look.CreateChild("box");
    Transform& tracked = box.GetTransform();
    tracked.tracked = true;
    (void)tracked.Position();  // the system's first look at it
    for (int move = 1; move <= 3; ++move) {
        TransformChanges::Drain([](SceneObject&) {});  // followed without reading the pose
        const unsigned seen = tracked.version;
        unit.GetTransform().SetPosition({static_cast<float>(move), 0, 0});
        EXPECT_NE(tracked.version, seen) << "move " << move;
        EXPECT_TRUE(Noted(box)) << "move " << move;
    }
    EXPECT_EQ(tracked.Position(), Vec3(3, 0, 0));
    TransformChanges::Drain([](SceneObject&) {});
}

// A unit's own pose is read every frame while its parts wait unread: its moves skip the parts, until
// one of them is tracked.
TEST_F(EngineTest, ATransformTrackedUnderAReadParentWithUnreadPartsHearsItsNextMove) {
    auto& unit = scene().CreateObject("unit");
    auto& look = unit.CreateChild("look");
    auto& box = look.CreateChild("box");
    for (int move = 1; move <= 2; ++move) {
        unit.GetTransform().SetPosition({static_cast<float>(move), 0, 0});
        (void)unit.GetTransform().Position();
    }
    box.GetTransform().Track();  // its system has not looked at it yet
    TransformChanges::Drain([](SceneObject&) {});
    unit.GetTransform().SetPosition({5, 0, 0});
    EXPECT_TRUE(Noted(box));
    EXPECT_EQ(box.GetTransform().Position(), Vec3(5, 0, 0));
    TransformChanges::Drain([](SceneObject&) {});
}

TEST_F(EngineTest, ATrackedTransformMovedUnderAnUnreadSubtreeHearsOfMovesAboveIt) {
    auto& unit = scene().CreateObject("unit");
    auto& look = unit.CreateChild("look");
    unit.GetTransform().SetPosition({1, 0, 0});
    unit.GetTransform().SetPosition({2, 0, 0});  // the look waits for its pose, nothing tracked in it
    auto& box = scene().CreateObject("box");
    Transform& tracked = box.GetTransform();
    tracked.tracked = true;
    (void)tracked.Position();
    tracked.SetParent(&look.GetTransform(), false);  // reads nothing above it
    TransformChanges::Drain([](SceneObject&) {});
    const unsigned seen = tracked.version;
    unit.GetTransform().SetPosition({3, 0, 0});
    EXPECT_NE(tracked.version, seen);
    EXPECT_TRUE(Noted(box));
    EXPECT_EQ(tracked.Position(), Vec3(3, 0, 0));
    TransformChanges::Drain([](SceneObject&) {});
}
