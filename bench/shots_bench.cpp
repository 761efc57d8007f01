// The arrows' own cost: frames of 200 arrows in flight over a crowd of 150 units and the ground (each
// arrow turning along its flight and line-testing the stretch it covered), against the same frames of
// 200 plain bodies flying the same way, so the ratio is what the arrows add on top of physics; and
// heap allocations per arrow update (counted by replacing the global operator new in this program;
// none expected).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include "AllocationCounter.h"
#include "engine/Engine.h"
#include "game/archers/ArrowProjectile.h"


// ---- the world ----------------------------------------------------------------------------------------

namespace {
using namespace engine;

constexpr int groundLayer = 8, enemyLayer = 9, shotLayer = 11;
constexpr int crowdSize = 150;
constexpr int volley = 200;
constexpr float dt = 1.0f / 60.0f;
constexpr int framesPerRound = 60;
constexpr int rounds = 5;

/// Ground, a crowd of units and a volley of shots that fly over them for a second without touching
/// anything, launched afresh each round; `arrows` decides whether the shots are arrows or plain
/// bodies.
struct ShotWorld {
    Engine engine;
    std::vector<Rigidbody2D*> bodies;
    std::vector<game::ArrowProjectile*> shots;

    explicit ShotWorld(bool arrows) {
        Layers::SetName(groundLayer, "Ground");
        Layers::SetName(enemyLayer, "Enemy");
        PhysicsWorld::Install(engine);
        Scene& scene = engine.ActiveScene();
        auto& ground = scene.CreateObject("ground");
        ground.layer = groundLayer;
        ground.GetTransform().SetPosition({25, -0.5f, 0});
        ground.AddComponent<BoxCollider2D>().SetSize({60, 1});
        Random::Seed(5);
        for (int i = 0; i < crowdSize; ++i) {
            auto& unit = scene.CreateObject("unit");
            unit.layer = enemyLayer;
            unit.GetTransform().SetPosition({Random::Range(4.0f, 50.0f), 0.6f, 0});
            unit.AddComponent<BoxCollider2D>().SetSize({0.5f, 1.2f});
        }
        for (int i = 0; i < volley; ++i) {
            auto& shot = scene.CreateObject("shot");
            shot.layer = shotLayer;
            bodies.push_back(&shot.AddComponent<Rigidbody2D>());
            if (!arrows) continue;
            shot.CreateChild("head").GetTransform().SetLocalPosition({0.3f, 0, 0});
            auto& arrow = shot.AddComponent<game::ArrowProjectile>();
            arrow.LayerCollision = LayerBits::Layer(groundLayer).With(enemyLayer);
            arrow.timeToLive = 100;
            shots.push_back(&arrow);
        }
        Launch();
        engine.RunFrames(1, dt);  // Start
    }
    /// Every shot back at the left, flying right above the crowd's heads.
    void Launch() {
        for (int i = 0; i < volley; ++i) {
            Vec2 from{0, 2.5f + 0.01f * static_cast<float>(i)};
            bodies[i]->GetTransform().SetPosition({from.x, from.y, 0});
            Vec2 velocity{12, 0.5f};
            if (shots.empty()) {
                bodies[i]->SetGravityScale(0.05f);
                bodies[i]->SetVelocity(velocity);
            } else {
                shots[i]->Init(30, 50, velocity, 0.05f, false, nullptr, game::WEAPON_EFFECT::NONE, std::nullopt);
            }
        }
    }
    void Round() {
        Launch();
        engine.RunFrames(framesPerRound, dt);
    }
    bool AllFlying() const {
        return std::none_of(shots.begin(), shots.end(),
                            [](const game::ArrowProjectile* a) { return a->IsHit(); });
    }
};

template <class F>
double NanosecondsPer(long count, F&& work) {
    auto start = std::chrono::steady_clock::now();
    work();
    std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / static_cast<double>(count);
}

struct FrameCosts {
    double arrows = 1e30, plain = 1e30;  // nanoseconds per shot and frame
};

/// The best of a few alternating rounds of each. One world at a time: the engine and its physics
/// world are the current ones while they live.
FrameCosts Measure() {
    FrameCosts c;
    const long updates = static_cast<long>(volley) * framesPerRound;
    for (int r = 0; r < rounds; ++r) {
        {
            ShotWorld world(true);
            c.arrows = std::min(c.arrows, NanosecondsPer(updates, [&] { world.Round(); }));
        }
        {
            ShotWorld world(false);
            c.plain = std::min(c.plain, NanosecondsPer(updates, [&] { world.Round(); }));
        }
    }
    return c;
}

// ---- benchmarks ---------------------------------------------------------------------------------------

/// One second of a volley in flight. Counters: frame cost with arrows against the same frame with
/// plain bodies (what the arrows add), nanoseconds per shot and frame of each, the arrows' own part
/// per update, and heap allocations per arrow update (target 0).
void BM_ArrowVolley(benchmark::State& state) {
    FrameCosts costs = Measure();
    ShotWorld world(true);
    long before = allocations.load();
    long updates = 0;
    for (auto _ : state) {
        world.Round();
        updates += static_cast<long>(volley) * framesPerRound;
    }
    if (!world.AllFlying()) state.SkipWithError("an arrow hit something on a clear flight");
    state.counters["allocations_per_update"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(std::max(updates, 1L));
    state.counters["arrows_per_plain"] = costs.arrows / costs.plain;
    state.counters["ns_arrow_frame"] = costs.arrows;
    state.counters["ns_plain_frame"] = costs.plain;
    state.counters["ns_arrow_own"] = costs.arrows - costs.plain;
}
BENCHMARK(BM_ArrowVolley)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
