/*
 * Checks the camera's conversions between screen pixels and world units, and which camera
 * Camera::main picks as cameras come and go. The conversions depend on the static Screen size, so
 * the fixture sets it before each test and puts it back afterwards.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "tests/engine/EngineFixture.h"

using engine::Camera;
using engine::Screen;

class CameraTest : public testutil::EngineTest {
  protected:
    void SetUp() override {
        Screen::width = 1280;
        Screen::height = 720;
    }
    void TearDown() override {
        Screen::width = 1280;
        Screen::height = 720;
    }
    // The tag is set before the component is added, so the camera carries it from the start; the
    // tests expect main to be right straight after this call.
    Camera& Make(const char* name, const char* tag = "Untagged") {
        auto& o = scene().CreateObject(name);
        o.tag = tag;
        return o.AddComponent<Camera>();
    }
};

TEST_F(CameraTest, ScreenAndWorldPointsConvertBothWays) {
    Camera& cam = Make("Camera", "MainCamera");
    // Half the visible height: 7.2 units over 720 pixels give 100 pixels per unit, and the half
    // width is 3.6 × 1280 / 720 = 6.4.
    cam.orthographicSize = 3.6f;
    cam.GetTransform().SetPosition({2, 1, -10});
    EXPECT_FLOAT_EQ(cam.Aspect(), 1280.0f / 720.0f);
    EXPECT_FLOAT_EQ(cam.PixelsPerUnit(), 100);
    engine::Vec3 centre = cam.ScreenToWorldPoint({640, 360, 0});
    EXPECT_NEAR(centre.x, 2, 1e-5);
    EXPECT_NEAR(centre.y, 1, 1e-5);
    engine::Vec3 corner = cam.ScreenToWorldPoint({0, 0, 0});
    EXPECT_NEAR(corner.x, 2 - 6.4f, 1e-4);
    EXPECT_NEAR(corner.y, 1 - 3.6f, 1e-4);
    engine::Vec3 back = cam.WorldToScreenPoint(cam.ScreenToWorldPoint({123, 456, 0}));
    EXPECT_NEAR(back.x, 123, 1e-3);
    EXPECT_NEAR(back.y, 456, 1e-3);
    engine::Rect view = cam.ViewRect();
    EXPECT_NEAR(view.width, 12.8f, 1e-4);
    EXPECT_NEAR(view.height, 7.2f, 1e-4);
}

TEST_F(CameraTest, APortraitScreenSeesTheSameHeightAndLessWidth) {
    Screen::width = 720;
    Screen::height = 1280;
    Camera& cam = Make("Camera", "MainCamera");
    cam.orthographicSize = 5;
    // The height is twice the orthographic size whatever the screen's shape; only the width
    // follows the aspect, here 5.625.
    EXPECT_NEAR(cam.ViewRect().height, 10, 1e-5);
    EXPECT_NEAR(cam.ViewRect().width, 10 * 720.0f / 1280.0f, 1e-5);
}

TEST_F(CameraTest, MainPrefersTheTaggedCameraAndMovesOnWhenItGoes) {
    Camera& plain = Make("Plain");
    Frames(1);
    EXPECT_EQ(Camera::main.Get(), &plain);  // the only one, tagged or not
    Camera& tagged = Make("Tagged", "MainCamera");
    EXPECT_EQ(Camera::main.Get(), &tagged);
    Camera& late = Make("Late");
    EXPECT_EQ(Camera::main.Get(), &tagged);  // an untagged one never takes over from a tagged one
    tagged.Object().SetActive(false);
    EXPECT_NE(Camera::main.Get(), &tagged);
    // Which untagged camera takes over is left open, so either one passes.
    EXPECT_TRUE(Camera::main.Get() == &plain || Camera::main.Get() == &late);
    engine::Destroy(plain.Object());
    engine::Destroy(late.Object());
    Frames(1);
    // The tagged camera still exists but is inactive, and that must not count.
    EXPECT_FALSE(Camera::main);
}
