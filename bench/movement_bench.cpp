// The movement controller's cost per move for 300 units walking among each other over a ground of
// edge and box colliders, against the same moves of a single unit on the same ground (the per-layer
// query trees should make the crowd cost nothing extra; target within 1.3), and heap allocations per
// move (counted by replacing the global operator new in this program; none expected).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <vector>

#include "AllocationCounter.h"
#include "engine/Engine.h"
#include "game/enemies/Controller2D.h"


// ---- the worlds ---------------------------------------------------------------------------------------

namespace {
using namespace engine;

constexpr int groundLayer = 8;
constexpr int enemyLayer = 9;
constexpr int crowdSize = 300;
constexpr float groundLength = 60;
constexpr float dt = 1.0f / 60.0f;
constexpr float walkSpeed = 1.5f;
constexpr float gravity = -20;
constexpr int framesPerRound = 20;
constexpr int rounds = 5;

/// A level's ground: alternating box and edge sections, two small hills of edges, and `units` walking
/// units of the enemy layer spread over it, each moved by its own controller.
struct MoveWorld {
    struct Walker {
        game::Controller2D* controller;
        Vec3 velocity;
        float direction;
    };
    Engine engine;
    std::vector<Walker> walkers;

    explicit MoveWorld(int units) {
        Layers::SetName(groundLayer, "Ground");
        Layers::SetName(enemyLayer, "Enemy");
        PhysicsWorld::Install(engine);
        Scene& scene = engine.ActiveScene();
        for (int i = 0; i < static_cast<int>(groundLength / 5); ++i) {
            auto& section = scene.CreateObject("ground");
            section.layer = groundLayer;
            float x = 2.5f + 5.0f * static_cast<float>(i);
            if (i % 2 == 0) {
                section.GetTransform().SetPosition({x, -0.5f, 0});
                section.AddComponent<BoxCollider2D>().SetSize({5, 1});
            } else {
                section.GetTransform().SetPosition({x, 0, 0});
                section.AddComponent<EdgeCollider2D>().SetPoints({{-2.5f, 0}, {2.5f, 0}});
            }
        }
        for (float x : {17.0f, 41.0f}) {
            auto& hill = scene.CreateObject("hill");
            hill.layer = groundLayer;
            hill.AddComponent<EdgeCollider2D>().SetPoints({{x, 0}, {x + 2, 0.7f}, {x + 3, 0.7f}, {x + 5, 0}});
        }
        Random::Seed(11);
        for (int i = 0; i < units; ++i) {
            auto& unit = scene.CreateObject("unit");
            unit.layer = enemyLayer;
            unit.GetTransform().SetPosition({Random::Range(2.0f, groundLength - 2), 0.5f, 0});
            unit.AddComponent<BoxCollider2D>().SetSize({0.5f, 1});
            auto& controller = unit.AddComponent<game::Controller2D>();
            controller.collisionMask = LayerBits::Layer(groundLayer);
            walkers.push_back({&controller, {}, i % 2 == 0 ? 1.0f : -1.0f});
        }
        engine.RunFrames(1, dt);               // Start
        for (int f = 0; f < 30; ++f) Frame();  // settle onto the ground
    }

    /// One move of one walker, as a walking unit makes it each frame.
    void Step(Walker& w) {
        float x = w.controller->GetTransform().Position().x;
        if (x < 1 || w.controller->collisions.left) w.direction = 1;
        if (x > groundLength - 1 || w.controller->collisions.right) w.direction = -1;
        w.velocity.x = walkSpeed * w.direction;
        w.velocity.y += gravity * dt;
        w.controller->Move(w.velocity * dt, false, w.direction > 0, true);
        if (w.controller->collisions.below) w.velocity.y = 0;
    }
    /// Every walker moves once.
    void Frame() {
        for (Walker& w : walkers) Step(w);
    }
};

struct MoveCosts {
    double crowd = 1e30, alone = 1e30;
};

/// Nanoseconds per move of `moves` moves made by `makeMoves`.
template <class F>
double NanosecondsPerMove(long moves, F&& makeMoves) {
    auto start = std::chrono::steady_clock::now();
    makeMoves();
    std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
    return spent.count() / static_cast<double>(moves);
}

/// The best of a few alternating rounds of each, so that a busy moment spoils no ratio. The lone
/// unit makes as many moves per round as the whole crowd. One world at a time: the engine and its
/// physics world are the current ones while they live.
MoveCosts MeasureMoves() {
    MoveCosts costs;
    const long moves = static_cast<long>(crowdSize) * framesPerRound;
    for (int r = 0; r < rounds; ++r) {
        {
            MoveWorld crowd(crowdSize);
            costs.crowd = std::min(costs.crowd, NanosecondsPerMove(moves, [&] {
                                       for (int f = 0; f < framesPerRound; ++f) crowd.Frame();
                                   }));
        }
        {
            MoveWorld alone(1);
            costs.alone = std::min(costs.alone, NanosecondsPerMove(moves, [&] {
                                       for (long m = 0; m < moves; ++m) alone.Step(alone.walkers[0]);
                                   }));
        }
    }
    return costs;
}

// ---- benchmarks ---------------------------------------------------------------------------------------

/// One frame of 300 walking units. Counters: cost per move in the crowd against one unit alone on the
/// same ground (target within 1.3), nanoseconds per move of each, moves per second in the crowd, and
/// heap allocations per move (target 0).
void BM_CrowdMoves(benchmark::State& state) {
    MoveCosts costs = MeasureMoves();
    MoveWorld world(crowdSize);
    bool grounded = std::all_of(world.walkers.begin(), world.walkers.end(),
                                [](const MoveWorld::Walker& w) { return w.controller->collisions.below; });
    if (!grounded) state.SkipWithError("a unit is not standing on the ground");
    long before = allocations.load();
    long moves = 0;
    for (auto _ : state) {
        world.Frame();
        moves += crowdSize;
    }
    state.counters["allocations_per_move"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(moves ? moves : 1);
    state.counters["crowd_vs_alone"] = costs.crowd / costs.alone;
    state.counters["ns_per_move_crowd"] = costs.crowd;
    state.counters["ns_per_move_alone"] = costs.alone;
    state.counters["moves_per_second"] = 1e9 / costs.crowd;
}
BENCHMARK(BM_CrowdMoves)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
