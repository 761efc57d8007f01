/*
 * Runs particle effects through the engine's frame loop and checks emission, lifetime, stopping,
 * pausing, gravity, simulation space and the idle state. Each test sets up an effect, steps frames
 * of 1/60 s and reads the particle count, positions or state flags. The frame counts are chosen
 * against the durations and lifetimes, so changing one usually means working out the others again.
 */
#include "engine/render/ParticleSystem.h"

#include <gtest/gtest.h>

#include "tests/engine/EngineFixture.h"

using engine::ParticleSystem;

class ParticleSystemTest : public testutil::EngineTest {
  protected:
    // The steady rate is off and every particle lives exactly one second, so a test sees only what
    // it asks for.
    ParticleSystem& Make(const char* name = "Effect") {
        auto& ps = scene().CreateObject(name).AddComponent<ParticleSystem>();
        ps.rateOverTime = 0;
        ps.startLifetime = {1, 1};
        return ps;
    }
};

TEST_F(ParticleSystemTest, BurstsAndRatesEmitTheirCounts) {
    auto& ps = Make();
    ps.bursts = {{0, 10}, {0.5f, 5}};
    ps.rateOverTime = 20;
    ps.startLifetime = {5, 5};
    Frames(1);  // 1/60 s: the first burst, no whole particle from the rate yet
    EXPECT_EQ(ps.ParticleCount(), 10);
    // 30 frames in all are 0.5 s: 10 + 5 + 20 × 0.5 = 25. The tolerance of one covers rounding at
    // the frame edge, and the five-second lifetime keeps any particle from dying meanwhile.
    Frames(29);  // half a second: the second burst and ten from the rate
    EXPECT_NEAR(ps.ParticleCount(), 25, 1);
}

TEST_F(ParticleSystemTest, ANonLoopingEffectStopsEmittingAndDiesWhenItsParticlesDo) {
    auto& ps = Make();
    ps.looping = false;
    ps.duration = 0.2f;
    ps.bursts = {{0, 4}};
    Frames(2);
    EXPECT_TRUE(ps.IsAlive());
    // 22 frames are 0.37 s, past the 0.2 s duration but within the particles' one second. The 50
    // frames that follow reach 1.2 s, when the burst is gone.
    Frames(20);
    EXPECT_FALSE(ps.IsPlaying());
    EXPECT_TRUE(ps.IsAlive());  // the burst is still in flight
    Frames(50);
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_FALSE(ps.IsAlive());
}

TEST_F(ParticleSystemTest, StopLetsParticlesLiveOutAndClearRemovesThem) {
    auto& ps = Make();
    ps.rateOverTime = 60;
    Frames(30);
    int n = ps.ParticleCount();
    EXPECT_GT(n, 20);
    ps.Stop();
    Frames(1);
    // Stop ends emission, so the count may fall but not grow.
    EXPECT_LE(ps.ParticleCount(), n);
    EXPECT_TRUE(ps.IsAlive());
    ps.Clear();
    EXPECT_FALSE(ps.IsAlive());
    ps.Play();
    EXPECT_TRUE(ps.IsPlaying());
}

TEST_F(ParticleSystemTest, AChildStillInFlightKeepsTheParentAlive) {
    auto& parent = Make("Parent");
    parent.looping = false;
    parent.duration = 0.1f;
    auto& child = parent.Object().CreateChild("Child").AddComponent<ParticleSystem>();
    child.rateOverTime = 0;
    child.looping = false;
    child.duration = 0.1f;
    child.startLifetime = {3, 3};
    child.bursts = {{0, 3}};
    Frames(30);
    // With false only the effect's own state counts, and the parent emits nothing. By default
    // children are included, and the child's particles live 3 s, well past these 30 frames.
    EXPECT_FALSE(parent.IsAlive(false));
    EXPECT_TRUE(parent.IsAlive());
    parent.Clear();  // children too
    EXPECT_FALSE(parent.IsAlive());
}

TEST_F(ParticleSystemTest, APauseFreezesTheEffect) {
    auto& ps = Make();
    ps.rateOverTime = 30;
    Frames(10);
    int n = ps.ParticleCount();
    engine::Time::timeScale = 0;
    // Two seconds at normal speed would outlast the one-second lifetime, so an unchanged count
    // shows that ageing stops as well as emission.
    Frames(120);
    EXPECT_EQ(ps.ParticleCount(), n);
    EXPECT_TRUE(ps.IsAlive());
}

TEST_F(ParticleSystemTest, GravityPullsParticlesDown) {
    auto& ps = Make();
    ps.bursts = {{0, 1}};
    ps.startSpeed = {0, 0};
    ps.startLifetime = {5, 5};
    ps.gravityModifier = 1;
    Frames(1);
    ASSERT_EQ(ps.ParticleCount(), 1);
    // Measured after the first frame because the particle does not exist before it.
    float y0 = ps.ParticlePosition(0).y;
    Frames(30);
    // Half a second of free fall from rest: g t² / 2 = 1.23.
    EXPECT_NEAR(ps.ParticlePosition(0).y - y0, -0.5f * 9.81f * 0.25f, 0.08f);
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayBehindAMovingEmitterAndLocalOnesGoAlong) {
    for (auto space : {ParticleSystem::Space::World, ParticleSystem::Space::Local}) {
        auto& ps = Make();
        ps.bursts = {{0, 1}};
        ps.startSpeed = {0, 0};
        ps.startLifetime = {5, 5};
        ps.simulationSpace = space;
        Frames(1);
        // No frame runs after the move, so the position read next depends only on whether the
        // particle is tied to its emitter.
        ps.GetTransform().SetPosition({10, 0, 0});
        EXPECT_NEAR(ps.ParticlePosition(0).x, space == ParticleSystem::Space::World ? 0 : 10, 1e-4);
    }
}

TEST_F(ParticleSystemTest, PlayOnAwakeRestartsWhenAPooledEffectIsEnabledAgain) {
    auto& ps = Make();
    ps.looping = false;
    ps.duration = 0.1f;
    ps.bursts = {{0, 5}};
    // 80 frames are 1.33 s, longer than the 0.1 s duration and the one-second lifetime together,
    // so the effect is over before it is switched off and on.
    Frames(80);
    EXPECT_FALSE(ps.IsAlive());
    ps.Object().SetActive(false);
    ps.Object().SetActive(true);
    Frames(1);
    EXPECT_EQ(ps.ParticleCount(), 5);
}

TEST_F(ParticleSystemTest, EffectsDoNotDrawFromTheGamesRandomSource) {
    engine::Random::Seed(42);
    float expected = engine::Random::Value();
    engine::Random::Seed(42);
    auto& ps = Make();
    ps.bursts = {{0, 50}};
    Frames(3);
    // Had the 50 particles drawn from the game's generator, the next value would no longer be the
    // first one after seed 42.
    EXPECT_EQ(engine::Random::Value(), expected);
}

TEST_F(ParticleSystemTest, AnEffectWithNothingToDoSitsOutTheFramesUntilItPlaysOrEmits) {
    auto& ps = Make();
    ps.looping = false;
    ps.duration = 0.1f;
    ps.bursts = {{0, 4}};
    ps.startLifetime = {0.2f, 0.2f};
    Frames(1);
    EXPECT_FALSE(ps.IsIdle()) << "emitting";
    Frames(30);
    EXPECT_FALSE(ps.IsAlive());
    EXPECT_TRUE(ps.IsIdle()) << "done: the frames leave it alone";

    ps.Emit(3);  // particles of its own accord: they must age and die again
    // Emitting by hand has to wake an effect that had finished, or its particles would hang in
    // place for ever.
    EXPECT_FALSE(ps.IsIdle());
    Frames(30);
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_TRUE(ps.IsIdle());

    ps.Play();  // the burst comes at the next frame, so the frames must reach it
    Frames(1);
    EXPECT_EQ(ps.ParticleCount(), 4);

    auto& quiet = Make("Quiet");
    quiet.playOnAwake = false;
    // playOnAwake is acted on when the object is enabled, so a changed value shows only after
    // switching the object off and on.
    quiet.Object().SetActive(false);
    quiet.Object().SetActive(true);
    EXPECT_TRUE(quiet.IsIdle()) << "enabled with nothing to do";
    quiet.playOnAwake = true;
    quiet.Object().SetActive(false);
    quiet.Object().SetActive(true);
    EXPECT_FALSE(quiet.IsIdle()) << "played on being enabled";
}
