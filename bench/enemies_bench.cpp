// 300 enemies of the eight kinds walking at the wall, frame by frame, against the same scene with the
// enemies standing idle (target within 4): the level is playing and every unit stands in its IDLE
// state, held on the ground by its movement controller, but neither probes for targets, decides nor
// walks. A second baseline has the level not started at all, where the units skip their movement
// altogether and only their bookkeeping and animation run. Counters: simulated frames per second of
// each, the ratios, and heap allocations per frame in steady state (counted by replacing the global
// operator new in this program; target 0).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "content/enemies/EnemyLayers.h"
#include "content/enemies/EnemyTemplates.h"
#include "content/sounds/Sounds.h"
#include "AllocationCounter.h"
#include "engine/Engine.h"
#include "game/enemies/SmartEnemyGrounded.h"
#include "game/level/GameManager.h"
#include "game/level/SpawnSystemHelper.h"
#include "game/level/TheFortrest.h"


// ---- the level ----------------------------------------------------------------------------------------

namespace {
using namespace engine;

constexpr int kUnits = 300;
constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUp = 60;
constexpr int kFramesPerRound = 90;
constexpr int kRounds = 3;
const char* const kKinds[] = {"SwordFighter", "Brute", "Gunner",   "Grenadier",
                              "Summoner",     "Flyer", "Burrower", "Bomber"};

/// A level with the wall (too strong to fall) and no archers, and 300 enemies lined up from 12 units
/// in front of it, too far to reach it while they are measured.
struct Level {
    Engine engine;
    game::GameManager* gm = nullptr;
    std::vector<game::SmartEnemyGrounded*> units;

    enum class Mode { Walking, Standing, NotStarted };

    explicit Level(Mode mode) {
        static bool sounds = [] {
            content::RegisterSounds();
            return true;
        }();
        (void)sounds;
        Log::SetMinimumLevel(LogLevel::Error);
        PhysicsWorld::Install(engine);
        content::EnemyTemplates::Register(engine);
        Scene& scene = engine.ActiveScene();

        SceneObject& ground = scene.CreateObject("Ground");
        ground.layer = content::EnemyLayers::Ground();
        ground.GetTransform().SetPosition({200, -0.5f, 0});
        ground.AddComponent<BoxCollider2D>().SetSize({420, 1});

        SceneObject& wall = scene.CreateObject("Wall");
        wall.SetActive(false);
        wall.layer = content::EnemyLayers::Player();
        wall.GetTransform().SetPosition({-6, 0, 0});
        auto& body = wall.AddComponent<BoxCollider2D>();
        body.SetSize({2, 2.5f});
        body.SetOffset({0, 1.25f});
        game::FortrestLevel strong;
        strong.maxHealth = 1e9f;
        wall.AddComponent<game::TheFortrest>().fortrestLevels = {strong};
        wall.SetActive(true);

        SceneObject& host = scene.CreateObject("GameManager");
        gm = &host.AddComponent<game::GameManager>();
        content::EnemyTemplates::AddToPool(host.AddComponent<game::SpawnSystemHelper>());
        engine.RunFrames(1, kFrame);

        for (int i = 0; i < kUnits; ++i) {
            SceneObject* source = Resources::Load(content::EnemyTemplates::ResourceName(kKinds[i % 8]));
            SceneObject& unit =
                Instantiate(*source, {7 + 0.9f * static_cast<float>(i), 0, 0}, Quat::Identity());
            auto* enemy = unit.GetComponent<game::SmartEnemyGrounded>();
            // A unit that parachutes in stands idle until something moves it: here, for good.
            if (mode == Mode::Standing) enemy->startBehavior = game::STARTBEHAVIOR::PARACHUTE;
            units.push_back(enemy);
        }
        if (mode != Mode::NotStarted) gm->StartGame();
        engine.RunFrames(kWarmUp, kFrame);
    }
    void Frame() { engine.Frame(kFrame); }
    int Walking() const {
        int n = 0;
        for (auto* u : units) n += u->enemyState == game::ENEMYSTATE::WALK && std::abs(u->velocity.x) > 0.1f;
        return n;
    }
};

struct FrameCosts {
    double walking = 1e30, standing = 1e30, notStarted = 1e30;
    double walkingAllocations = 0, standingAllocations = 0;
    int walkers = 0;
};

/// Seconds per frame over a round, and the allocations made in it.
double Round(Level& level, double& allocationsPerFrame) {
    long before = allocations.load();
    auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < kFramesPerRound; ++f) level.Frame();
    std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    allocationsPerFrame = static_cast<double>(allocations.load() - before) / kFramesPerRound;
    return spent.count() / kFramesPerRound;
}

/// The best of a few alternating rounds of each, so that a busy moment spoils no ratio. One level
/// at a time: the engine and its physics world are the current ones while they live.
FrameCosts Measure() {
    FrameCosts costs;
    using Mode = Level::Mode;
    for (int r = 0; r < kRounds; ++r) {
        double a = 0;
        {
            Level level(Mode::Walking);
            costs.walking = std::min(costs.walking, Round(level, a));
            costs.walkingAllocations = std::max(costs.walkingAllocations, a);
            costs.walkers = level.Walking();
        }
        {
            Level level(Mode::Standing);
            costs.standing = std::min(costs.standing, Round(level, a));
            costs.standingAllocations = std::max(costs.standingAllocations, a);
        }
        {
            Level level(Mode::NotStarted);
            costs.notStarted = std::min(costs.notStarted, Round(level, a));
        }
    }
    return costs;
}

// ---- benchmarks ---------------------------------------------------------------------------------------

/// One frame of the level with 300 walking enemies. Counters: the cost of a walking frame against an
/// idle one (`walking_vs_idle`; target within 4) and against one of the level not started, each one's
/// simulated frames per second, the walkers still walking at the end of their round, and heap
/// allocations per frame walking and idle (target 0).
void BM_EnemiesWalkingAtTheWall(benchmark::State& state) {
    FrameCosts costs = Measure();
    if (costs.walkers < kUnits * 9 / 10) state.SkipWithError("the enemies are not walking");
    Level level(Level::Mode::Walking);
    for (auto _ : state) level.Frame();
    state.counters["walking_vs_idle"] = costs.walking / costs.standing;
    state.counters["walking_vs_not_started"] = costs.walking / costs.notStarted;
    state.counters["walking_fps"] = 1 / costs.walking;
    state.counters["idle_fps"] = 1 / costs.standing;
    state.counters["not_started_fps"] = 1 / costs.notStarted;
    state.counters["walkers"] = costs.walkers;
    state.counters["allocations_per_frame_walking"] = costs.walkingAllocations;
    state.counters["allocations_per_frame_idle"] = costs.standingAllocations;
}
BENCHMARK(BM_EnemiesWalkingAtTheWall)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
