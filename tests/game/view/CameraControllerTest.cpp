/*
 * Checks a camera that is dragged sideways over a level and eases towards a target kept between a
 * left and a right limit. The fixture puts the camera and its controller on one object, and the
 * helpers queue pointer events that take effect when a frame runs. The tests look at two values
 * apart: the target, which follows the pointer at once, and the camera's position, which trails
 * behind. The controller needs two frames before it works, so the tests place the camera and run
 * those before they press. Screen size, time scale and level state are varied to see when a drag
 * may start, hold or end.
 */
#include "game/view/CameraController.h"

#include <cmath>
#include <string>

#include "engine/render/ArtBook.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiBuilder.h"
#include "game/GameFixture.h"
#include "game/level/GameManager.h"

using namespace engine;
using game::CameraController;
using game::GameState;

namespace {

/// Half the visible width at 1280 × 720 with an orthographic size of 3.8.
constexpr float kHalf = 3.8f * 1280.0f / 720.0f;
/// World units a pixel spans there: the view's 7.6 units of height over 720 pixels.
constexpr float kPerPixel = 2 * 3.8f / 720.0f;

class CameraControllerTest : public testutil::GameTest {
  protected:
    void SetUp() override {
        SceneObject& o = scene().CreateObject("Main Camera");
        o.tag = "MainCamera";
        o.GetTransform().SetLocalPosition({0, 0, -10});
        camera = &o.AddComponent<Camera>();
        camera->orthographicSize = 3.8f;
        controller = &o.AddComponent<CameraController>();
    }
    // The screen size is shared by the whole program, and kHalf and kPerPixel hold only for 1280 ×
    // 720, so a size changed by a test is put back.
    void TearDown() override {
        Screen::width = 1280;
        Screen::height = 720;
    }
    /// A level controller in the given state (the camera drags only in Playing).
    game::GameManager& Level(GameState state) {
        auto& gm = scene().CreateObject("GameManager").AddComponent<game::GameManager>();
        gm.State = state;
        return gm;
    }
    // The three pointer helpers just queue an event, so a frame has to run before its effect can
    // be read. They share one height, which makes each drag purely horizontal.
    void Press(float x) { Input::QueuePointerButton(0, true, {x, 300}); }
    void MoveTo(float x) { Input::QueuePointerMove({x, 300}); }
    void Release(float x) { Input::QueuePointerButton(0, false, {x, 300}); }
    /// Frames until the camera has eased onto its target.
    void Settle() { Frames(600); }
    float CameraX() const { return camera->GetTransform().Position().x; }

    Camera* camera = nullptr;
    CameraController* controller = nullptr;
};

}  // namespace

TEST_F(CameraControllerTest, WaitsOneFrameThenBringsTheCameraInsideTheLimits) {
    camera->GetTransform().SetPosition({-20, 1, -10});
    Frames(1);
    EXPECT_FALSE(controller->IsWorking());
    EXPECT_FLOAT_EQ(CameraX(), -20) << "nothing moves before the start task has run";
    Frames(1);
    EXPECT_TRUE(controller->IsWorking());
    // The limit binds the edge of the view, not its centre: the camera stops half a view inside
    // it, at -6 + 6.756 = 0.756.
    EXPECT_FLOAT_EQ(controller->Target().x, -6 + kHalf);
    EXPECT_FLOAT_EQ(controller->Target().y, 1) << "the camera keeps its height and depth";
    EXPECT_FLOAT_EQ(controller->Target().z, -10);
    // Each frame covers 4 % of the way left, so after 600 frames a fraction of about 0.96^600, or
    // 2e-11, remains.
    Settle();
    EXPECT_NEAR(CameraX(), -6 + kHalf, 1e-3f);
}

TEST_F(CameraControllerTest, EasesByTheFixedStepWhateverTheFrameTimeAndTheTimeScale) {
    camera->GetTransform().SetPosition({-20, 0, -10});
    Frames(2);  // working; target at the left bound
    const float target = controller->Target().x;
    for (float dt : {1.0f / 30, 1.0f / 144}) {
        for (float scale : {1.0f, 0.0f}) {
            Time::timeScale = scale;
            // Read again for each frame because the step shrinks with the distance: 20 units away
            // the camera moves 0.8, and then 0.768.
            float before = CameraX();
            engine.Frame(dt);
            // moveSpeed 2 × 0.02 s: 4 % of the way each frame.
            EXPECT_NEAR(CameraX() - before, (target - before) * 0.04f, 1e-4f) << dt << " s, scale " << scale;
        }
    }
}

// One drag: from and to are pointer positions in pixels, and expected is the target's x in world
// units. distanceScale multiplies the distance dragged.
struct DragCase {
    const char* name;
    float limitRight, distanceScale, from, to, expected;
};

class CameraDragTest : public CameraControllerTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(CameraDragTest, FollowsThePointerFromWhereItBeganAndStopsExactlyOnTheBounds) {
    const DragCase& c = GetParam();
    // Starting on the left bound means there is nothing to ease before the press, so the expected
    // values can be counted from here.
    camera->GetTransform().SetPosition({-6 + kHalf, 0, -10});
    controller->limitRight = c.limitRight;
    controller->distanceScale = c.distanceScale;
    Frames(2);
    Press(c.from);
    Frames(1);
    ASSERT_TRUE(controller->IsDragging());
    // The pointer rests halfway for three frames. Adding the distance from the press again in each
    // frame would overshoot; the target has to depend on where the pointer is now.
    MoveTo((c.from + c.to) * 0.5f);
    Frames(3);
    MoveTo(c.to);
    Frames(1);
    EXPECT_FLOAT_EQ(controller->Target().x, c.expected);
    Release(c.to);
    Frames(1);
    EXPECT_FALSE(controller->IsDragging());
    Settle();
    EXPECT_NEAR(CameraX(), c.expected, 1e-3f);
    EXPECT_GE(CameraX(), controller->MinCameraX() - 1e-3f);
    EXPECT_LE(CameraX(), controller->MaxCameraX() + 1e-3f);
}

// Dragging left moves the view right: 600 pixels × 0.01056 are 6.33 units, from 0.756 to 7.09.
// With the right limit at 10, a drag of 1200 pixels would reach 13.42 but stops at 10 - 6.756 =
// 3.244. The last case pulls against the bound it starts on and stays there.
INSTANTIATE_TEST_SUITE_P(
    Drags, CameraDragTest,
    ::testing::Values(DragCase{"LeftBy600PixelsMovesTheView600PixelsRight", 1000, 1, 900, 300,
                               -6 + kHalf + 600 * kPerPixel},
                      DragCase{"Gain2DoublesIt", 1000, 2, 900, 300, -6 + kHalf + 1200 * kPerPixel},
                      DragCase{"PastTheRightLimit", 10, 1, 1200, 0, 10 - kHalf},
                      DragCase{"PastTheLeftLimit", 1000, 1, 300, 900, -6 + kHalf}),
    [](const ::testing::TestParamInfo<DragCase>& p) { return std::string(p.param.name); });

TEST_F(CameraControllerTest, AStripNarrowerThanTheViewKeepsTheCameraAtTheLeftLimit) {
    controller->limitLeft = -6;
    // The bounds cross here: the right one would be 2 - 6.756 = -4.756, which is left of the left
    // one at 0.756. The left one wins whatever x is asked for.
    controller->limitRight = 2;  // 8 units wide; the view is 13.5
    for (float x : {-50.0f, -6.0f, 0.0f, 0.9f, 50.0f})
        EXPECT_FLOAT_EQ(controller->ClampX(x), -6 + kHalf) << x;

    camera->GetTransform().SetPosition({40, 0, -10});
    Frames(2);
    EXPECT_FLOAT_EQ(controller->Target().x, -6 + kHalf);
    Press(200);
    Frames(1);
    MoveTo(1200);
    Frames(1);
    EXPECT_FLOAT_EQ(controller->Target().x, -6 + kHalf) << "a drag cannot move it either way";
    MoveTo(0);
    Frames(1);
    EXPECT_FLOAT_EQ(controller->Target().x, -6 + kHalf);
}

TEST_F(CameraControllerTest, APressReleasedInTheSameFrameIsATapAndStartsNoDrag) {
    camera->GetTransform().SetPosition({5, 0, -10});
    Frames(2);
    const float target = controller->Target().x;
    Press(600);
    // Press and release wait in the queue together, so the same frame takes in both.
    Release(600);
    Frames(1);
    EXPECT_FALSE(controller->IsDragging());
    MoveTo(100);  // the mouse wanders with no button held
    Frames(5);
    EXPECT_FALSE(controller->IsDragging());
    EXPECT_FLOAT_EQ(controller->Target().x, target);
}

TEST_F(CameraControllerTest, OutsidePlayNoDragStartsButTheCameraStillEases) {
    for (GameState state : {GameState::Pause, GameState::Success, GameState::GameOver, GameState::Menu}) {
        SCOPED_TRACE(game::ToString(state));
        auto& level = Level(state);
        camera->GetTransform().SetPosition({-20, 0, -10});
        Frames(2);
        // Two frames after being put at -20 the camera is still far from its target, which leaves
        // room to see it ease.
        float before = CameraX();
        Press(900);
        Frames(1);
        MoveTo(100);
        Frames(1);
        EXPECT_FALSE(controller->IsDragging());
        EXPECT_FLOAT_EQ(controller->Target().x, -6 + kHalf) << "the press did not move the target";
        EXPECT_GT(CameraX(), before) << "easing goes on";
        Release(100);
        Frames(1);
        // This level goes before the next state builds its own, so that one level controller
        // exists at a time.
        Destroy(level.Object());
        Frames(1);
    }
}

TEST_F(CameraControllerTest, ADragHeldThroughAPauseGoesOnButOneReleasedDuringItEnds) {
    auto& level = Level(GameState::Playing);
    camera->GetTransform().SetPosition({-6 + kHalf, 0, -10});
    Frames(2);
    Press(900);
    Frames(1);
    MoveTo(800);
    Frames(1);
    // 100 pixels × 0.01056 are 1.056 units.
    EXPECT_FLOAT_EQ(controller->Target().x, -6 + kHalf + 100 * kPerPixel);

    level.State = GameState::Pause;
    // The pointer travels on while the level is paused, and the target must not follow it yet.
    MoveTo(600);
    Frames(1);
    EXPECT_FLOAT_EQ(controller->Target().x, -6 + kHalf + 100 * kPerPixel) << "frozen while paused";
    level.State = GameState::Playing;
    Frames(1);
    EXPECT_TRUE(controller->IsDragging());
    // The distance still counts from the press at 900, so the 200 pixels moved during the pause
    // are made up in one frame: 300 pixels, or 3.17 units.
    EXPECT_FLOAT_EQ(controller->Target().x, -6 + kHalf + 300 * kPerPixel) << "still held: the drag carries on";

    level.State = GameState::Pause;
    // Let go while drags are frozen. Were the release missed, the move to 100 below would pull the
    // target along after the pause.
    Release(600);
    Frames(1);
    level.State = GameState::Playing;
    MoveTo(100);  // nobody holds the pointer any more
    Frames(2);
    EXPECT_FALSE(controller->IsDragging());
    EXPECT_FLOAT_EQ(controller->Target().x, -6 + kHalf + 300 * kPerPixel);
}

TEST_F(CameraControllerTest, TheWorldPointUnderTheFingerStaysUnderItOnEveryScreen) {
    struct Case {
        int width, height;
        float size;
    };
    // A pixel's worth in world units depends on the view's height and the screen's height: 7.6 /
    // 720 = 0.0106 in the first case, but 7.6 / 1440 = 0.0053 in the second. The third is an
    // upright screen and the last has a larger view.
    for (Case c : {Case{1280, 720, 3.8f}, Case{2560, 1440, 3.8f}, Case{720, 1280, 3.8f}, Case{1920, 1080, 5}}) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        Screen::width = c.width;
        Screen::height = c.height;
        camera->orthographicSize = c.size;
        Settle();  // resting, on its target
        const float from = 0.8f * static_cast<float>(c.width), to = 0.3f * static_cast<float>(c.width);
        // The depth of 10 reaches from the camera at z = -10 to the level at z = 0. The camera
        // must be at rest here, or the point noted would shift before the press.
        const float grabbed = camera->ScreenToWorldPoint({from, 300, 10}).x;
        Press(from);
        Frames(1);
        MoveTo(to);
        Frames(1);
        // The target is right at once, but the grabbed point is back under the finger only when
        // the camera has caught up.
        Settle();
        EXPECT_NEAR(camera->ScreenToWorldPoint({to, 300, 10}).x, grabbed, 1e-3f);
        Release(to);
        Frames(1);
    }
}

TEST_F(CameraControllerTest, NoDragBehindThePausePanelOrFromAPressOnTheHud) {
    Level(GameState::Playing);
    engine.AddSystem<EventSystem>();
    Canvas& canvas = UiBuilder::CreateCanvas(scene(), "HUD Canvas");
    // The panel fills the top left corner. Pointer y counts upwards, so (100, 700) lies on it,
    // while the presses at (900, 300) miss it.
    UiBuilder::CreateImage(canvas.Object(), "Status Panel", UiAnchor::TopLeft, {0, 0}, {400, 200},
                           &ArtBook::White(), Rgba{1, 1, 1, 1});
    camera->GetTransform().SetPosition({20, 0, -10});
    Frames(2);
    const float start = controller->Target().x;

    Time::timeScale = 0;  // the menus' pause: the level is still Playing
    Press(900);
    Frames(1);
    MoveTo(300);
    Frames(1);
    EXPECT_FALSE(controller->IsDragging());
    EXPECT_FLOAT_EQ(controller->Target().x, start);
    // Let go before time runs again, so that the next part starts with no button held.
    Release(300);
    Frames(1);
    Time::timeScale = 1;

    Input::QueuePointerButton(0, true, {100, 700});  // on the panel at the top left
    Frames(1);
    MoveTo(900);
    Frames(1);
    EXPECT_FALSE(controller->IsDragging());
    EXPECT_FLOAT_EQ(controller->Target().x, start);
    Release(900);
    Frames(1);

    Press(900);  // the open battlefield
    Frames(1);
    MoveTo(300);
    Frames(1);
    // The same press and move as in the paused part now drags, which shows that the pause was what
    // held it back.
    EXPECT_TRUE(controller->IsDragging());
    EXPECT_GT(controller->Target().x, start);
}

TEST_F(CameraControllerTest, AScreenWithoutAreaGivesNoInfiniteOrNanValues) {
    // Read while the screen still has an area; the same width must come back after the area is
    // gone.
    EXPECT_FLOAT_EQ(controller->CameraHalfWidth(), kHalf);
    Frames(2);
    // Width over height would be 0/0, not a number, for the first pair and infinite for the
    // second. The third would shrink the view to no width.
    for (auto size : {std::pair{0, 0}, std::pair{1280, 0}, std::pair{0, 720}}) {
        Screen::width = size.first;
        Screen::height = size.second;
        EXPECT_FLOAT_EQ(controller->CameraHalfWidth(), kHalf) << "the last sound value";
        Press(900);
        Frames(1);
        MoveTo(300);
        Frames(3);
        Release(300);
        Frames(1);
        Vec3 at = camera->GetTransform().Position();
        EXPECT_TRUE(std::isfinite(at.x) && std::isfinite(at.y) && std::isfinite(at.z));
        EXPECT_TRUE(std::isfinite(controller->Target().x));
    }
}

TEST_F(CameraControllerTest, AMinimisedStartHasNoWidthToShowYet) {
    Screen::width = 0;
    Screen::height = 0;
    camera->GetTransform().SetPosition({-40, 0, -10});
    // Unlike a screen that loses its area later, this one has never had a size, so there is no
    // earlier width to keep. Half a width of 0 puts the left bound on the limit itself, at -6.
    EXPECT_FLOAT_EQ(controller->CameraHalfWidth(), 0);
    Frames(2);
    EXPECT_FLOAT_EQ(controller->Target().x, -6) << "the strip's own edge, and finite";
}
