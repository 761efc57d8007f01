// The archer's aiming search, one search per shot, over a table of 1,000 targets spread over the
// battlefield in front of a wall archer, against the same loops (the same angles, the same samples
// per arc) doing no work per sample: the floor that the loops alone cost. Both are timed target by
// target in the same run and reported as medians over the table, with their ratio.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/core/Random.h"
#include "game/archers/BallisticAim.h"

namespace {
using engine::Vec2;
using game::BallisticAim;
using Clock = std::chrono::steady_clock;

constexpr int targetCount = 1000;
constexpr int rounds = 5;
const Vec2 firePoint{0, 3.2f};  // an archer's bow on top of the wall

struct Target {
    Vec2 aimPoint;
    /// Samples of each arc that the search evaluates, in order.
    std::vector<int> arcSamples;
};

/// Enemies from the foot of the wall out to the edge of the archers' reach, at heights from the
/// ground to a flyer's.
std::vector<Target> MakeTable(const BallisticAim& aim) {
    engine::Random::Seed(7);
    std::vector<Target> table(targetCount);
    for (Target& t : table) {
        t.aimPoint = {engine::Random::Range(1.5f, 14.0f), engine::Random::Range(0.1f, 3.0f)};
        BallisticAim::Result r = aim.Search(firePoint, t.aimPoint, true);
        float a = BallisticAim::LineOfSight(firePoint, t.aimPoint);
        for (int i = 0; i < r.angles; ++i, a += aim.stepAngle)
            t.arcSamples.push_back(aim.Evaluate(firePoint, t.aimPoint, a, BallisticAim::maxSamples).samples);
    }
    return table;
}

/// The search's loops with nothing inside: one pass per angle, one empty step per sample.
long EmptyLoops(const Target& t) {
    long steps = 0;
    for (int samples : t.arcSamples) {
        for (int k = 0; k < samples; ++k) {
            benchmark::DoNotOptimize(k);
            ++steps;
        }
        benchmark::ClobberMemory();
    }
    return steps;
}

double Median(std::vector<double> v) {
    std::nth_element(v.begin(), v.begin() + static_cast<long>(v.size() / 2), v.end());
    return v[v.size() / 2];
}

template <class F>
double Nanoseconds(F&& work) {
    Clock::time_point start = Clock::now();
    work();
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

/// One aiming search per target. Counters: median nanoseconds of a search and of its empty loops
/// (each the best of a few rounds per target, so a busy moment spoils neither), their ratio, and
/// the mean angles and samples of a search.
void BM_AimSearch(benchmark::State& state) {
    BallisticAim aim;
    std::vector<Target> table = MakeTable(aim);
    std::vector<double> search(targetCount, 1e30), floor(targetCount, 1e30);
    for (int r = 0; r < rounds; ++r) {
        for (int i = 0; i < targetCount; ++i) {
            const Target& t = table[static_cast<size_t>(i)];
            search[static_cast<size_t>(i)] = std::min(search[static_cast<size_t>(i)], Nanoseconds([&] {
                                                          BallisticAim::Result result =
                                                              aim.Search(firePoint, t.aimPoint, true);
                                                          benchmark::DoNotOptimize(result.angle);
                                                      }));
            floor[static_cast<size_t>(i)] = std::min(floor[static_cast<size_t>(i)], Nanoseconds([&] {
                                                         long steps = EmptyLoops(t);
                                                         benchmark::DoNotOptimize(steps);
                                                     }));
        }
    }
    size_t next = 0;
    for (auto _ : state) {
        const Target& t = table[next];
        BallisticAim::Result result = aim.Search(firePoint, t.aimPoint, true);
        benchmark::DoNotOptimize(result.angle);
        next = (next + 1) % table.size();
    }
    double angles = 0, samples = 0;
    for (const Target& t : table) {
        angles += static_cast<double>(t.arcSamples.size());
        for (int s : t.arcSamples) samples += s;
    }
    double searchMedian = Median(search), floorMedian = Median(floor);
    state.counters["search_median_ns"] = searchMedian;
    state.counters["empty_loops_median_ns"] = floorMedian;
    state.counters["search_vs_empty_loops"] = searchMedian / floorMedian;
    state.counters["angles_per_search"] = angles / targetCount;
    state.counters["samples_per_search"] = samples / targetCount;
}
BENCHMARK(BM_AimSearch)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
