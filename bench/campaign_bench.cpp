// The whole campaign as `fortress sim --campaign --upgrades` plays it: thirty levels on one fresh store,
// shopping between levels, headless with the null audio device. Reports simulated seconds per
// wall-clock second (`x_realtime`, target 500) and the levels won.
#include <benchmark/benchmark.h>

#include "app/SimRunner.h"
#include "content/Content.h"
#include "content/sounds/Sounds.h"
#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/KeyValueStore.h"
#include "game/level/GlobalValue.h"

namespace {

void BM_UpgradedCampaign(benchmark::State& state) {
    engine::Audio::UseNull();
    content::RegisterSounds();
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    double sim = 0, wall = 0;
    int won = 0, levels = 0;
    for (auto _ : state) {
        engine::KeyValueStore::SetCurrent(engine::KeyValueStore::OpenInMemory());
        game::GlobalValue::ResetRunValues();
        engine::Engine engine;
        engine.AddSystem<engine::AudioSystem>();
        engine::PhysicsWorld::Install(engine);
        content::RegisterAll(engine);
        engine::Random::Seed(1);
        app::SimRunner runner(engine);
        for (const app::LevelOutcome& row : runner.PlayCampaign(true)) {
            sim += row.simSeconds;
            wall += row.wallSeconds;
            won += row.won ? 1 : 0;
            ++levels;
        }
    }
    if (levels == 0) state.SkipWithError("the campaign has no levels");
    state.counters["x_realtime"] = wall > 0 ? sim / wall : 0;
    state.counters["sim_s"] = sim;
    state.counters["levels_won"] = won;
    state.counters["levels"] = levels;
}
BENCHMARK(BM_UpgradedCampaign)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
