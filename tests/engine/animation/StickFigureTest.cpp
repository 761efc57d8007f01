#include "engine/animation/StickFigure.h"

#include "engine/EngineFixture.h"
#include "engine/animation/Animator.h"
#include "engine/render/ArtBook.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/sdl/SdlRenderDevice.h"

using namespace engine;

namespace {

// An arm hanging from a shoulder at (0, 1): the upper arm points down, the forearm carries a stick.
std::shared_ptr<Skeleton> Arm(const std::string& name) {
    auto s = std::make_shared<Skeleton>(name);
    s->AddBone("upper", "", {0, 1}, -90, 0.5f, 0.1f, 0, 1);
    s->AddBone("fore", "upper", {0.5f, 0}, 0, 0.4f, 0.08f, 1, 1)
        .strokes.push_back({{0.4f, 0}, {0.4f, 0.3f}, 0.04f, 2, 2});
    s->AddBone("back", "", {0, 1}, 180, 0.3f, 0.1f, 0, 0);
    return s;
}

void ExpectNear(Vec2 got, Vec2 want, const char* what) {
    EXPECT_NEAR(got.x, want.x, 1e-4f) << what;
    EXPECT_NEAR(got.y, want.y, 1e-4f) << what;
}

class StickFigureTest : public testutil::EngineTest {
  protected:
    SceneObject& unit = scene().CreateObject("unit");
    StickFigure& figure = MakeFigure();
    StickFigure& MakeFigure() {
        Skeleton::Register(Arm("test arm"));
        auto& f = unit.AddComponent<StickFigure>();
        f.skeleton = "test arm";
        f.colours = {Rgba::Hex(0xE63946), Rgba::Hex(0x3A86FF), Rgba::Hex(0xFFD60A)};
        return f;
    }
};

}  // namespace

TEST_F(StickFigureTest, BonesChainTheirAnglesAndOffsetsFromTheParent) {
    ExpectNear(figure.BonePoint("upper", true), {0, 0.5f}, "rest: the upper arm hangs down");
    ExpectNear(figure.BonePoint("fore", true), {0, 0.1f}, "rest: the forearm goes on down");
    figure.Pose("fore")->angle = 90;  // counter-clockwise: from pointing down to pointing forward
    ExpectNear(figure.BonePoint("fore", true), {0.4f, 0.5f}, "bent elbow");
    figure.Pose("upper")->angle = 90;
    figure.Pose("upper")->y = 0.2f;  // the shoulder shifts in the parent's frame (the figure's)
    ExpectNear(figure.BonePoint("upper", false), {0, 1.2f}, "shifted joint");
    ExpectNear(figure.BonePoint("fore", true), {0.5f, 1.6f}, "raised arm, bent elbow: the hand points up");
}

TEST_F(StickFigureTest, TheObjectsTransformPlacesMirrorsAndScalesTheFigure) {
    unit.GetTransform().SetLocalPosition({3, 1, 0});
    unit.GetTransform().SetLocalEulerAngles({0, 180, 0});  // facing left
    unit.GetTransform().SetLocalScale({2, 2, 2});
    figure.Pose("fore")->angle = 90;
    ExpectNear(figure.BonePoint("fore", true), {3 - 0.8f, 1 + 1.0f}, "mirrored forward hand");
    std::vector<FigureCapsule> caps;
    figure.BuildCapsules(caps);
    ASSERT_FALSE(caps.empty());
    EXPECT_NEAR(caps.back().radius, 0.04f, 1e-5f) << "the stick's fill: half of 0.04 wide, doubled";
}

TEST_F(StickFigureTest, CapsulesComeLayerByLayerWithDarkerWiderOutlinesFirst) {
    std::vector<FigureCapsule> caps;
    figure.BuildCapsules(caps);
    // layer 0: back (outline, fill); layer 1: upper, fore (outlines, then fills); layer 2: the stick.
    ASSERT_EQ(caps.size(), 8u);
    const float o = figure.outlineWidth;
    float radii[] = {0.05f + o, 0.05f, 0.05f + o, 0.04f + o, 0.05f, 0.04f, 0.02f + o, 0.02f};
    for (size_t i = 0; i < caps.size(); ++i) EXPECT_NEAR(caps[i].radius, radii[i], 1e-5f) << i;
    EXPECT_FLOAT_EQ(caps[4].colour.r, figure.colours[0].r);
    EXPECT_FLOAT_EQ(caps[2].colour.r, figure.colours[0].r * figure.outlineShade);
    EXPECT_FLOAT_EQ(caps[7].colour.g, figure.colours[2].g);
}

TEST_F(StickFigureTest, HiddenBonesHideWhatHangsOnThemAndAlphaFadesEverything) {
    figure.Pose("upper")->visible = 0;
    std::vector<FigureCapsule> caps;
    figure.BuildCapsules(caps);
    EXPECT_EQ(caps.size(), 2u) << "only the back arm is left";
    figure.Pose("upper")->visible = 1;
    figure.alpha = 0.5f;
    figure.flash = 1;
    caps.clear();
    figure.BuildCapsules(caps);
    ASSERT_EQ(caps.size(), 8u);
    EXPECT_FLOAT_EQ(caps[1].colour.a, 0.5f);
    EXPECT_FLOAT_EQ(caps[1].colour.g, 1) << "a full flash shows the flash colour";
    figure.alpha = 0;
    caps.clear();
    figure.BuildCapsules(caps);
    EXPECT_TRUE(caps.empty());
}

TEST_F(StickFigureTest, AnAnimatorOnTheParentPosesTheFigureThroughItsBoneProperties) {
    SceneObject& root = scene().CreateObject("root");
    unit.GetTransform().SetParent(&root.GetTransform(), false);
    unit.name = "Figure";
    auto c = std::make_shared<AnimatorController>("wave");
    c->AddState("Wave", "Wave");
    c->AddClip(AnimationClip("Wave", 1.0f, true)
                   .Curve("Figure", "fore.angle", AnimationCurve::Linear({{0, 0}, {0.5f, 90}, {1, 0}}))
                   .Curve("Figure", "alpha", AnimationCurve::Constant(0.25f)));
    root.AddComponent<Animator>().SetController(c);
    Frames(31);  // entry, then 0.5 s
    ExpectNear(figure.BonePoint("fore", true), {0.4f, 0.5f}, "elbow bent by the clip");
    EXPECT_FLOAT_EQ(figure.alpha, 0.25f);
}

TEST_F(StickFigureTest, AnUnknownSkeletonDrawsNothingAndIsReportedOnce) {
    LogCapture log;
    figure.skeleton = "no such skeleton";
    std::vector<FigureCapsule> caps;
    figure.BuildCapsules(caps);
    figure.BuildCapsules(caps);
    EXPECT_TRUE(caps.empty());
    EXPECT_EQ(figure.AnimatableFloat("upper.angle"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(StickFigureTest, DrawsFilledStrokesInsideDarkerOutlinesInTheSameBatchAsSprites) {
    auto device = SdlRenderDevice::CreateOffscreen(200, 200);
    ASSERT_NE(device, nullptr);
    SdlRenderDevice& screen = *device;
    auto& system = engine.AddSystem<RenderSystem>(std::move(device), nullptr);
    auto& cam = scene().CreateObject("camera");
    cam.GetTransform().SetLocalPosition({0, 0.5f, -10});
    Camera& camera = cam.AddComponent<Camera>();
    camera.orthographicSize = 1;  // 100 pixels per unit
    camera.backgroundColor = Rgba{0, 0, 0, 1};
    auto& sprite = scene().CreateObject("sprite").AddComponent<SpriteRenderer>();
    sprite.sprite = &ArtBook::White();
    sprite.GetTransform().SetLocalPosition({-0.8f, 0, 0});
    figure.Pose("back")->visible = 0;
    Frames(2);

    Bitmap shot;
    ASSERT_TRUE(screen.ReadPixels(shot));
    auto at = [&](Vec2 world) {
        Vec3 p = camera.WorldToScreenPoint(world);
        return shot.At(static_cast<int>(p.x), shot.Height() - 1 - static_cast<int>(p.y));
    };
    Pixel fill = Pixel::From(figure.colours[0]);
    Pixel mid = at({0, 0.75f});  // halfway down the upper arm
    EXPECT_NEAR(mid.r, fill.r, 8);
    EXPECT_NEAR(mid.g, fill.g, 8);
    Pixel rim = at({0.062f, 0.75f});  // 0.05 of fill, then 0.025 of outline
    EXPECT_LT(rim.r, fill.r * 0.7f);
    EXPECT_GT(rim.r, 40) << "the outline is a darker red, not the background";
    EXPECT_EQ(at({0.5f, 1.4f}), Pixel::From(camera.backgroundColor));
    EXPECT_EQ(system.LastFrame().drawCalls, 1) << "figure capsules and sprites share the atlas batch";
}
