/*
 * Checks how a FixedCamera fits the camera on its object to the screen: the half-width in world
 * units stays the same, and orthographicSize, the half-height, follows the screen's shape. The
 * half-width comes from 3.8 units of half-height at the GameMode's reference resolution. Some
 * tests call Fit() directly, the others run frames and let the component notice the screen by
 * itself. Without a GameMode, or with a zero size on either side, the camera must keep the size it
 * had.
 */
#include "game/view/FixedCamera.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "game/GameFixture.h"
#include "game/menus/GameMode.h"

using namespace engine;
using game::FixedCamera;

namespace {

class FixedCameraTest : public testutil::GameTest {
  protected:
    // The screen size is static and outlives the test, so it goes back to 1280x720 for whichever
    // test runs next.
    void TearDown() override {
        Screen::width = 1280;
        Screen::height = 720;
    }
    // The starting size differs from the fitted results, so a fit that did nothing shows up in the
    // checks.
    Camera& MainCamera(float size) {
        SceneObject& o = scene().CreateObject("Main Camera");
        o.tag = "MainCamera";
        Camera& c = o.AddComponent<Camera>();
        c.orthographicSize = size;
        fitting = &o.AddComponent<FixedCamera>();
        return c;
    }
    FixedCamera* fitting = nullptr;
};

}  // namespace

TEST_F(FixedCameraTest, EveryScreenShapeSeesTheSameWidth) {
    scene().CreateObject("GameMode").AddComponent<game::GameMode>();
    Camera& camera = MainCamera(5);
    const float half = 3.8f * 1280.0f / 720.0f;  // 6.756
    struct Case {
        int width, height;
    } screens[] = {{1280, 720}, {720, 1280}, {2560, 1080}, {1024, 768}, {1920, 1080}};
    for (const Case& s : screens) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        Screen::width = s.width;
        Screen::height = s.height;
        ASSERT_TRUE(fitting->Fit());
        EXPECT_NEAR(fitting->fixedWidth, half, 1e-4f);
        EXPECT_NEAR(camera.ViewRect().width * 0.5f, half, 1e-3f);
        // At 720x1280 this is 6.756 * 1280 / 720 = 12.01, at 2560x1080 it is 2.85.
        EXPECT_NEAR(camera.orthographicSize, half * s.height / s.width, 1e-4f) << "taller screens see more";
    }
}

TEST_F(FixedCameraTest, FitsBeforeTheFirstFrameFromTheRunSettingsResolution) {
    auto& mode = scene().CreateObject("GameMode").AddComponent<game::GameMode>();
    // A square reference gives a half-width of 3.8 * 1000 / 1000 = 3.8, which the 1280x720 shape
    // used elsewhere (6.756) could not produce.
    mode.resolution = {1000, 1000};
    Screen::width = 720;
    Screen::height = 1280;
    Camera& camera = MainCamera(5);
    Frames(1);
    EXPECT_FLOAT_EQ(fitting->fixedWidth, 3.8f);
    EXPECT_NEAR(camera.orthographicSize, 3.8f * 1280 / 720, 1e-4f);
}

TEST_F(FixedCameraTest, FollowsEveryLaterChangeOfTheScreenKeepingTheWidth) {
    scene().CreateObject("GameMode").AddComponent<game::GameMode>();
    Screen::width = 780;
    Screen::height = 1688;
    Camera& camera = MainCamera(5);
    Frames(1);
    const float half = 3.8f * 1280.0f / 720.0f;
    struct Case {
        // Each step starts from the state the one before it left, so their order matters: the
        // minimised window expects the size fitted for 1920x780, about 2.74.
        const char* name;
        int width, height;
        float orthographicSize;
    } steps[] = {
        {"a phone turned to landscape", 1688, 780, half * 780 / 1688},
        {"a window made wider", 1920, 780, half * 780 / 1920},
        {"a window minimised: the last fit stays", 0, 0, half * 780 / 1920},
        {"the window restored at another size", 1024, 768, half * 768 / 1024},
        {"a phone turned back upright", 780, 1688, half * 1688 / 780},
    };
    for (const Case& c : steps) {
        SCOPED_TRACE(c.name);
        Screen::width = c.width;
        Screen::height = c.height;
        Frames(1);
        EXPECT_NEAR(camera.orthographicSize, c.orthographicSize, 1e-4f);
        // A minimised window has no width for the view to span, so only the kept size is checked
        // there.
        if (c.width > 0) {
            EXPECT_NEAR(camera.ViewRect().width * 0.5f, half, 1e-3f);
        }
    }
    // Between changes the camera's size is its own: nothing refits it each frame.
    camera.orthographicSize = 2;
    Frames(2);
    EXPECT_FLOAT_EQ(camera.orthographicSize, 2);
}

TEST_F(FixedCameraTest, WithoutRunSettingsTheCameraKeepsItsSize) {
    Camera& camera = MainCamera(4.25f);
    Frames(2);
    EXPECT_FLOAT_EQ(camera.orthographicSize, 4.25f);
    EXPECT_FLOAT_EQ(fitting->fixedWidth, 0);
}

TEST_F(FixedCameraTest, NoSizeToFitLeavesTheCameraAlone) {
    auto& mode = scene().CreateObject("GameMode").AddComponent<game::GameMode>();
    Camera& camera = MainCamera(4.25f);
    struct Case {
        const char* name;
        Vec2 resolution;
        int width, height;
    } cases[] = {
        {"a reference without height", {1280, 0}, 1280, 720},
        {"a reference without width", {0, 720}, 1280, 720},
        {"a minimised window", {1280, 720}, 0, 0},
        {"a window without width", {1280, 720}, 0, 720},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mode.resolution = c.resolution;
        Screen::width = c.width;
        Screen::height = c.height;
        // No frame runs here, so this call is the only thing that could change the camera.
        EXPECT_FALSE(fitting->Fit());
        EXPECT_FLOAT_EQ(camera.orthographicSize, 4.25f);
        // A reference height of 0 would make the half-width 3.8 * 1280 / 0, which is infinite, so
        // the zero has to be caught before the division.
        EXPECT_TRUE(std::isfinite(fitting->fixedWidth));
    }
}
