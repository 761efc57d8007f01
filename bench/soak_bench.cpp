// A soak: the campaign with upgrades played round after round in one process on one store file (ten
// rounds: 100 levels by default; FORTRESS_SOAK_ROUNDS changes it), headless with the null audio device.
// Memory must stay flat: the counters give the resident size after the first round and at the end, and
// the growth per round after the first. Meant to run under the address and undefined-behaviour
// sanitizers too (the fuzz or asan preset), where every leak and fault of 100 levels would show.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/SimRunner.h"
#include "content/Content.h"
#include "content/sounds/Sounds.h"
#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/KeyValueStore.h"
#include "game/level/GlobalValue.h"

namespace {

double ResidentMegabytes() {
    long pages = 0, resident = 0;
    if (std::FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_HundredLevelSoak(benchmark::State& state) {
    const char* asked = std::getenv("FORTRESS_SOAK_ROUNDS");
    const int rounds = asked ? std::max(2, std::atoi(asked)) : 10;
    const auto folder = std::filesystem::temp_directory_path() / ("fortress-soak-" + std::to_string(getpid()));
    double afterFirst = 0, atEnd = 0, peak = 0;
    int levels = 0, won = 0;
    for (auto _ : state) {
        std::filesystem::create_directories(folder);
        engine::KeyValueStore::SetCurrent(engine::KeyValueStore::Open(folder / "progress.db"));
        game::GlobalValue::ResetRunValues();
        engine::Audio::UseNull();
        content::RegisterSounds();
        engine::Log::SetMinimumLevel(engine::LogLevel::Error);
        engine::Engine engine;
        engine.AddSystem<engine::AudioSystem>();
        engine::PhysicsWorld::Install(engine);
        content::RegisterAll(engine);
        engine::Random::Seed(1);
        app::SimRunner runner(engine);
        for (int round = 0; round < rounds; ++round) {
            for (const app::LevelOutcome& row : runner.PlayCampaign(true)) {
                ++levels;
                won += row.won ? 1 : 0;
            }
            const double now = ResidentMegabytes();
            if (round == 0) afterFirst = now;
            atEnd = now;
            peak = std::max(peak, now);
        }
        engine::KeyValueStore::SetCurrent(nullptr);
    }
    std::filesystem::remove_all(folder);
    state.counters["levels"] = levels;
    state.counters["won"] = won;
    state.counters["rss_mb_after_first_round"] = afterFirst;
    state.counters["rss_mb_at_end"] = atEnd;
    state.counters["rss_mb_peak"] = peak;
    state.counters["growth_mb_per_round"] = rounds > 1 ? (atEnd - afterFirst) / (rounds - 1) : 0;
}
BENCHMARK(BM_HundredLevelSoak)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
