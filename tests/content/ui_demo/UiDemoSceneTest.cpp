/*
 * Loads the UiDemo scene on a given screen and checks what a player would meet: where widgets sit,
 * which colours land in the picture, the fade, a tap, and the screenshot made from the command
 * line. Load sets up the screen and scene and leaves the scale and screen size in k, W and H, so a
 * test calls it before using them or looking up a widget. Positions come from the widgets'
 * rectangles, with y growing upwards, and colours from the last drawn frame. The screenshot test
 * needs no fixture, as it runs the game binary as a separate process.
 */
#include "content/ui_demo/UiDemoScene.h"

#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/Content.h"
#include "content/art/Palette.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/sdl/FontFiles.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/RenderFixture.h"

using engine::Rect;
using engine::RectTransform;
namespace palette = content::palette;

namespace {

struct Size {
    int w, h;
};
const Size kLandscape{1280, 720}, kPortrait{720, 1280};

// The scene must hold an object of this name with a RectTransform, since the result is
// dereferenced. The check is an EXPECT because ASSERT works only in functions that return void.
RectTransform& Widget(const char* name) {
    engine::SceneObject* o = engine::FindObject(name);
    EXPECT_NE(o, nullptr) << name;
    return *o->GetComponent<RectTransform>();
}

}  // namespace

class UiDemoSceneTest : public testutil::RenderTest {
  protected:
    // Runs frames + 1 frames in all: the first ones undrawn, then one drawn, which is the one a
    // test's Picture() shows.
    void Load(Size s, int frames = 60) {
        UseScreen(s.w, s.h, !engine::FontFiles::Find(false).empty());
        content::RegisterAll(engine);
        engine.LoadScene("UiDemo", false);
        // Drawing changes nothing in the scene, so only the last frame needs to be drawn.
        renderer->enabled = false;
        Frames(frames);  // the first one switches to the scene
        renderer->enabled = true;
        Frames(1);
        // The tighter axis against 1280x720 sets the scale. Landscape gives min(1, 1) = 1 and
        // portrait min(0.5625, 1.78) = 0.5625, so a margin of 16 units is 9 pixels there.
        k = std::min(s.w / 1280.0f, s.h / 720.0f);
        W = static_cast<float>(s.w);
        H = static_cast<float>(s.h);
    }
    float k = 1, W = 0, H = 0;
};

/// The same checks on a landscape and a portrait screen.
class UiDemoSceneOnScreen : public UiDemoSceneTest, public ::testing::WithParamInterface<Size> {
  protected:
    std::string Shape() const { return std::to_string(GetParam().w) + "x" + std::to_string(GetParam().h); }
};

INSTANTIATE_TEST_SUITE_P(Shapes, UiDemoSceneOnScreen, ::testing::Values(kLandscape, kPortrait),
                         [](const ::testing::TestParamInfo<Size>& i) {
                             // GoogleTest allows only letters, digits and underscores in this
                             // suffix, which 1280x720 satisfies.
                             return std::to_string(i.param.w) + "x" + std::to_string(i.param.h);
                         });

// Reads rectangles and no pixels, so a single frame before the drawn one is enough. The top edge
// is YMax and the bottom edge is y.
TEST_P(UiDemoSceneOnScreen, CornerWidgetsSitInTheirCorners) {
    Load(GetParam(), 1);
    std::string at = Shape();
    Rect status = Widget("Status Panel").ScreenRect();
    EXPECT_NEAR(status.x, 16 * k, 0.5f) << at;
    EXPECT_NEAR(status.YMax(), H - 16 * k, 0.5f) << at;
    Rect counters = Widget("Counters").ScreenRect();
    EXPECT_NEAR(counters.XMax(), W - 16 * k, 0.5f) << at;
    EXPECT_NEAR(counters.YMax(), H - 16 * k, 0.5f) << at;
    Rect power = Widget("Lightning Power").ScreenRect();
    EXPECT_NEAR(power.x, 16 * k, 0.5f) << at;
    EXPECT_NEAR(power.y, 16 * k, 0.5f) << at;
    Rect boost = Widget("Boost Toggle").ScreenRect();
    EXPECT_NEAR(boost.XMax(), W - 16 * k, 0.5f) << at;
    EXPECT_NEAR(boost.y, 16 * k, 0.5f) << at;
    Rect title = Widget("Level Title").ScreenRect();
    EXPECT_NEAR(title.Center().x, W / 2, 0.5f) << at;
}

TEST_P(UiDemoSceneOnScreen, NothingIsCutOffAndTheHudsPiecesDoNotOverlap) {
    Load(GetParam(), 1);
    std::string at = Shape();
    engine::SceneObject* hud = engine::FindObject("HUD Canvas");
    ASSERT_NE(hud, nullptr);
    for (auto* rt : hud->GetComponentsInChildren<RectTransform>()) {
        // Half a pixel of slack absorbs rounding where the scale is not a whole number.
        Rect r = rt->ScreenRect();
        EXPECT_GE(r.x, -0.5f) << rt->Object().name << " " << at;
        EXPECT_GE(r.y, -0.5f) << rt->Object().name << " " << at;
        EXPECT_LE(r.XMax(), W + 0.5f) << rt->Object().name << " " << at;
        EXPECT_LE(r.YMax(), H + 0.5f) << rt->Object().name << " " << at;
    }
    // Only the canvas's direct children are compared, because a nested widget normally lies inside
    // its parent and would count as an overlap. Inactive children are left out as they take no
    // room on screen.
    std::vector<RectTransform*> pieces;
    for (const auto& child : hud->Children())
        if (auto* rt = child->GetComponent<RectTransform>(); rt && child->ActiveSelf()) pieces.push_back(rt);
    // Starting j after i visits each pair once and never compares a piece with itself.
    for (size_t i = 0; i < pieces.size(); ++i)
        for (size_t j = i + 1; j < pieces.size(); ++j)
            EXPECT_FALSE(pieces[i]->ScreenRect().Overlaps(pieces[j]->ScreenRect()))
                << pieces[i]->Object().name << " and " << pieces[j]->Object().name << " " << at;
}

TEST_P(UiDemoSceneOnScreen, TheScreenShowsThePalettesColoursWhereTheSceneSaysTheyAre) {
    Load(GetParam());
    std::string at = Shape();
    auto pic = Picture();
    // Beside the label of the red button: the button picture's own colour at that height.
    Rect quit = Widget("Quit Button").ScreenRect();
    const engine::Bitmap* face = engine::ArtBook::Picture("ui/button-red");
    ASSERT_NE(face, nullptr);
    engine::Pixel expected = face->At(32, 32);
    // The offset from the button's left edge is scaled by k, so both shapes sample the same spot
    // of the button: 30 pixels in on landscape, about 17 on portrait.
    engine::Pixel got = At(pic, static_cast<int>(quit.x + 30 * k), static_cast<int>(quit.Center().y));
    EXPECT_TRUE(testutil::PixelIs(got, expected.ToRgba(), 12)) << at;
    EXPECT_TRUE(Near(expected, palette::enemy, 40));  // and that is the enemy red, lit

    // The sky, high on the left: the gradient between the palette's two sky colours.
    engine::Vec2 p{40 * k, H - 200 * k};
    engine::Vec3 world = engine::Camera::main->ScreenToWorldPoint({p.x, p.y, 0});
    // Maps world heights from -3.84 to 3.84 onto 0 to 1, so a world y of 0 gives 0.5, halfway
    // between the two sky colours.
    float t = (world.y + 3.84f) / 7.68f;
    engine::Rgba sky = engine::Rgba::Lerp(palette::skyHorizon, palette::skyTop, t);
    EXPECT_TRUE(testutil::PixelIs(At(pic, static_cast<int>(p.x), static_cast<int>(p.y)), sky, 8)) << at;
}

TEST_F(UiDemoSceneTest, TextsAreAtLeastFourteenPixelsHighOnTheReferenceScreen) {
    if (engine::FontFiles::Find(false).empty()) GTEST_SKIP() << "no font on this machine";
    // On this screen k is 1, so sizes in layout units and in pixels agree.
    Load(kLandscape);
    for (auto* t : engine::FindObjectsOfType<engine::Text>()) EXPECT_GE(t->fontSize, 14) << t->Object().name;
    // Measured on the picture: the title's light glyph pixels.
    auto pic = Picture();
    Rect title = Widget("Level Title").ScreenRect();
    // If no pixel matches, both stay -1 and the height comes out as 1, which fails the check
    // below.
    int top = -1, bottom = -1;
    for (int y = static_cast<int>(title.y); y < static_cast<int>(title.YMax()); ++y)
        for (int x = static_cast<int>(title.x); x < static_cast<int>(title.XMax()); ++x)
            if (Near(At(pic, x, y), palette::text, 10)) {
                // Rows are scanned upwards, so the first match is the foot of the glyphs and the
                // last one their top. Matches from row 650 to row 663 measure 663 - 650 + 1 = 14.
                if (bottom < 0) bottom = y;
                top = y;
            }
    EXPECT_GE(top - bottom + 1, 14);
}

TEST_F(UiDemoSceneTest, TheSceneFadesInFromBlack) {
    // Only two frames have run when the first picture is taken, so the fade has barely begun.
    Load(kLandscape, 1);
    EXPECT_TRUE(testutil::PixelIs(At(Picture(), 640, 600), palette::black, 3));
    renderer->enabled = false;
    // With the drawn frame after it this makes 60 more frames before the same pixel is read again.
    Frames(59);
    renderer->enabled = true;
    Frames(1);
    EXPECT_FALSE(testutil::PixelIs(At(Picture(), 640, 600), palette::black, 20));
}

TEST_F(UiDemoSceneTest, ATapOnTheBurstButtonReachesItsHandler) {
    Load(kLandscape);
    auto* fountain = engine::FindObject("Fountain")->GetComponent<engine::ParticleSystem>();
    int before = fountain->ParticleCount();
    engine::Vec2 c = Widget("Burst Button").ScreenRect().Center();
    engine::LogCapture log;
    // Press and release are queued together at one point, so a single frame has to see both and
    // turn them into a click.
    engine::Input::QueuePointerButton(0, true, c);
    engine::Input::QueuePointerButton(0, false, c);
    Frames(1);
    EXPECT_TRUE(log.Contains("ui demo: burst button clicked"));
    // A lower bound rather than an exact count, as only the burst's minimum share matters here.
    EXPECT_GE(fountain->ParticleCount(), before + 30);
}

namespace {
int RunFortress(const std::string& args) {
    std::string cmd = std::string(FORTRESS_BINARY) + " " + args + " >/dev/null 2>&1";
    int status = std::system(cmd.c_str());
    // std::system returns a wait status, not the exit code. A process ended by a signal gives -1,
    // which matches neither of the codes the test expects.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}  // namespace

TEST(UiDemoScreenshot, TheCommandLineWritesAPictureOfTheAskedSizeWithoutADisplay) {
    // The process id in the name keeps test runs going on at the same time out of each other's
    // directory.
    auto dir = std::filesystem::temp_directory_path() / ("fortress-shot-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string file = (dir / "portrait.png").string();
    // An ASSERT, since the rest of the test reads the file this run has to write.
    ASSERT_EQ(RunFortress("--scene UiDemo --size 720x1280 --at-time 0.5 --screenshot " + file), 0);
    SDL_Surface* s = IMG_Load(file.c_str());
    ASSERT_NE(s, nullptr) << IMG_GetError();
    EXPECT_EQ(s->w, 720);
    EXPECT_EQ(s->h, 1280);
    SDL_FreeSurface(s);
    // A place it cannot write to is a failure, not a silent success.
    EXPECT_EQ(RunFortress("--scene UiDemo --at-frame 1 --screenshot " + (dir / "no/such/dir/x.png").string()),
              1);
    std::filesystem::remove_all(dir);
}
