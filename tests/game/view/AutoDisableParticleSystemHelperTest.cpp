/*
 * Checks a helper that looks every half second whether the particle systems on its object and
 * below it have played out, and then deactivates or destroys the object. Burst supplies effects of
 * known length and Helper attaches the watcher with the wanted ending. An object goes at a check
 * and not at the moment its last particle dies, so the tests look shortly before and after
 * multiples of 0.5 s.
 */
#include "game/view/AutoDisableParticleSystemHelper.h"

#include "engine/EngineFixture.h"
#include "engine/render/ParticleSystem.h"

using namespace engine;
using game::AutoDisableParticleSystemHelper;

namespace {

class AutoDisableParticleSystemHelperTest : public testutil::EngineTest {
  protected:
    /// A one-shot burst whose particles live 0.3 s, on `o` or on a child of it.
    ParticleSystem& Burst(SceneObject& o, bool looping = false) {
        auto& ps = o.AddComponent<ParticleSystem>();
        ps.looping = looping;
        ps.duration = 0.2f;
        // A one-shot has no steady stream: its five particles start at time 0 and are gone by 0.3
        // s, ahead of the first check at 0.5 s.
        ps.rateOverTime = looping ? 10.0f : 0.0f;
        ps.bursts = {{0, 5}};
        ps.startLifetime = {0.3f, 0.3f};
        ps.Play();
        return ps;
    }
    AutoDisableParticleSystemHelper& Helper(SceneObject& o, bool onlyDeactivate) {
        auto& h = o.AddComponent<AutoDisableParticleSystemHelper>();
        h.OnlyDeactivate = onlyDeactivate;
        return h;
    }
};

}  // namespace

TEST_F(AutoDisableParticleSystemHelperTest, LooksEveryHalfSecondAndDeactivatesOncePlayedOut) {
    SceneObject& o = scene().CreateObject("Puff");
    Burst(o);
    Helper(o, true);
    engine.RunFor(0.45f);
    EXPECT_TRUE(o.ActiveSelf()) << "nothing is checked before 0.5 s";
    engine.RunFor(0.1f);
    EXPECT_FALSE(o.ActiveSelf()) << "played out by 0.5 s: gone at the first check";

    // Re-enabled from a pool: it plays and watches again.
    o.SetActive(true);
    // The first burst is spent, so the system has to be started again.
    o.GetComponent<ParticleSystem>()->Play();
    engine.RunFor(0.4f);
    EXPECT_TRUE(o.ActiveSelf());
    engine.RunFor(0.15f);
    EXPECT_FALSE(o.ActiveSelf());
}

TEST_F(AutoDisableParticleSystemHelperTest, DestroysUnlessToldToOnlyDeactivateOrPooled) {
    SceneObject& destroyed = scene().CreateObject("Destroyed");
    Burst(destroyed);
    Helper(destroyed, false);
    // Taken before the object goes, as the plain reference must not be used after that.
    Ref<SceneObject> gone = &destroyed;
    SceneObject& pooled = scene().CreateObject("Pooled");
    // The flag is off for both objects, so being pooled is the one thing that saves this one from
    // destruction.
    pooled.isPooled = true;
    Burst(pooled);
    Helper(pooled, false);
    engine.RunFor(0.6f);
    EXPECT_FALSE(gone);
    EXPECT_FALSE(pooled.ActiveSelf()) << "a pool's copy is kept for the next hand-out";
}

TEST_F(AutoDisableParticleSystemHelperTest, WaitsForEveryParticleSystemBelowIt) {
    SceneObject& o = scene().CreateObject("Explosion");
    Burst(o);
    SceneObject& smoke = o.CreateChild("Smoke");
    ParticleSystem& longer = Burst(smoke);
    longer.startLifetime = {1.2f, 1.2f};
    // Burst has already started this system with a life of 0.3 s. Emptying and replaying it gives
    // the particles the longer life.
    longer.Clear();
    longer.Play();
    Helper(o, true);
    // The checks at 0.5 s and 1 s both find smoke that lives 1.2 s; the one at 1.5 s finds none.
    engine.RunFor(1.05f);
    EXPECT_TRUE(o.ActiveSelf()) << "the smoke is still in the air";
    engine.RunFor(0.5f);
    EXPECT_FALSE(o.ActiveSelf());

    SceneObject& loop = scene().CreateObject("Torch");
    Burst(loop, true);
    Helper(loop, true);
    // Long enough for about six checks, each of which must find the loop still running.
    engine.RunFor(3);
    EXPECT_TRUE(loop.ActiveSelf()) << "a looping effect never plays out";

    // With nothing to wait for, the object counts as played out and goes at the first check.
    SceneObject& bare = scene().CreateObject("No particles");
    Helper(bare, true);
    engine.RunFor(0.55f);
    EXPECT_FALSE(bare.ActiveSelf());
}
