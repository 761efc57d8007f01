/*
 * Attaches stick figures to units and checks the resulting objects, the independence of copies,
 * and the drawn picture. A figure sits on a child object while the animator sits on the unit,
 * where the receiver of animation events is found too. The last test renders twelve posed figures
 * off-screen, then projects each figure's capsules through the camera to know where in the picture
 * to look for its colour.
 */
#include "content/figures/FigureBuilder.h"

#include <filesystem>

#include "content/figures/FigureControllers.h"
#include "content/figures/FigureSkeletons.h"
#include "content/figures/FigureTestUnit.h"
#include "engine/EngineFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/sdl/SdlRenderDevice.h"

using namespace engine;
using namespace content;
using FigureBuilderTest = testutil::EngineTest;

TEST_F(FigureBuilderTest, AttachPutsTheFigureOnAChildAndTheAnimatorOnTheUnit) {
    auto& unit = scene().CreateObject("brute");
    // Added before Attach, so that the test can tell reuse from a second animator.
    Animator& existing = unit.AddComponent<Animator>();
    StickFigure& figure = FigureBuilder::Attach(unit, FigureKind::Brute);
    EXPECT_EQ(figure.Object().name, "Figure");
    EXPECT_EQ(figure.Object().Parent(), &unit);
    EXPECT_FLOAT_EQ(figure.GetTransform().LocalScale().x, 1.4f);
    ASSERT_NE(figure.GetSkeleton(), nullptr);
    EXPECT_EQ(figure.GetSkeleton()->name, FigureSkeletons::Name(FigureKind::Brute));
    EXPECT_EQ(unit.GetComponents<Animator>().size(), 1u) << "an animator already there is reused";
    EXPECT_EQ(existing.controller, FigureControllers::Name(FigureKind::Brute));
    EXPECT_TRUE(existing.IsInitialised());
}

TEST_F(FigureBuilderTest, CopiesOfAUnitTemplateAnimateOnTheirOwnAndTellTheirOwnUnit) {
    // The template lives in its own scene and is not animated itself; the two copies in the
    // running scene are.
    SceneObject& tmpl = engine.TemplateScene().CreateObject("sword fighter");
    tmpl.AddComponent<testutil::FigureEvents>();
    FigureBuilder::Attach(tmpl, FigureKind::SwordFighter);
    SceneObject& a = Instantiate(tmpl, {0, 0, 0});
    SceneObject& b = Instantiate(tmpl, {3, 0, 0});
    std::vector<std::string> journalB;
    // Each copy reports to a journal of its own, so an event that reached the wrong unit would
    // show up in the other list.
    a.GetComponent<testutil::FigureEvents>()->journal = &journal;
    b.GetComponent<testutil::FigureEvents>()->journal = &journalB;
    Frames(1);
    // Only b gets the trigger, while a is merely set walking. The journal of a must therefore stay
    // empty although both came from one template.
    b.GetComponent<Animator>()->SetTrigger("melee");
    b.GetComponent<Animator>()->SetFloat("speed", 0);
    a.GetComponent<Animator>()->SetFloat("speed", 2);
    Frames(50);  // the whole swing
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(journalB, (std::vector<std::string>{"AnimMeleeAttackStart", "AnimMeleeAttackEnd"}));
    auto* legA = a.GetComponentInChildren<StickFigure>()->Pose("legF");
    auto* legB = b.GetComponentInChildren<StickFigure>()->Pose("legF");
    EXPECT_NE(legA->angle, legB->angle) << "each copy poses its own figure";
    EXPECT_EQ(a.GetComponent<Animator>()->CurrentStateName(), "Walk");
}

// The cast drawn off-screen, as the window would show it; the picture is left in the build folder
// (figures.png) for people to look at.
TEST_F(FigureBuilderTest, TheCastDrawsOffScreenInItsKindsColours) {
    auto device = SdlRenderDevice::CreateOffscreen(1280, 720);
    ASSERT_NE(device, nullptr);
    // The render system takes ownership of the device below, so this reference is kept for reading
    // the picture afterwards. It is valid as long as that system lives.
    SdlRenderDevice& screen = *device;
    engine.AddSystem<RenderSystem>(std::move(device), nullptr);
    auto& cam = scene().CreateObject("camera");
    cam.tag = "MainCamera";
    cam.GetTransform().SetLocalPosition({4.3f, 0.95f, -10});
    Camera& camera = cam.AddComponent<Camera>();
    camera.orthographicSize = 2.1f * 1.25f;
    camera.backgroundColor = Rgba::Hex(0xDFF3FF);

    // Twelve entries, one for each place in two rows of six. SwordFighter appears twice, attacking
    // and dead.
    struct Pose {
        FigureKind kind;
        const char* state;
        float at;
    } poses[] = {
        {FigureKind::Archer, "Idle", 0},
        {FigureKind::ArcherDouble, "Reload", 0.25f},
        {FigureKind::ArcherElemental, "Victory", 0.25f},
        {FigureKind::SwordFighter, "Attack", 0.6f},
        {FigureKind::Brute, "Walk", 0.25f},
        {FigureKind::Gunner, "Shoot", 0.25f},
        {FigureKind::Grenadier, "Throw", 0.4f},
        {FigureKind::Summoner, "Cast", 0.6f},
        {FigureKind::Flyer, "Walk", 0.3f},
        {FigureKind::Burrower, "Spawn", 0.6f},
        {FigureKind::Bomber, "Hit", 0.1f},
        {FigureKind::SwordFighter, "Die", 1.0f},
    };
    std::vector<StickFigure*> figures;
    for (size_t i = 0; i < std::size(poses); ++i) {
        auto& unit = scene().CreateObject(std::string(FigureKindName(poses[i].kind)));
        // The first six go in the upper row and the rest below. Entry 7 gets column 7 % 6 = 1, so
        // it stands at x = 1.65, y = -0.6.
        float x = static_cast<float>(i % 6) * 1.65f, y = i < 6 ? 1.3f : -0.6f;
        unit.GetTransform().SetLocalPosition({x, y, 0});
        if (!IsArcher(poses[i].kind)) unit.GetTransform().SetLocalEulerAngles({0, 180, 0});  // walking left
        unit.AddComponent<testutil::FigureEvents>();
        figures.push_back(&FigureBuilder::Attach(unit, poses[i].kind));
    }
    // The animators run for two frames before Play, so that starting up does not replace the
    // chosen pose.
    Frames(2);
    for (size_t i = 0; i < std::size(poses); ++i)
        figures[i]->Object().Parent()->GetComponent<Animator>()->Play(poses[i].state, poses[i].at);
    engine.GetSystem<RenderSystem>()->enabled = true;
    engine.Frame(0);  // draws the poses without moving them on
    ASSERT_TRUE(
        screen.SavePng((std::filesystem::path(FORTRESS_BINARY).parent_path() / "figures.png").string()));

    Bitmap shot;
    ASSERT_TRUE(screen.ReadPixels(shot));
    for (size_t i = 0; i < std::size(poses); ++i) {
        SCOPED_TRACE(FigureKindName(poses[i].kind));
        // Where the figure's capsules lie on screen, plenty of pixels show its body colour (as flashed).
        std::vector<FigureCapsule> caps;
        figures[i]->BuildCapsules(caps);
        // The box starts inside out, so the first point sets all four sides. It encloses the
        // capsules' end points without their thickness.
        Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
        for (const FigureCapsule& c : caps)
            for (Vec2 p : {c.a, c.b}) {
                Vec3 s = camera.WorldToScreenPoint(p);
                lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
                hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
            }
        const StickFigure& f = *figures[i];
        // A flashing figure is drawn with its body colour mixed towards the flash colour, so the
        // expected colour is mixed the same way.
        Pixel body = Pixel::From(Rgba::Lerp(f.colours[FigureSkeletons::Body], f.flashColour, f.flash));
        int matching = 0;
        // The box is clamped to the picture, because At is given these coordinates directly.
        for (int y = std::max(0, static_cast<int>(lo.y)); y < std::min(shot.Height(), static_cast<int>(hi.y));
             ++y)
            for (int x = std::max(0, static_cast<int>(lo.x));
                 x < std::min(shot.Width(), static_cast<int>(hi.x)); ++x) {
                // Screen y counts upwards and bitmap rows count downwards: in a picture 720 high,
                // y = 0 reads row 719.
                Pixel p = shot.At(x, shot.Height() - 1 - y);
                // The differences of the three channels are summed, which leaves room for slight
                // rounding or blending. Differences of 5, 8 and 10 add up to 23 and still match.
                matching += std::abs(p.r - body.r) + std::abs(p.g - body.g) + std::abs(p.b - body.b) < 24;
            }
        EXPECT_GT(matching, 300);
        if (std::string_view(poses[i].state) == "Die") {
            // A fallen figure must be at least half as wide again as it is high, which an upright
            // one is not.
            EXPECT_GT(hi.x - lo.x, 1.5f * (hi.y - lo.y)) << "lying down";
        }
    }
    EXPECT_EQ(shot.At(2, 2), Pixel::From(camera.backgroundColor)) << "nothing drawn in the corner";
}
