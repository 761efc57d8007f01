/*
 * Checks that `AnimationHelper::getAnimationLength` finds a clip's length by exact name, and
 * answers 0 when the name is unknown or the animator can't be used yet.
 */
#include "game/enemies/AnimationHelper.h"

#include "engine/EngineFixture.h"

using namespace engine;
using game::AnimationHelper;
using AnimationHelperTest = testutil::EngineTest;

namespace {
std::shared_ptr<AnimatorController> UnitController() {
    auto c = std::make_shared<AnimatorController>("helper unit");
    c->AddState("Idle", "Idle");
    c->AddClip(AnimationClip("Idle", 1.0f, true));
    c->AddClip(AnimationClip("Die", 1.25f, false));
    c->AddClip(AnimationClip("Die", 4.0f, false));  // a later clip of the same name is never the answer
    // `Die` is a prefix of this name, so a lookup that compared only the beginning could mix up
    // the two clips.
    c->AddClip(AnimationClip("Die2", 2.0f, false));
    return c;
}
}  // namespace

TEST_F(AnimationHelperTest, LengthOfTheFirstClipWithExactlyThatName) {
    auto& a = scene().CreateObject("unit").AddComponent<Animator>();
    a.SetController(UnitController());
    // The last four names differ from a real clip by case, a trailing space, a missing letter or
    // being empty; each must give 0 and not the nearest match.
    struct Case {
        const char* name;
        float seconds;
    } cases[] = {{"Die", 1.25f}, {"Die2", 2.0f}, {"Idle", 1.0f}, {"die", 0}, {"Die ", 0}, {"Di", 0}, {"", 0}};
    for (const Case& k : cases)
        EXPECT_FLOAT_EQ(AnimationHelper::getAnimationLength(&a, k.name), k.seconds) << k.name;
}

TEST_F(AnimationHelperTest, ZeroWithoutAnInitialisedAnimator) {
    EXPECT_FLOAT_EQ(AnimationHelper::getAnimationLength(nullptr, "Die"), 0);

    auto& bare = scene().CreateObject("bare").AddComponent<Animator>();
    EXPECT_FLOAT_EQ(AnimationHelper::getAnimationLength(&bare, "Die"), 0) << "no controller";

    auto& o = scene().CreateObject("asleep");
    auto& a = o.AddComponent<Animator>();
    a.SetController(UnitController());
    // The animator and its controller stay the same through both checks, so only the object's
    // active state turns the answer from 0 to 1.25 and back on.
    o.SetActive(false);
    EXPECT_FLOAT_EQ(AnimationHelper::getAnimationLength(&a, "Die"), 0) << "inactive object";
    o.SetActive(true);
    EXPECT_FLOAT_EQ(AnimationHelper::getAnimationLength(&a, "Die"), 1.25f);
}

TEST_F(AnimationHelperTest, AnswersBeforeTheAnimatorHasRunAFrame) {
    // An effect asks for its clip's length while it is being enabled, possibly before the animator
    // beside it has had its own hooks called.
    auto& o = scene().CreateObject("effect");
    // Switched off before the animator is added, so that activation comes only after the
    // controller is named and registered.
    o.SetActive(false);
    auto& a = o.AddComponent<Animator>();
    // Here the controller is given by name, which must match the one registered on the next line
    // for the animator to find it.
    a.controller = "helper unit";
    AnimatorController::Register(UnitController());
    o.SetActive(true);
    // No frame has run since activation, so the lookup can't rely on the animator having been
    // updated.
    EXPECT_FLOAT_EQ(AnimationHelper::getAnimationLength(&a, "Die2"), 2.0f);
}
