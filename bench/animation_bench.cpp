// What the animation machinery costs per frame: 200 walking, attacking stick-figure units driven by
// their animators, against the same units posed by a hand-written component that writes the same
// bones directly. The ratio is reported as the counter "x_hand_written" (measured in the same run).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "content/figures/FigureBuilder.h"
#include "engine/Engine.h"

namespace {

constexpr int kUnits = 200;
constexpr float kFrame = 1.0f / 60.0f;
double handWrittenNsPerFrame = 0;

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

}  // namespace

BENCHMARK_MAIN();
