/*
 * Measures how far RotateAround turns its object about z each frame and which level events hold it
 * still. The first test calls the event methods on the component directly. The second lets a
 * GameManager pause, resume and end the level, so the hold has to work without the stop-moving
 * events.
 */
#include "game/view/RotateAround.h"

#include "engine/EngineFixture.h"
#include "game/level/GameManager.h"
#include "game/level/StoreFixture.h"

using namespace engine;
using game::RotateAround;

TEST(RotateAroundTest, TurnsPerFrameAndStandsStillBetweenTheStopMovingEvents) {
    Engine engine;
    struct Case {
        RotateAround::Type type;
        // The type alone sets the direction and the sign of the speed is dropped: Clk turns by
        // -|speed|, CClk by +|speed|, so Clk at -2 still gives -2.
        float speed, perFrame;
    } cases[] = {{RotateAround::Type::Clk, 0.5f, -0.5f},
                 {RotateAround::Type::CClk, 0.5f, 0.5f},
                 {RotateAround::Type::Clk, -2, -2},
                 {RotateAround::Type::CClk, -2, 2}};
    for (const Case& c : cases) {
        auto& spin = engine.ActiveScene().CreateObject("Sails").AddComponent<RotateAround>();
        spin.rotateType = c.type;
        spin.speed = c.speed;
        engine.RunFrames(1);
        float start = spin.GetTransform().LocalEulerAngles().z;
        // Ten frames at speed 0.5 make 5 degrees, although each lasts twice as long as a 1/60 s
        // frame.
        engine.RunFrames(10, 1.0f / 30);  // per frame, whatever the frame time
        EXPECT_NEAR(spin.GetTransform().LocalEulerAngles().z - start, 10 * c.perFrame, 1e-3f);

        LogCapture log;
        spin.IOnStopMovingOn();
        EXPECT_TRUE(log.Contains("IOnStopMovingOn", LogLevel::Info));
        float stopped = spin.GetTransform().LocalEulerAngles().z;
        // Neither event may start the turning again while it is stopped.
        spin.IPause();
        spin.IGameOver();
        engine.RunFrames(5);
        EXPECT_FLOAT_EQ(spin.GetTransform().LocalEulerAngles().z, stopped);
        // Turning resumes even though a pause and a game over were announced in between: those two
        // calls leave no hold of their own.
        spin.IOnStopMovingOff();
        engine.RunFrames(2);
        EXPECT_NEAR(spin.GetTransform().LocalEulerAngles().z - stopped, 2 * c.perFrame, 1e-3f);
        Destroy(spin.Object());
    }
}

TEST(RotateAroundTest, HoldsStillWhileTheLevelIsPausedAndOnceItHasEnded) {
    // Through the level controller's own broadcast: it sends pause, unpause and the ends, never the
    // stop-moving events.
    struct Case {
        const char* name;
        void (*end)(game::GameManager&);
    } cases[] = {{"won", [](game::GameManager& g) { g.Victory(); }},
                 {"lost", [](game::GameManager& g) { g.GameOver(); }}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case ends its level, so the next needs a new engine and store.
        Engine engine;
        testing_support::FreshStore store;
        auto& gm = engine.ActiveScene().CreateObject("GameManager").AddComponent<game::GameManager>();
        auto& spin = engine.ActiveScene().CreateObject("Sails").AddComponent<RotateAround>();
        spin.speed = 1;
        gm.StartGame();
        auto angle = [&] { return spin.GetTransform().LocalEulerAngles().z; };
        engine.RunFrames(1);
        float before = angle();
        gm.Gamepause();
        engine.RunFrames(5);
        EXPECT_FLOAT_EQ(angle(), before) << "paused";
        gm.UnPause();
        engine.RunFrames(3);
        // With its default type the component turns clockwise, so three frames at speed 1 give -3.
        EXPECT_NEAR(angle() - before, -3, 1e-3f) << "turning again";
        before = angle();
        c.end(gm);
        engine.RunFrames(5);
        EXPECT_FLOAT_EQ(angle(), before) << "the level is over";
    }
}
