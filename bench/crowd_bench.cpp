// What a level frame costs as its crowd grows, headless (no drawing, the null audio device), on the
// stress level of `LevelFixture`: enemies walking at the wall while 20 archers shoot and kill them.
//
// - BM_CrowdGrowth: the whole frame with 2,000 enemies against the same frame with 1,000, built and
//   timed one after the other in each iteration, in alternating order (`ratio_2000_to_1000`;
//   linear growth gives 2). /0 puts both crowds on the same 16 units of field, so the bigger one is
//   twice as dense (twice the neighbours for every body and every scan); /1 gives the bigger crowd
//   twice the field, at the same density.
// - BM_SteadyStressFrame: heap allocations per frame of the 300-enemy level (spread over 40 units,
//   the wall unbreakable so the fight goes on) once it has run for thirty seconds (arrows, floating
//   texts, effects and physics bindings have their working sets by then), kills included.
// - BM_LongLevelObjects: a level fed an enemy a second for ten simulated minutes: the components
//   alive and the level's listener entries, besides those of the enemies themselves, after one
//   minute and after ten.
#include "AllocationCounter.h"
// (the counter first: it replaces operator new for the whole program)
#include <benchmark/benchmark.h>

#include <ctime>
#include <vector>

#include "LevelFixture.h"
#include "game/level/GameManager.h"

namespace {

// CPU time of this thread: on a shared machine the wall clock also counts the time the thread
// waited for a core, which is not the frame's cost.
double ThreadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

/// CPU milliseconds per frame of a fresh crowd of `enemies` spread over `field` units, after a second
/// of walking.
double CrowdFrameMs(int enemies, float field, int frames) {
    bench::FreshStore();
    engine::Engine engine;
    bench::PrepareEngine(engine);
    bench::FieldCrowd(engine, enemies, 20, field);
    for (int i = 0; i < 60; ++i) engine.Frame(bench::kFrame);
    const double start = ThreadSeconds();
    for (int i = 0; i < frames; ++i) engine.Frame(bench::kFrame);
    return (ThreadSeconds() - start) * 1000 / frames;
}

void BM_CrowdGrowth(benchmark::State& state) {
    // Each crowd plays 300 timed frames; the order alternates between iterations so that neither
    // always gets the warmer (or the busier) machine.
    constexpr int kFrames = 300;
    constexpr float kField = 16.0f;
    const float bigField = state.range(0) ? 2 * kField : kField;
    double small = 0, big = 0;
    bool smallFirst = true;
    for (auto _ : state) {
        if (smallFirst) small += CrowdFrameMs(1000, kField, kFrames);
        big += CrowdFrameMs(2000, bigField, kFrames);
        if (!smallFirst) small += CrowdFrameMs(1000, kField, kFrames);
        smallFirst = !smallFirst;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["ms_1000"] = small / n;
    state.counters["ms_2000"] = big / n;
    state.counters["ratio_2000_to_1000"] = small > 0 ? big / small : 0;
}
BENCHMARK(BM_CrowdGrowth)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(2);

void BM_SteadyStressFrame(benchmark::State& state) {
    bench::FreshStore();
    engine::Engine engine;
    bench::PrepareEngine(engine);
    bench::FieldCrowd(engine, 300, 20, 40);
    bench::HoldTheWall();
    for (int i = 0; i < 1800; ++i) engine.Frame(bench::kFrame);
    const int coins = game::GlobalValue::SavedCoins();
    const long before = allocations.load();
    long frames = 0;
    for (auto _ : state) {
        engine.Frame(bench::kFrame);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(allocations.load() - before) / static_cast<double>(frames) : 0;
    state.counters["frames"] = static_cast<double>(frames);
    state.counters["coins_earned"] = game::GlobalValue::SavedCoins() - coins;
    auto* gm = game::GameManager::Instance();
    state.counters["still_playing"] = gm && gm->State == game::GameState::Playing ? 1 : 0;
}
BENCHMARK(BM_SteadyStressFrame)->Unit(benchmark::kMicrosecond);

/// Components alive in the scene, leaving out those of `spawned` (dead enemies stay, deactivated,
/// until the level ends: they are what the waves brought, not what the frames made).
double ComponentsBesides(engine::Engine& engine, const std::vector<engine::Ref<engine::SceneObject>>& spawned) {
    size_t theirs = 0;
    for (const auto& unit : spawned)
        if (unit) theirs += unit->GetComponentsInChildren<engine::Component>(true).size();
    return static_cast<double>(engine.LiveComponents().size() - theirs);
}

void BM_LongLevelObjects(benchmark::State& state) {
    double at1 = 0, at10 = 0, listeners1 = 0, listeners10 = 0, coins = 0, spawnedCount = 0;
    for (auto _ : state) {
        bench::FreshStore();
        engine::Engine engine;
        bench::PrepareEngine(engine);
        bench::FieldCrowd(engine, 0, 10);
        bench::HoldTheWall();
        engine::SceneObject* unit = bench::FirstEnemyTemplate(engine);
        std::vector<engine::Ref<engine::SceneObject>> spawned;
        const int start = game::GlobalValue::SavedCoins();
        const int minute = 60 * 60;
        auto listeners = [&] {
            auto* gm = game::GameManager::Instance();
            return gm ? static_cast<double>(gm->listeners.size() - spawned.size()) : 0;
        };
        for (int frame = 1; frame <= 10 * minute; ++frame) {
            if (unit && frame % 60 == 0)  // an enemy a second walks in from the right
                spawned.emplace_back(
                    &engine::Instantiate(*unit, {14.0f, -2.0f, 0}, engine::Quat::Euler({0, 0, 0})));
            engine.Frame(bench::kFrame);
            if (frame == minute) {
                at1 = ComponentsBesides(engine, spawned);
                listeners1 = listeners();
            }
        }
        at10 = ComponentsBesides(engine, spawned);
        listeners10 = listeners();
        coins = game::GlobalValue::SavedCoins() - start;
        spawnedCount = static_cast<double>(spawned.size());
    }
    state.counters["components_1min"] = at1;
    state.counters["components_10min"] = at10;
    state.counters["other_listeners_1min"] = listeners1;
    state.counters["other_listeners_10min"] = listeners10;
    state.counters["enemies"] = spawnedCount;
    state.counters["coins_earned"] = coins;
}
BENCHMARK(BM_LongLevelObjects)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
