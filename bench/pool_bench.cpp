// Object pool hand-outs against indexing a plain array of the same copies, and heap allocations per
// hand-out (counted by replacing the global operator new in this program).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "AllocationCounter.h"
#include "engine/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "game/level/SpawnSystemHelper.h"


namespace {

// A pool warmed with 20 copies of one effect. The constructor takes 20 hand-outs into `copies`, so
// the array benchmark indexes objects that came from the same pool.
struct PoolWorld {
    engine::Engine e;
    engine::SceneObject* effect = nullptr;
    std::vector<engine::SceneObject*> copies;
    PoolWorld() {
        effect = &e.TemplateScene().CreateObject("HitFX");
        effect->CreateChild("spark");
        auto& pool = e.ActiveScene().CreateObject("Pool").AddComponent<game::SpawnSystemHelper>();
        pool.objectsToPreload = {engine::Ref<engine::SceneObject>(effect)};
        pool.objectsToPreloadTimes = {20};
        // Runs before the first hand-out, so the pool component has been through an engine frame
        // by then.
        e.Frame(0.02f);
        for (int i = 0; i < 20; ++i) copies.push_back(game::SpawnSystemHelper::GetNextObject(effect, false));
    }
};

void BM_PoolHandOut(benchmark::State& state) {
    PoolWorld w;
    // Read after the world is built, which keeps the set-up's allocations out of the count.
    long before = allocations.load();
    long handOuts = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(game::SpawnSystemHelper::GetNextObject(w.effect, false));
        ++handOuts;
    }
    // Zero hand-outs divide by 1 instead of 0. For example, 500 allocations over 1000 hand-outs
    // give 0.5.
    state.counters["allocations_per_handout"] =
        static_cast<double>(allocations.load() - before) / static_cast<double>(handOuts ? handOuts : 1);
}
BENCHMARK(BM_PoolHandOut);

void BM_PlainArrayRotation(benchmark::State& state) {
    PoolWorld w;
    size_t cursor = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(w.copies[cursor]);
        // Wraps by comparison: with 20 copies, cursor 19 goes back to 0.
        cursor = cursor + 1 >= w.copies.size() ? 0 : cursor + 1;
    }
}
BENCHMARK(BM_PlainArrayRotation);

}  // namespace

BENCHMARK_MAIN();
