/*
 * Checks a hint that fades in after three seconds without a shot and goes away once an arrow
 * flies. The fixture puts the hint and its canvas group on one object, and Fire stands for a shot
 * by creating an active arrow. The tests advance frames of 1/60 s and read the group's alpha and
 * the hint's active flag.
 */
#include "game/menus/Tutorial.h"

#include "engine/ui/CanvasGroup.h"
#include "game/GameFixture.h"
#include "game/archers/ArrowProjectile.h"

using namespace engine;
using game::Tutorial;

namespace {

class TutorialTest : public testutil::GameTest {
  protected:
    SceneObject* hint = nullptr;
    CanvasGroup* group = nullptr;

    void SetUp() override {
        hint = &scene().CreateObject("First Shot Hint");
        group = &hint->AddComponent<CanvasGroup>();
        hint->AddComponent<Tutorial>().canvasG = group;
    }
    void Fire() { scene().CreateObject("Arrow").AddComponent<game::ArrowProjectile>(); }
};

}  // namespace

TEST_F(TutorialTest, FadesInAfterThreeSecondsWhenNoArrowFlies) {
    Frames(1);
    EXPECT_EQ(group->alpha, 0);
    Frames(170);  // 2.85 s
    EXPECT_EQ(group->alpha, 0);
    // 183 frames make 3.05 s, so the fade has to be complete within 0.05 s of the three seconds.
    Frames(12);
    EXPECT_EQ(group->alpha, 1);
    EXPECT_TRUE(hint->ActiveSelf());
}

TEST_F(TutorialTest, AnArrowBeforeThreeSecondsMeansTheHintNeverShows) {
    Frames(60);
    Fire();
    Frames(10);
    EXPECT_FALSE(hint->ActiveSelf());
    EXPECT_EQ(group->alpha, 0);
    // The pending fade-in went with it: it stays away even when the hint object comes back.
    hint->SetActive(true);
    Frames(5 * 60);
    EXPECT_EQ(group->alpha, 0);
}

TEST_F(TutorialTest, TheFirstArrowRemovesAShownHint) {
    Frames(4 * 60);
    ASSERT_EQ(group->alpha, 1);
    Fire();
    // Allows about 0.12 s for the arrow to be noticed.
    Frames(7);
    EXPECT_FALSE(hint->ActiveSelf());
}

TEST_F(TutorialTest, AnIdleArrowOfThePoolIsNoShot) {
    SceneObject& pooled = scene().CreateObject("Pooled Arrow");
    pooled.AddComponent<game::ArrowProjectile>();
    // Switched off before a frame has run, so the hint never gets to see this arrow active.
    pooled.SetActive(false);
    Frames(4 * 60);
    EXPECT_TRUE(hint->ActiveSelf());
    EXPECT_EQ(group->alpha, 1);
}
