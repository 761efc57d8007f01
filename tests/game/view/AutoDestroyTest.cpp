/*
 * Checks a component that removes its object a set time after it is enabled, by destroying it or
 * by just deactivating it. Make builds such an object and returns a Ref, which turns false once
 * the object is destroyed, so the tests can tell the two endings apart. Each enabling starts the
 * time afresh, and it runs on scaled time in frames of 1/60 s.
 */
#include "game/view/AutoDestroy.h"

#include <gtest/gtest.h>

#include "tests/engine/EngineFixture.h"

using game::AutoDestroy;

class AutoDestroyTest : public testutil::EngineTest {
  protected:
    engine::Ref<engine::SceneObject> Make(float after, bool onlyDeactivate, bool pooled = false) {
        // Built inactive so the lifetime can be set before the first enabling, as callers do.
        auto& o = scene().CreateObject("Effect");
        o.SetActive(false);
        o.isPooled = pooled;
        auto& a = o.AddComponent<AutoDestroy>();
        a.Init(after);
        a.onlyDisactive = onlyDeactivate;
        o.SetActive(true);
        return &o;
    }
};

TEST_F(AutoDestroyTest, DestroysOneFrameAndTheLifetimeAfterEnabling) {
    auto o = Make(0.5f, false);
    Frames(30);  // the first frame, then just under half a second
    EXPECT_TRUE(o);
    // 32 frames are past the one frame plus 0.5 s, which end at frame 31.
    Frames(2);
    EXPECT_FALSE(o);
}

TEST_F(AutoDestroyTest, OnlyDeactivatesWhenAskedOrWhenTheObjectIsPooled) {
    for (bool pooled : {false, true}) {
        // Each round gives one reason alone: first the flag on an ordinary object, then a pooled
        // object without the flag.
        auto o = Make(0.25f, !pooled, pooled);
        Frames(30);
        ASSERT_TRUE(o) << pooled;
        EXPECT_FALSE(o->ActiveSelf()) << pooled;
    }
}

TEST_F(AutoDestroyTest, ReArmsEachTimeAPoolEnablesItAgain) {
    auto o = Make(0.25f, true);
    Frames(30);
    ASSERT_FALSE(o->ActiveSelf());
    o->GetComponent<AutoDestroy>()->Init(1);  // a new lifetime for the next hand-out
    o->SetActive(true);
    // Half a second would have used up the old 0.25 s but not the new 1 s, which ends within the
    // next 32 frames.
    Frames(30);
    EXPECT_TRUE(o->ActiveSelf());
    Frames(32);
    EXPECT_FALSE(o->ActiveSelf());
}

TEST_F(AutoDestroyTest, APauseHoldsTheTimer) {
    auto o = Make(0.1f, false);
    engine::Time::timeScale = 0;
    // Over three seconds of frames, against a lifetime of 0.1 s.
    Frames(200);
    EXPECT_TRUE(o);
    engine::Time::timeScale = 1;
    Frames(10);
    EXPECT_FALSE(o);
}

TEST_F(AutoDestroyTest, DeactivatingEarlyCancelsTheRemoval) {
    auto o = Make(0.2f, false);
    Frames(5);
    o->SetActive(false);
    // Five times the lifetime: the object must survive even while it is inactive.
    Frames(60);
    EXPECT_TRUE(o);
}
