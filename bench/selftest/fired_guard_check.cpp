// A benchmark whose sanity guard always fires. CTest runs it expecting failure, so that a guard firing
// in a real benchmark is known to fail its CTest entry rather than pass quietly.
#include <benchmark/benchmark.h>

static void BM_GuardFires(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(state.iterations());
    state.SkipWithError("the guard fired on purpose");
}
BENCHMARK(BM_GuardFires);

BENCHMARK_MAIN();
