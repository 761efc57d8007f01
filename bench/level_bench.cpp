// Whole levels as the simulator plays them, in simulated seconds per wall-clock second (`x_realtime`;
// the target is 200 for a campaign level), and a stress level: 300 enemies on the field at once
// against 20 archers and their arrows (target 20). Headless: no drawing, the null audio device.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

#include "app/SimRunner.h"
#include "content/Content.h"
#include "content/level/PlayingScene.h"
#include "content/sounds/Sounds.h"
#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/KeyValueStore.h"
#include "game/level/GameManager.h"
#include "game/level/GlobalValue.h"

namespace {

void Prepare(engine::Engine& engine) {
    static bool sounds = false;
    engine::Audio::UseNull();
    if (!sounds) content::RegisterSounds();
    sounds = true;
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    engine.AddSystem<engine::AudioSystem>();
    engine::PhysicsWorld::Install(engine);
    content::RegisterAll(engine);
}

void FreshStore() {
    engine::KeyValueStore::SetCurrent(engine::KeyValueStore::OpenInMemory());
    game::GlobalValue::ResetRunValues();
}

void BM_WholeLevel(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    double sim = 0, wall = 0;
    int won = 0, runs = 0;
    for (auto _ : state) {
        FreshStore();
        engine::Engine engine;
        Prepare(engine);
        engine::Random::Seed(1);
        app::SimRunner runner(engine);
        app::LevelOutcome out = runner.PlayLevel(level);
        sim += out.simSeconds;
        wall += out.wallSeconds;
        won += out.won ? 1 : 0;
        ++runs;
    }
    state.counters["x_realtime"] = wall > 0 ? sim / wall : 0;
    state.counters["sim_s"] = runs ? sim / runs : 0;
    state.counters["won"] = runs ? static_cast<double>(won) / runs : 0;
}
BENCHMARK(BM_WholeLevel)->Arg(1)->Arg(5)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);

/// The level scene with `enemies` copies of the first enemy kind spread over the field and `archers`
/// archers in rows over the wall, stepped for a few simulated seconds of the fight.
void BM_StressLevel(benchmark::State& state) {
    const int enemies = 300, archers = 20;
    const float seconds = 5, dt = 1.0f / 60.0f;
    double sim = 0, wall = 0;
    int fielded = 0, manned = 0;
    for (auto _ : state) {
        FreshStore();
        engine::Engine engine;
        Prepare(engine);
        engine::Random::Seed(1);
        engine.LoadScene("Playing", false);
        engine.Frame(dt);
        engine.Frame(dt);
        engine::Engine& e = engine::Engine::Current();
        fielded = manned = 0;
        for (const std::string& kind : content::PlayingRoster::EnemyKinds()) {
            if (!e.HasResource(kind)) continue;
            engine::SceneObject* unit = e.LoadResource(kind);
            for (int i = 0; i < enemies; ++i, ++fielded)
                engine::Instantiate(*unit, {2.0f + 16.0f * static_cast<float>(i) / enemies, -2.0f, 0},
                                    engine::Quat::Euler({0, 0, 0}));
            break;
        }
        if (e.HasResource(content::PlayingRoster::WallArcherResource())) {
            engine::SceneObject* archer = e.LoadResource(content::PlayingRoster::WallArcherResource());
            for (int i = 0; i < archers; ++i, ++manned)
                engine::Instantiate(*archer,
                                    {-6.0f + 0.3f * static_cast<float>(i % 5), 0.6f + 0.9f * (i / 5), 0},
                                    engine::Quat::Euler({0, 180, 0}));
        }
        const float start = engine::Time::time;
        auto wallStart = std::chrono::steady_clock::now();
        while (engine::Time::time - start < seconds) engine.Frame(dt);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        sim += engine::Time::time - start;
    }
    state.counters["x_realtime"] = wall > 0 ? sim / wall : 0;
    state.counters["enemies"] = fielded;
    state.counters["archers"] = manned;
}
BENCHMARK(BM_StressLevel)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
