// What animation costs per frame, each against a baseline measured in the same run:
// - 200 walking, attacking stick-figure units driven by their animators, against the same units
//   posed by a hand-written component that writes the same bones ("x_hand_written");
// - those 200 figures animated and drawn off-screen by the software renderer, against 200 plain
//   sprites of about a figure's size drawn the same way ("x_sprites"; the aim is within 3).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "content/figures/FigureBuilder.h"
#include "engine/Engine.h"
#include "engine/render/ArtBook.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/sdl/SdlRenderDevice.h"

namespace {

constexpr int kUnits = 200;
constexpr float kFrame = 1.0f / 60.0f;
double handWrittenNsPerFrame = 0;
double spritesNsPerFrame = 0;

/// Swings the walk's bones with plain sines: the least a frame of posing can cost.
class HandPose : public engine::Component {
    FORTRESS_COMPONENT(HandPose)
  public:
    std::vector<engine::BonePose*> bones;
    float t = 0;
    void Update() override {
        t += engine::Time::deltaTime * 2.5f;
        float s = std::sin(t * 7.85f);
        float k = 0;
        for (engine::BonePose* b : bones) {
            b->angle = 25 * s * (k += 0.1f);
            b->y = 0.02f * s;
        }
    }
};

const char* kWalkBones[] = {"legF", "legB", "shinF", "shinB", "armF", "armB", "torso", "head", "hips"};

double RunFrames(engine::Engine& e, benchmark::State& state) {
    double total = 0;
    int64_t frames = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        e.Frame(kFrame);
        total += std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
        ++frames;
    }
    return frames ? total / static_cast<double>(frames) : 0;
}

engine::SceneObject& Unit(engine::Engine& e, int i) {
    auto& u = e.ActiveScene().CreateObject("unit");
    u.GetTransform().SetLocalPosition({static_cast<float>(i % 20), static_cast<float>(i / 20), 0});
    content::FigureBuilder::Attach(u,
                                   i % 2 ? content::FigureKind::SwordFighter : content::FigureKind::Gunner);
    return u;
}

void BM_HandWrittenPoses(benchmark::State& state) {
    engine::Engine e;
    for (int i = 0; i < kUnits; ++i) {
        auto& u = Unit(e, i);
        u.GetComponent<engine::Animator>()->SetEnabled(false);
        auto& hand = u.AddComponent<HandPose>();
        auto* figure = u.GetComponentInChildren<engine::StickFigure>();
        for (const char* b : kWalkBones) hand.bones.push_back(figure->Pose(b));
    }
    e.Frame(kFrame);
    handWrittenNsPerFrame = RunFrames(e, state);
    state.counters["units"] = kUnits;
}
BENCHMARK(BM_HandWrittenPoses)->Unit(benchmark::kMicrosecond);

/// Attacks now and then, so transitions and events are part of the bill.
class Brawler : public engine::Component {
    FORTRESS_COMPONENT(Brawler)
  public:
    int frame = 0;
    int phase = 0;
    void AnimMeleeAttackStart() {}
    void AnimMeleeAttackEnd() {}
    void AnimShoot() {}
    void DeclareOperations(engine::Operations& ops) override {
        ops.Add("AnimMeleeAttackStart", &Brawler::AnimMeleeAttackStart);
        ops.Add("AnimMeleeAttackEnd", &Brawler::AnimMeleeAttackEnd);
        ops.Add("AnimShoot", &Brawler::AnimShoot);
    }
    void Update() override {
        auto* a = GetComponent<engine::Animator>();
        a->SetFloat("speed", 2.5f);
        if (++frame % 90 == phase) a->SetTrigger(frame % 180 < 90 ? "melee" : "shoot");
    }
};

void BM_Animators(benchmark::State& state) {
    engine::Engine e;
    for (int i = 0; i < kUnits; ++i) Unit(e, i).AddComponent<Brawler>().phase = i % 90;
    e.Frame(kFrame);
    double ns = RunFrames(e, state);
    state.counters["units"] = kUnits;
    if (handWrittenNsPerFrame > 0) state.counters["x_hand_written"] = ns / handWrittenNsPerFrame;
}
BENCHMARK(BM_Animators)->Unit(benchmark::kMicrosecond);

// ---- drawn off-screen -------------------------------------------------------------------------

/// An off-screen picture of the game's size and a camera at the game's zoom (72 pixels per unit).
void OffScreen(engine::Engine& e) {
    e.AddSystem<engine::RenderSystem>(engine::SdlRenderDevice::CreateOffscreen(1280, 720), nullptr);
    auto& cam = e.ActiveScene().CreateObject("camera");
    cam.GetTransform().SetLocalPosition({8.5f, 3.5f, -10});
    cam.AddComponent<engine::Camera>().orthographicSize = 5;
}

engine::Vec3 Spot(int i) {
    return {0.5f + static_cast<float>(i % 20) * 0.85f, static_cast<float>(i / 20) * 0.8f, 0};
}

void Report(benchmark::State& state, const engine::Engine& e) {
    const auto& frame = e.GetSystem<engine::RenderSystem>()->LastFrame();
    state.counters["units"] = kUnits;
    state.counters["triangles"] = frame.triangles;
    state.counters["draw_calls"] = frame.drawCalls;
}

void BM_DrawPlainSprites(benchmark::State& state) {
    engine::Engine e;
    OffScreen(e);
    // A character-sized picture (1 × 1.2 units) with a soft edge, as a sprite unit would have.
    const engine::Sprite& art = engine::ArtBook::Add(
        "bench/unit", 72, 86,
        [](engine::Painter& p) {
            p.RoundedRect(
                {2, 2}, {70, 84}, 20,
                engine::Brush::Fill(engine::Rgba::Hex(0xE63946)).Outline(engine::Rgba::Hex(0x7A1E25), 3));
        },
        {{0.5f, 0}, 72, {}});
    for (int i = 0; i < kUnits; ++i) {
        auto& o = e.ActiveScene().CreateObject("sprite");
        o.GetTransform().SetLocalPosition(Spot(i));
        o.AddComponent<engine::SpriteRenderer>().sprite = &art;
    }
    e.Frame(kFrame);
    spritesNsPerFrame = RunFrames(e, state);
    Report(state, e);
}
BENCHMARK(BM_DrawPlainSprites)->Unit(benchmark::kMicrosecond);

void BM_DrawAnimatedFigures(benchmark::State& state) {
    engine::Engine e;
    OffScreen(e);
    for (int i = 0; i < kUnits; ++i) {
        auto& u = Unit(e, i);
        u.GetTransform().SetLocalPosition(Spot(i));
        u.GetTransform().SetLocalEulerAngles({0, 180, 0});
        u.AddComponent<Brawler>().phase = i % 90;
    }
    e.Frame(kFrame);
    double ns = RunFrames(e, state);
    Report(state, e);
    if (spritesNsPerFrame > 0) state.counters["x_sprites"] = ns / spritesNsPerFrame;
}
BENCHMARK(BM_DrawAnimatedFigures)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
