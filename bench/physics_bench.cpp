// Costs of the physics queries that the game makes every frame, as ratios against baselines measured
// in the same run: a ground ray in a crowd against the same ray with the ground alone (the per-layer
// trees should make them equal), the engine's ray against a plain Box2D world ray on the same world,
// and heap allocations per query (none expected).
#include <benchmark/benchmark.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <optional>

#include "AllocationCounter.h"
#include "engine/Engine.h"
#include "engine/physics/box2d/Box2dBackend.h"


// ---- the worlds ---------------------------------------------------------------------------------------

namespace {
using namespace engine;

constexpr int groundLayer = 8;
constexpr int enemyLayer = 9;
constexpr int crowdSize = 300;
constexpr int rayCount = 64;
constexpr int repetitions = 20000;
constexpr int rounds = 5;

/// A level's floor, with or without a crowd of 300 units standing on it.
struct BenchWorld {
    Engine engine;

    explicit BenchWorld(bool crowd) {
        Layers::SetName(groundLayer, "Ground");
        Layers::SetName(enemyLayer, "Enemy");
        PhysicsWorld::Install(engine);
        Scene& scene = engine.ActiveScene();
        auto& ground = scene.CreateObject("ground");
        ground.layer = groundLayer;
        ground.GetTransform().SetPosition({30, -0.5f, 0});
        ground.AddComponent<BoxCollider2D>().SetSize({80, 1});
        if (crowd) {
            Random::Seed(7);
            for (int i = 0; i < crowdSize; ++i) {
                auto& unit = scene.CreateObject("unit");
                unit.layer = enemyLayer;
                unit.GetTransform().SetPosition({Random::Range(0.0f, 30.0f), 0.5f, 0});
                unit.AddComponent<BoxCollider2D>().SetSize({0.5f, 1});
            }
        }
        Physics2D::SyncTransforms();
    }
    b2World& Box2d() { return PhysicsWorld::Current()->Backend().World(); }
};

/// Ray origins over the crowd: a unit's ground probe, from above its head down to below its feet.
std::array<Vec2, rayCount> RayOrigins() {
    std::array<Vec2, rayCount> origins{};
    for (int i = 0; i < rayCount; ++i) origins[static_cast<size_t>(i)] = {0.3f + 29.4f * i / rayCount, 1.5f};
    return origins;
}
const std::array<Vec2, rayCount> origins = RayOrigins();
constexpr Vec2 down{0, -1};
constexpr float rayLength = 3;

RaycastHit2D EngineRay(int i) {
    return Physics2D::Raycast(origins[static_cast<size_t>(i % rayCount)], down, rayLength,
                              LayerBits::Layer(groundLayer));
}

/// A plain Box2D world ray, filtered to the ground in its callback as Box2D leaves it to the caller.
class NearestGround final : public b2RayCastCallback {
  public:
    float ReportFixture(b2Fixture* fixture, const b2Vec2& p, const b2Vec2& n, float fraction) override {
        auto* c = reinterpret_cast<const ColliderBinding*>(fixture->GetUserData().pointer);
        if (c->layer != groundLayer) return -1;  // not ours: go on as if it were not there
        hit = fixture;
        point = p;
        normal = n;
        return fraction;
    }
    b2Fixture* hit = nullptr;
    b2Vec2 point{0, 0}, normal{0, 0};
};

b2Fixture* RawRay(b2World& world, int i) {
    Vec2 o = origins[static_cast<size_t>(i % rayCount)];
    NearestGround callback;
    world.RayCast(&callback, {o.x, o.y}, {o.x, o.y - rayLength});
    return callback.hit;
}

template <class F>
double NanosecondsPerCall(F&& f) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < repetitions; ++i) benchmark::DoNotOptimize(f(i));
    std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / repetitions;
}

struct RayCosts {
    double engineAlone = 1e30, rawAlone = 1e30, engineCrowd = 1e30, rawCrowd = 1e30;
};

/// The best of a few alternating rounds of each, so that a busy moment spoils no ratio.
RayCosts MeasureRays() {
    RayCosts costs;
    for (int r = 0; r < rounds; ++r) {
        for (bool crowd : {false, true}) {
            BenchWorld world(crowd);
            b2World& box2d = world.Box2d();
            double e = NanosecondsPerCall(EngineRay);
            double raw = NanosecondsPerCall([&box2d](int i) { return RawRay(box2d, i); });
            (crowd ? costs.engineCrowd : costs.engineAlone) =
                std::min(crowd ? costs.engineCrowd : costs.engineAlone, e);
            (crowd ? costs.rawCrowd : costs.rawAlone) =
                std::min(crowd ? costs.rawCrowd : costs.rawAlone, raw);
        }
    }
    return costs;
}

// ---- benchmarks ---------------------------------------------------------------------------------------

/// The movement controller's ground ray among 300 units. Counters: crowd / ground alone (target
/// within 1.2), and the same for a plain Box2D world ray (what one tree for all layers would cost).
void BM_GroundRayInACrowd(benchmark::State& state) {
    RayCosts costs = MeasureRays();
    BenchWorld world(true);
    if (!EngineRay(0)) state.SkipWithError("the ray missed the ground");
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(EngineRay(i++));
    state.counters["crowd_vs_ground_alone"] = costs.engineCrowd / costs.engineAlone;
    state.counters["plain_box2d_crowd_vs_alone"] = costs.rawCrowd / costs.rawAlone;
    state.counters["ns_engine_alone"] = costs.engineAlone;
    state.counters["ns_engine_crowd"] = costs.engineCrowd;
}
BENCHMARK(BM_GroundRayInACrowd);

/// The engine's ray (synchronisation check, layer trees, hit record) against a plain Box2D world
/// ray on the same world. Counters: engine / plain on the ground alone (target within 1.5), where
/// both walk the same shapes, and in the crowd, where the plain ray walks the units too.
void BM_EngineRayAgainstPlainBox2d(benchmark::State& state) {
    RayCosts costs = MeasureRays();
    BenchWorld world(false);
    b2World& box2d = world.Box2d();
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(RawRay(box2d, i++));
    state.counters["engine_vs_plain_ground_alone"] = costs.engineAlone / costs.rawAlone;
    state.counters["engine_vs_plain_crowd"] = costs.engineCrowd / costs.rawCrowd;
    state.counters["ns_plain_alone"] = costs.rawAlone;
    state.counters["ns_plain_crowd"] = costs.rawCrowd;
}
BENCHMARK(BM_EngineRayAgainstPlainBox2d);

/// Every kind of query the game makes, in the crowd. Counter: heap allocations per query (target 0),
/// counted by the replaced global operator new of AllocationCounter.h.
void BM_AllocationsPerQuery(benchmark::State& state) {
    BenchWorld world(true);
    LayerBits enemies = LayerBits::Layer(enemyLayer);
    std::array<RaycastHit2D, 16> hits;
    std::array<Collider2D*, 16> found{};
    auto queries = [&](int i) {
        Vec2 o = origins[static_cast<size_t>(i % rayCount)];
        int n = 0;
        n += static_cast<bool>(Physics2D::Raycast(o, down, rayLength));
        n += static_cast<int>(Physics2D::RaycastAll(o, down, rayLength).size());
        n += static_cast<bool>(Physics2D::Linecast(o, {o.x + 5, o.y - 1}, enemies));
        n += Physics2D::OverlapCircle(o, 1, enemies) != nullptr;
        n += static_cast<int>(Physics2D::OverlapCircleAll(o, 3, enemies).size());
        n += static_cast<int>(Physics2D::OverlapBoxAll(o, {5, 2}, 0, enemies).size());
        n += Physics2D::OverlapPoint({o.x, 0.5f}) != nullptr;
        n += static_cast<int>(Physics2D::CircleCastAll(o, 100, {0, 0}, 0, enemies).size());
        n += static_cast<bool>(Physics2D::BoxCast(o, {1, 1}, 0, {1, 0}, 5, enemies));
        n += Physics2D::RaycastNonAlloc(o, {1, 0}, hits, 30, enemies);
        n += Physics2D::OverlapCircleNonAlloc(o, 2, found, enemies);
        return n;
    };
    constexpr int kinds = 11;
    queries(0);  // the first use may size the buffers
    long before = allocations.load();
    int i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(queries(i++));
    long made = allocations.load() - before;
    state.counters["allocs_per_query"] = static_cast<double>(made) / (static_cast<double>(i) * kinds);
}
BENCHMARK(BM_AllocationsPerQuery);

}  // namespace

BENCHMARK_MAIN();
