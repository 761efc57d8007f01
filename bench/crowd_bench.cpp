// What a level frame costs as its crowd grows, headless (no drawing, the null audio device), on the
// stress level of `LevelFixture`: enemies walking at the wall while 20 archers shoot and kill them.
//
// - BM_CrowdGrowth: the whole frame with 2,000 enemies against the same frame with 1,000, built and
//   timed one after the other in each of three rounds, in alternating order, each crowd's best round
//   kept (`ratio_2000_to_1000`; linear growth gives 2). /0 puts both crowds on the same 16 units of field, so the bigger one is
//   twice as dense (twice the neighbours for every body and every scan); /1 gives the bigger crowd
//   twice the field, at the same density.
// - BM_SteadyStressFrame: heap allocations per frame of the 300-enemy level (spread over 40 units,
//   the wall unbreakable so the fight goes on) once it has run for thirty seconds (arrows, floating
//   texts, effects and physics bindings have their working sets by then), kills included.
// - BM_LongLevelObjects: a level whose spawner sends in an enemy a second for ten simulated minutes:
//   the components alive, the spawned units on the field and the level's listener entries after one
//   minute and after ten (a unit that died and left the field is destroyed when the next comes, so
//   only the field should change the count), and the dead units still kept at the end.
#include "AllocationCounter.h"
// (the counter first: it replaces operator new for the whole program)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <vector>

#include "LevelFixture.h"
#include "game/level/GameManager.h"
#include "game/level/LevelEnemyManager.h"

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
    // Each crowd plays 300 timed frames per round; the order alternates between rounds so that
    // neither always gets the warmer (or the busier) machine, and each keeps its best round, as the
    // other paired benchmarks do, so that a busy moment of the shared machine spoils no ratio.
    constexpr int kFrames = 300;
    constexpr float kField = 16.0f;
    const float bigField = state.range(0) ? 2 * kField : kField;
    double small = 1e30, big = 1e30;
    bool smallFirst = true;
    for (auto _ : state) {
        if (smallFirst) small = std::min(small, CrowdFrameMs(1000, kField, kFrames));
        big = std::min(big, CrowdFrameMs(2000, bigField, kFrames));
        if (!smallFirst) small = std::min(small, CrowdFrameMs(1000, kField, kFrames));
        smallFirst = !smallFirst;
    }
    state.counters["ms_1000"] = small;
    state.counters["ms_2000"] = big;
    state.counters["ratio_2000_to_1000"] = big / small;
}
BENCHMARK(BM_CrowdGrowth)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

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

/// Spawned units on the field now (active), and dead ones the level still keeps.
struct Spawned {
    int onField = 0;
    int deadKept = 0;
};
Spawned CountSpawned() {
    Spawned n;
    if (auto* waves = game::LevelEnemyManager::Instance())
        for (const auto& unit : waves->listEnemySpawned)
            if (unit) (unit->ActiveInHierarchy() ? n.onField : n.deadKept) += 1;
    return n;
}

void BM_LongLevelObjects(benchmark::State& state) {
    double at1 = 0, at10 = 0, field1 = 0, field10 = 0, kept10 = 0, listeners1 = 0, listeners10 = 0, coins = 0;
    for (auto _ : state) {
        bench::FreshStore();
        engine::Engine engine;
        bench::PrepareEngine(engine);
        bench::FieldCrowd(engine, 0, 10);
        bench::HoldTheWall();
        // The level's spawner sends in an enemy a second, for the whole ten minutes and more.
        auto* waves = game::LevelEnemyManager::Instance();
        engine::SceneObject* unit = bench::FirstEnemyTemplate(engine);
        if (!waves || !unit) {
            state.SkipWithError("the level has no spawner or no enemy template");
            return;
        }
        waves->StopAllTasks();
        game::EnemySpawn stream;
        stream.wait = 0;
        stream.enemy = unit;
        stream.numberEnemy = 11 * 60;
        stream.rate = 1;
        waves->EnemyWaves = {game::EnemyWave{0, {stream}}};
        waves->IPlay();
        const int start = game::GlobalValue::SavedCoins();
        const int minute = 60 * 60;
        auto listeners = [] {
            auto* gm = game::GameManager::Instance();
            return gm ? static_cast<double>(gm->listeners.size()) : 0;
        };
        for (int frame = 1; frame <= 10 * minute; ++frame) {
            engine.Frame(bench::kFrame);
            if (frame == minute) {
                at1 = static_cast<double>(engine.LiveComponentCount());
                field1 = CountSpawned().onField;
                listeners1 = listeners();
            }
        }
        at10 = static_cast<double>(engine.LiveComponentCount());
        field10 = CountSpawned().onField;
        kept10 = CountSpawned().deadKept;
        listeners10 = listeners();
        coins = game::GlobalValue::SavedCoins() - start;
    }
    state.counters["components_1min"] = at1;
    state.counters["components_10min"] = at10;
    state.counters["on_field_1min"] = field1;
    state.counters["on_field_10min"] = field10;
    state.counters["dead_kept_10min"] = kept10;
    state.counters["listeners_1min"] = listeners1;
    state.counters["listeners_10min"] = listeners10;
    state.counters["coins_earned"] = coins;
}
BENCHMARK(BM_LongLevelObjects)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
