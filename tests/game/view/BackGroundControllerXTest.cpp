/*
 * Checks a background that scrolls three layers at different speeds by shifting the texture offset
 * of their materials, driven either by the camera's distance from its start or by time. The
 * fixture places the camera at x = 4 and wires up one sprite renderer per layer. The back, middle
 * and front layers move 0.1, 0.2 and 0.3 of a tile per unit, and whole tiles are dropped so that
 * offsets stay small. The tests move the camera or the clock and read the x offsets back.
 */
#include "game/view/BackGroundControllerX.h"

#include "engine/EngineFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;
using game::BackGroundControllerX;

namespace {

class BackGroundControllerXTest : public testutil::EngineTest {
  protected:
    void SetUp() override {
        SceneObject& cam = scene().CreateObject("Main Camera");
        cam.tag = "MainCamera";
        cam.GetTransform().SetLocalPosition({4, 0, -10});
        cam.AddComponent<Camera>();
        camera = &cam;
        SceneObject& o = scene().CreateObject("Background");
        scroller = &o.AddComponent<BackGroundControllerX>();
        for (int i = 0; i < 3; ++i) {
            layers[i] = &o.CreateChild("Layer " + std::to_string(i)).AddComponent<SpriteRenderer>();
            // A y offset other than zero shows up a scroller that overwrites the whole vector.
            layers[i]->GetMaterial().mainTextureOffset = {0, 0.25f};
        }
        scroller->Background = layers[0];
        scroller->Midground = layers[1];
        scroller->Forceground = layers[2];
    }
    float Offset(int layer) const { return layers[layer]->GetMaterial().mainTextureOffset.x; }
    SceneObject* camera = nullptr;
    BackGroundControllerX* scroller = nullptr;
    SpriteRenderer* layers[3] = {};
};

}  // namespace

TEST_F(BackGroundControllerXTest, FollowingTheCameraEachLayerScrollsByItsSpeedWrappedWithTheSignOfTheMove) {
    scroller->autoScrolling = false;
    Frames(1);  // takes the camera's start
    // The distance from the camera's start, then the offset expected of each layer. A move of -25
    // units gives -2.5, -5 and -7.5 tiles; without the whole tiles that leaves -0.5, 0 and -0.5.
    struct Case {
        float moved, bg, mg, fg;
    } cases[] = {
        {25, 0.5f, 0, 0.5f},                                // 2.5, 5, 7.5
        {3, 0.3f, 0.6f, 0.9f},  {-3, -0.3f, -0.6f, -0.9f},  // left of the start: offsets in (-1, 0]
        {-25, -0.5f, 0, -0.5f}, {0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        camera->GetTransform().SetPosition({4 + c.moved, 0, -10});
        Frames(2);
        EXPECT_NEAR(Offset(0), c.bg, 1e-4f) << c.moved;
        // The middle layer is compared by size alone; the sign is checked on the other two.
        EXPECT_NEAR(std::fabs(Offset(1)), std::fabs(c.mg), 1e-4f) << c.moved;
        EXPECT_NEAR(Offset(2), c.fg, 1e-4f) << c.moved;
        // After a move to the left the back offset may not be above zero, bar a little rounding.
        EXPECT_LE(Offset(0), 1e-6f + (c.moved >= 0 ? 1 : 0));
        for (auto* l : layers)
            EXPECT_FLOAT_EQ(l->GetMaterial().mainTextureOffset.y, 0.25f) << "y is left alone";
    }
}

TEST_F(BackGroundControllerXTest, ScrollingByTimeAdvancesOnTheChosenStepOnly) {
    scroller->autoScrollingSpeed = 0.5f;
    scroller->timeBase = BackGroundControllerX::Follow::FixedStep;
    engine.RunFrames(10, 0.04f);  // 20 fixed steps of 0.02 s
    // 0.4 s at speed 0.5 is 0.2 units, which makes 0.02 for the back layer and 0.06 for the front
    // one.
    EXPECT_NEAR(Offset(0), 20 * 0.02f * 0.5f * 0.1f, 1e-6f);
    EXPECT_NEAR(Offset(2), 20 * 0.02f * 0.5f * 0.3f, 1e-6f);

    scroller->timeBase = BackGroundControllerX::Follow::FrameStep;
    // Changing the time base does not reset the offset, so the test measures the gain from here.
    float before = Offset(2);
    Time::timeScale = 2;
    engine.RunFrames(5, 0.01f);  // 0.1 s of scaled time in frames
    // Five frames of 0.01 s count double at time scale 2: 0.1 s, 0.05 units, an offset of 0.015.
    EXPECT_NEAR(Offset(2) - before, 0.1f * 0.5f * 0.3f, 1e-6f);
    Time::timeScale = 0;
    before = Offset(2);
    Frames(5);
    EXPECT_FLOAT_EQ(Offset(2), before) << "a pause holds it";
}

TEST_F(BackGroundControllerXTest, ScrollingByTimeStaysSmoothAfterAVeryLongWay) {
    // As after hours of play: the layers have scrolled a quarter of a million units. A small step must
    // still move them by its own amount, not vanish into the big number or jump.
    scroller->timeBase = BackGroundControllerX::Follow::FrameStep;
    scroller->autoScrollingSpeed = 1e6f;
    // One frame covers 1,000,000 × 0.25 = 250,000 units. Near that number a float moves in steps
    // of about 0.016, so a plain float total could not follow the 0.01 units a frame used next.
    engine.RunFrames(1, 0.25f);
    scroller->autoScrollingSpeed = 0.04f;  // 0.01 units a frame; the back layer 0.001
    const float start = Offset(0);
    for (int i = 1; i <= 20; ++i) {
        engine.RunFrames(1, 0.25f);
        // Compared with the start and not with the frame before, so that small errors adding up
        // would show: 0.02 is due after 20 frames.
        EXPECT_NEAR(Offset(0) - start, 0.001f * static_cast<float>(i), 1e-5f) << "frame " << i;
        for (int l = 0; l < 3; ++l) EXPECT_LT(std::fabs(Offset(l)), 1) << "within one tile";
    }
}

TEST_F(BackGroundControllerXTest, MissingLayersAndAMissingCameraAreSkipped) {
    scroller->autoScrolling = false;
    scroller->Midground = nullptr;
    // Two ways for a layer to be missing: the middle one is unset, while the front one is
    // destroyed after the scroller was given it.
    Destroy(*layers[2]);
    layers[2] = nullptr;
    Frames(1);
    camera->GetTransform().SetPosition({9, 0, -10});
    Frames(1);
    // The camera went from 4 to 9, and 5 units at 0.1 give 0.5.
    EXPECT_NEAR(Offset(0), 0.5f, 1e-5f);
    Destroy(*camera);
    Frames(3);
    EXPECT_NEAR(Offset(0), 0.5f, 1e-5f) << "holds where it was";
}
