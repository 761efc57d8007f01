/*
 * Runs the battlefield demo with a real renderer and checks it in three ways. The first test steps
 * through the fight and collects animation states, the second sends taps and drags to the spots,
 * the camera and the pause button, and the last draws one picture per screen shape and counts
 * pixels by colour. Pointer input is queued and takes effect in the next frame, so every gesture
 * is followed by at least one frame before its result is read.
 */
#include "content/demo/BattlefieldDemoScene.h"

#include <filesystem>
#include <set>
#include <string>

#include "content/Content.h"
#include "content/battlefield/BattlefieldArt.h"
#include "content/figures/FigureKind.h"
#include "engine/animation/Animator.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderFixture.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/DebugText.h"
#include "engine/ui/EventSystem.h"
#include "game/GameFixture.h"
#include "game/level/GameManager.h"
#include "game/view/CameraController.h"

using namespace engine;

namespace {

class BattlefieldDemoScene : public testutil::RenderTest {
  protected:
    void SetUp() override {
        // The base sets up the renderer and engine first; physics and the scenes are then added to
        // that engine.
        RenderTest::SetUp();
        PhysicsWorld::Install(engine);
        content::RegisterAll(engine);
    }
    void Load() {
        SceneManager::LoadScene("BattlefieldDemo");
        // A frame of zero length brings the scene up without moving its clock, so tests start at
        // time zero.
        engine.Frame(0);
    }
    /// A tap or press at a point of the 1280 × 720 screen, origin bottom left.
    static void Press(Vec2 at) { Input::QueuePointerButton(0, true, at); }
    static void Release(Vec2 at) { Input::QueuePointerButton(0, false, at); }
    static Vec2 OnScreen(const SceneObject& o, Vec2 offset = {}) {
        // The offset is in world units and is added before projection, so {0, 1.4} marks the same
        // spot on the wall at any screen size.
        Vec3 p = Camera::main->WorldToScreenPoint(o.GetTransform().Position() + Vec3{offset.x, offset.y, 0});
        return {p.x, p.y};
    }
    // The object must exist and carry an Animator, as neither is checked. The result is a view, so
    // callers that keep it copy it into a string.
    static std::string_view State(const char* object) {
        return FindObject(object)->GetComponent<Animator>()->CurrentStateName();
    }
    testing_support::FreshStore store;
};

}  // namespace

TEST_F(BattlefieldDemoScene, ArchersShootAndTheSwordFighterWalksUpAndHacksAtTheWall) {
    LogCapture log;
    Load();
    std::set<std::string> archerStates, enemyStates;
    int dustSeen = 0;
    const float startX = FindObject("Sword Fighter")->GetTransform().Position().x;
    // 720 steps of a sixtieth make 12 seconds, enough for the walk and several blows.
    for (int frame = 0; frame < 60 * 12; ++frame) {
        engine.Frame(1.0f / 60);
        for (const char* a : {"Archer 1", "Archer 2", "Archer 3"}) archerStates.insert(std::string(State(a)));
        enemyStates.insert(std::string(State("Sword Fighter")));
        // Adds one for each frame in which dust exists, so this counts frames and not blows.
        dustSeen += FindObject("Dust") != nullptr;
    }
    EXPECT_TRUE(archerStates.count("Idle") && archerStates.count("Shoot"));
    EXPECT_TRUE(enemyStates.count("Walk") && enemyStates.count("Attack"));
    const Vec3 at = FindObject("Sword Fighter")->GetTransform().Position();
    const SceneObject& wall = *FindObject("Wall");
    EXPECT_LT(at.x, startX);
    // The fighter's centre stops half a wall width plus half a unit to the right of the wall's
    // centre.
    EXPECT_NEAR(at.x, wall.GetTransform().Position().x + content::WallPicture::kWidth * 0.5f + 0.5f, 1e-3f)
        << "stopped at the wall's face";
    EXPECT_GT(dustSeen, 0) << "blows raise dust";
    // Dust systems that were never removed would pile up with the blows and pass this limit.
    EXPECT_LT(FindObjectsOfType<ParticleSystem>().size(), 3u) << "and the dust goes again";
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(BattlefieldDemoScene, DragScrollsTapsReachTheSpotsAndThePauseButtonKeepsItsPress) {
    LogCapture log;
    Load();
    Frames(3);
    auto* controller = FindObjectOfType<game::CameraController>();
    SceneObject& spot = *FindObject("Archer Spot 1");
    Vec2 spotOnScreen = OnScreen(spot);
    // Press and release are queued together and handled within one frame, the shortest tap
    // possible.
    Press(spotOnScreen);
    Release(spotOnScreen);
    Frames(1);
    EXPECT_TRUE(log.Contains("battlefield demo: Archer Spot 1 tapped"));
    EXPECT_FALSE(log.Contains("Archer Spot 2 tapped"));
    EXPECT_EQ(spot.GetComponent<SpriteRenderer>()->sprite.Get(), ArtBook::Find("battlefield/spot-lit"));
    EXPECT_FALSE(controller->IsDragging()) << "a tap is no drag";
    // The lit picture is temporary: after a second the spot must be back to its normal one.
    engine.RunFor(1);
    EXPECT_EQ(spot.GetComponent<SpriteRenderer>()->sprite.Get(), ArtBook::Find("battlefield/spot"));

    const float start = Camera::main->GetTransform().Position().x;
    // The pointer goes from 900 to 300, 600 pixels to the left, so the camera travels the same
    // distance to the right in world units.
    const float dragged = 600 * controller->UnitsPerPixel();  // the battlefield follows the pointer
    Press({900, 400});
    // The press gets a frame of its own, so that the drag has a starting point before the pointer
    // moves.
    Frames(1);
    Input::QueuePointerMove({300, 400});
    // Holds on for four seconds because the camera glides to its target and does not jump there.
    engine.RunFor(4);
    Release({300, 400});
    Frames(1);
    EXPECT_NEAR(Camera::main->GetTransform().Position().x, start + dragged, 0.01f);

    // The pause button sits over the battlefield's top right; its press stays with it.
    Vec2 pause{1280 - 48, 720 - 44};
    Press(pause);
    Release(pause);
    Frames(1);
    // Had the press gone through to the field, the controller would be dragging as well, which the
    // next check rules out.
    EXPECT_EQ(game::GameManager::Instance()->State, game::GameState::Pause);
    EXPECT_FALSE(controller->IsDragging());
    Press({900, 400});
    Frames(1);
    Input::QueuePointerMove({300, 400});
    Frames(30);
    Release({300, 400});
    Frames(1);
    // Looks at the target and not at the camera: a drag accepted during the pause would shift the
    // target even if the camera stood still.
    EXPECT_NEAR(controller->Target().x, start + dragged, 0.01f) << "no drag while paused";
    Press(pause);
    Release(pause);
    Frames(1);
    EXPECT_EQ(game::GameManager::Instance()->State, game::GameState::Playing);
    // Leaving the pause must also let time run at full speed again, or the field would stay frozen
    // in the Playing state.
    EXPECT_EQ(Time::timeScale, 1);
}

struct ScreenSize {
    int width, height;
};

class BattlefieldDemoPicture : public BattlefieldDemoScene,
                               public ::testing::WithParamInterface<ScreenSize> {};

TEST_P(BattlefieldDemoPicture, DrawsTheFieldInThePaletteWithAReadableOverlay) {
    const ScreenSize size = GetParam();
    // Set before the load, so the scene is laid out for this screen shape from its first frame.
    UseScreen(size.width, size.height, true);
    Load();
    // The 2.5 seconds pass without drawing, which saves time. One zero-length frame then draws the
    // moment reached without moving on.
    renderer->enabled = false;
    engine.RunFor(2.5f);
    renderer->enabled = true;
    engine.Frame(0);
    std::string name =
        "battlefield-" + std::to_string(size.width) + "x" + std::to_string(size.height) + ".png";
    // Saves the picture beside the program, with the screen size in its name so that the two
    // shapes do not overwrite each other.
    ASSERT_TRUE(static_cast<SdlRenderDevice&>(renderer->Device())
                    .SavePng((std::filesystem::path(FORTRESS_BINARY).parent_path() / name).string()));
    Bitmap shot = Picture();

    // Counts pixels in a screen box (origin bottom left) that pass a test.
    auto count = [&](Vec2 lo, Vec2 hi, auto&& test) {
        int n = 0;
        // The box is clipped to the picture, so one that reaches over an edge counts just its
        // visible part. The upper bounds are left out of the count.
        for (int y = std::max(0, static_cast<int>(lo.y)); y < std::min(shot.Height(), static_cast<int>(hi.y));
             ++y)
            for (int x = std::max(0, static_cast<int>(lo.x));
                 x < std::min(shot.Width(), static_cast<int>(hi.x)); ++x)
                n += test(At(shot, x, y));
        return n;
    };
    auto near = [](Rgba c, int tolerance) {
        // Captures by value, because the returned test is used after this call has ended.
        return [c, tolerance](Pixel p) { return Near(p, c, tolerance); };
    };
    auto box = [](Vec2 centre, float half) {
        // The half size is in pixels, so 40 gives a box of 80 by 80, or 6400 pixels.
        return std::pair{centre - Vec2{half, half}, centre + Vec2{half, half}};
    };

    // The overlay: dark blue text in the top left corner, at 2 % of the screen height.
    const int f = size.height * 2 / 100;
    // For a height of 720, f is 14 and the strip searched is the top 18 rows, 200 pixels wide.
    EXPECT_GT(count(Vec2{0, static_cast<float>(size.height - f - 4)},
                    Vec2{200, static_cast<float>(size.height)}, near(Rgba{0, 0, 0.5f, 1}, 40)),
              40);
    EXPECT_EQ(DebugText::Items()[0].size, f);

    // The wall: its stones in the wall's light and dark, with mortar between.
    auto [wlo, whi] = box(OnScreen(*FindObject("Wall"), {0, 1.4f}), 40);
    // Stone is taken as a bluish grey: more blue than red, red and green close together, and not
    // too dark. The 2000 wanted are just under a third of the box.
    EXPECT_GT(count(wlo, whi, [](Pixel p) { return p.b > p.r && std::abs(p.r - p.g) < 24 && p.r > 70; }),
              2000)
        << "stone";
    EXPECT_GT(count(wlo, whi, near(Rgba::Hex(0x2B2D42), 24)), 100) << "mortar";

    // Ground under the line: earth and grass.
    auto [glo, ghi] = box(OnScreen(*FindObject("Wall"), {3, -0.5f}), 30);
    // The box holds 60 by 60, or 3600 pixels, so more than two thirds must be earth; the rest
    // leaves room for grass.
    EXPECT_GT(count(glo, ghi, [](Pixel p) { return p.r > p.g && p.g > p.b && p.r > 120; }), 2500) << "earth";

    // The sword fighter in its red, and the archers' blue tunics on the wall.
    auto [elo, ehi] = box(OnScreen(*FindObject("Sword Fighter"), {0, 0.6f}), 50);
    // The figure fills little of its 10000 pixel box and its pose changes, so 150 red pixels are
    // enough.
    EXPECT_GT(count(elo, ehi, [](Pixel p) { return p.r > 180 && p.g < 90 && p.b < 100; }), 150) << "enemy";
    auto [alo, ahi] = box(OnScreen(*FindObject("Archer 2"), {0, 0.6f}), 50);
    EXPECT_GT(count(alo, ahi, near(Rgba::Hex(0x3A86FF), 40)), 30) << "archer";

    // Sky above everything.
    Vec2 skyPoint{static_cast<float>(size.width) * 0.6f, static_cast<float>(size.height) * 0.85f};
    // On the wide screen this is about pixel (768, 612), on the tall one (432, 1088).
    Pixel sky = At(shot, static_cast<int>(skyPoint.x), static_cast<int>(skyPoint.y));
    EXPECT_TRUE(sky.b > sky.r + 40 && sky.b > 200) << int(sky.r) << "," << int(sky.g) << "," << int(sky.b);
}

// One wide and one tall screen, since the field and overlay must hold up in both.
INSTANTIATE_TEST_SUITE_P(Screens, BattlefieldDemoPicture,
                         ::testing::Values(ScreenSize{1280, 720}, ScreenSize{720, 1280}),
                         [](const ::testing::TestParamInfo<ScreenSize>& p) {
                             // Joined by a letter because test names may hold only letters, digits
                             // and underscores.
                             return std::to_string(p.param.width) + "x" + std::to_string(p.param.height);
                         });
