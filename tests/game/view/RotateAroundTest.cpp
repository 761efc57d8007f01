#include "game/view/RotateAround.h"

#include "engine/EngineFixture.h"

using namespace engine;
using game::RotateAround;

TEST(RotateAroundTest, TurnsPerFrameAndStandsStillBetweenTheStopMovingEvents) {
    Engine engine;
    struct Case {
        RotateAround::Type type;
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
        engine.RunFrames(10, 1.0f / 30);  // per frame, whatever the frame time
        EXPECT_NEAR(spin.GetTransform().LocalEulerAngles().z - start, 10 * c.perFrame, 1e-3f);

        LogCapture log;
        spin.IOnStopMovingOn();
        EXPECT_TRUE(log.Contains("IOnStopMovingOn", LogLevel::Info));
        float stopped = spin.GetTransform().LocalEulerAngles().z;
        spin.IPause();
        spin.IGameOver();
        engine.RunFrames(5);
        EXPECT_FLOAT_EQ(spin.GetTransform().LocalEulerAngles().z, stopped);
        spin.IOnStopMovingOff();
        engine.RunFrames(2);
        EXPECT_NEAR(spin.GetTransform().LocalEulerAngles().z - stopped, 2 * c.perFrame, 1e-3f);
        Destroy(spin.Object());
    }
}
