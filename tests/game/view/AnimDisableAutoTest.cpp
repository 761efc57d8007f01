/*
 * Checks an effect helper that switches its object off once a named clip's time is up, and that
 * draws a new size and picture each time the object is enabled. The fixture registers an animator
 * controller under a name, and Effect builds an object that uses it. Enabling is what starts
 * things, so the tests fill in the helper's fields first, then activate the object and move the
 * clock.
 */
#include "game/view/AnimDisableAuto.h"

#include <set>

#include "engine/EngineFixture.h"
#include "engine/animation/Animator.h"
#include "engine/render/ArtBook.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;
using game::AnimDisableAuto;

namespace {

class AnimDisableAutoTest : public testutil::EngineTest {
  protected:
    void SetUp() override {
        auto c = std::make_shared<AnimatorController>("anim disable effect");
        c->AddState("Play", "clipTrigger");
        // Tests that leave clipName alone rely on the helper looking for this clip by default; its
        // 0.5 s is the lifetime they measure.
        c->AddClip(AnimationClip("clipTrigger", 0.5f, false));
        AnimatorController::Register(c);
    }
    /// An inactive effect like a pool's copy, with its animator and the helper.
    AnimDisableAuto& Effect(Vec3 scale = {1, 1, 2}) {
        SceneObject& o = scene().CreateObject("Effect");
        // Switched off before the components go on, so that ranges, pictures and clip name can be
        // set ahead of the first enabling.
        o.SetActive(false);
        o.GetTransform().SetLocalScale(scale);
        o.AddComponent<Animator>().controller = "anim disable effect";
        return o.AddComponent<AnimDisableAuto>();
    }
};

}  // namespace

TEST_F(AnimDisableAutoTest, DeactivatesWhenItsClipHasPlayedAndRearmsOnEachEnabling) {
    AnimDisableAuto& fx = Effect();
    SceneObject& o = fx.Object();
    o.SetActive(true);
    engine.RunFor(0.45f);
    EXPECT_TRUE(o.ActiveSelf());
    engine.RunFor(0.1f);
    EXPECT_FALSE(o.ActiveSelf()) << "gone after the clip's 0.5 s";

    // Out of the pool again: a fresh 0.5 s, and a timer left from an earlier, cut-short run is gone.
    o.SetActive(true);
    engine.RunFor(0.3f);
    o.SetActive(false);
    o.SetActive(true);
    // The cut-short run began 0.3 s before this one, so its timer would have fired 0.2 s into it.
    // Still being active at 0.4 s shows that timer is gone, and 0.55 s is past the new one.
    engine.RunFor(0.4f);
    EXPECT_TRUE(o.ActiveSelf()) << "the first enabling's timer was cancelled";
    engine.RunFor(0.15f);
    EXPECT_FALSE(o.ActiveSelf());
}

TEST_F(AnimDisableAutoTest, EachEnablingDrawsItsSizeAndPicture) {
    const Sprite* pictures[3] = {&ArtBook::Add("anim-disable/a", 4, 4, [](Painter&) {}),
                                 &ArtBook::Add("anim-disable/b", 4, 4, [](Painter&) {}),
                                 &ArtBook::Add("anim-disable/c", 4, 4, [](Painter&) {})};
    // The built width of 3 lies outside the range of 0.5 to 1, so a width left undrawn would fail
    // the checks.
    AnimDisableAuto& fx = Effect({3, 3, 2});
    fx.minScale = {0.5f, 2};
    fx.maxScale = {1, 4};
    auto& renderer = fx.Object().AddComponent<SpriteRenderer>();
    fx.SpriteRandom = &renderer;
    for (const Sprite* s : pictures) fx.RandomSprite.push_back(s);

    std::set<const Sprite*> seen;
    std::set<float> widths;
    // With even draws, the chance that 60 of them miss one of the three pictures is below one in a
    // billion.
    for (int i = 0; i < 60; ++i) {
        fx.Object().SetActive(true);
        Vec3 s = fx.GetTransform().LocalScale();
        EXPECT_GE(s.x, 0.5f);
        EXPECT_LE(s.x, 1);
        EXPECT_GE(s.y, 2);
        EXPECT_LE(s.y, 4);
        EXPECT_FLOAT_EQ(s.z, 2) << "depth as built";
        seen.insert(renderer.sprite.Get());
        widths.insert(s.x);
        fx.Object().SetActive(false);
    }
    EXPECT_EQ(seen.size(), 3u) << "every picture comes up";
    // Many different widths show that the size is drawn anew on each enabling, not picked once and
    // kept.
    EXPECT_GT(widths.size(), 30u);
}

TEST_F(AnimDisableAutoTest, WithoutThatClipItGoesAtOnceAndSaysWhy) {
    LogCapture log;
    AnimDisableAuto& fx = Effect();
    fx.clipName = "no such clip";
    fx.Object().SetActive(true);
    // One frame is far shorter than the clip's 0.5 s, so a missing clip is not waited for.
    Frames(1);
    EXPECT_FALSE(fx.Object().ActiveSelf());
    EXPECT_TRUE(log.Contains("no such clip", LogLevel::Warning));
    EXPECT_TRUE(fx.RandomSprite.empty()) << "no pictures to pick from: the renderer is left alone";
}
