// 300 enemies of the eight kinds walking at the wall, frame by frame, against the same scene with the
// enemies standing idle (target within 4): the level is playing and every unit stands in its IDLE
// state, held on the ground by its movement controller, but neither probes for targets, decides nor
// walks. A second baseline has the level not started at all, where the units skip their movement
// altogether and only their bookkeeping and animation run. Counters: simulated frames per second of
// each, the ratios, and heap allocations per frame in steady state (counted by replacing the global
// operator new in this program; target 0).
//
// BM_WalkingFrameAgainstItsRays: the whole frame of those 300 walking enemies (movement, attack
// checks, animation, the physics step) against the movement rays they cast, made straight on Box2D
// with a plain closest-hit callback: per unit its sideways and downward rays from its ray box, the
// descent ray and the ground-ahead ray (ten with the default counts). The rays go to a plain
// b2World holding only what they look for (the fixtures of the units' collision layers: ground
// and wall), as a hand-written game would keep it (`frame_vs_rays`; target within 2.5), and, for
// comparison, to the level's own world, whose one tree also holds every unit's fixtures, where
// Box2D last had them (`frame_vs_rays_level_world`). Each iteration times one frame and then the same rays, so all see
// the same machine.
#include <benchmark/benchmark.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_world.h>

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
#include "engine/physics/box2d/Box2dBackend.h"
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

/// The closest fixture of the layers in `mask`, as a plain Box2D world ray finds it (Box2D leaves the
/// filtering to the caller's callback).
class NearestInMask final : public b2RayCastCallback {
  public:
    explicit NearestInMask(LayerBits layers) : mask(layers) {}
    float ReportFixture(b2Fixture* fixture, const b2Vec2&, const b2Vec2&, float fraction) override {
        auto* c = reinterpret_cast<const ColliderBinding*>(fixture->GetUserData().pointer);
        if (!mask.Contains(c->layer)) return -1;  // not one of ours: as if it were not there
        hit = fixture;
        return fraction;
    }
    LayerBits mask;
    b2Fixture* hit = nullptr;
};

/// The movement rays of one unit's move, cast on the Box2D world; returns the hits (so that the
/// work cannot be left out).
int RawMovementRays(b2World& world, const game::Controller2D& c, Vec3 velocity) {
    constexpr float skin = game::RaycastController::skinWidth;
    int hits = 0;
    auto ray = [&](Vec2 from, Vec2 to) {
        NearestInMask callback(c.collisionMask);
        world.RayCast(&callback, {from.x, from.y}, {to.x, to.y});
        hits += callback.hit != nullptr;
    };
    const auto& o = c.raycastOrigins;
    const float dx = velocity.x * kFrame, dy = velocity.y * kFrame;
    const float side = dx < 0 ? -1.0f : 1.0f;
    const Vec2 corner = side < 0 ? o.bottomLeft : o.bottomRight;
    const float sideways = std::max(std::abs(dx) + skin, 0.075f);
    for (int i = 0; i < c.horizontalRayCount; ++i) {
        Vec2 from = corner + Vec2{0, c.horizontalRaySpacing * static_cast<float>(i)};
        ray(from, from + Vec2{side * sideways, 0});
    }
    const float down = std::abs(dy) + skin;
    for (int i = 0; i < c.verticalRayCount; ++i) {
        Vec2 from = o.bottomLeft + Vec2{c.verticalRaySpacing * static_cast<float>(i) + dx, 0};
        ray(from, from - Vec2{0, down});
    }
    const Vec2 trailing = side < 0 ? o.bottomRight : o.bottomLeft;
    ray(trailing, trailing - Vec2{0, 50});  // the descent ray: down to whatever is below
    ray(corner, corner - Vec2{0, c.CheckGroundAheadLength()});
    return hits;
}

/// A plain Box2D world with copies of the fixtures of `world` on the layers in `mask`, each on a
/// static body where the engine has the original (the level's ground and wall do not move). Sensors
/// sit on the switched-off twins of their bodies, beside copies of the solid shapes there.
void CopyFixturesOfLayers(b2World& world, LayerBits mask, b2World& into) {
    for (b2Body* body = world.GetBodyList(); body; body = body->GetNext())
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            auto* c = reinterpret_cast<const ColliderBinding*>(f->GetUserData().pointer);
            if (!mask.Contains(c->layer) || (!body->IsEnabled() && !f->IsSensor())) continue;
            const b2Transform& pose = c->body->Pose();
            b2BodyDef def;
            def.position = pose.p;
            def.angle = pose.q.GetAngle();
            b2FixtureDef fixture;
            fixture.shape = f->GetShape();
            fixture.isSensor = f->IsSensor();
            fixture.userData.pointer = f->GetUserData().pointer;
            into.CreateBody(&def)->CreateFixture(&fixture);
        }
}

void BM_WalkingFrameAgainstItsRays(benchmark::State& state) {
    Level level(Level::Mode::Walking);
    b2World& world = PhysicsWorld::Current()->Backend().World();
    LayerBits masks;
    for (game::SmartEnemyGrounded* unit : level.units)
        if (const game::Controller2D* c = unit->GetController()) masks = LayerBits(masks.value | c->collisionMask.value);
    b2World plain(b2Vec2(0, 0));
    CopyFixturesOfLayers(world, masks, plain);

    using Clock = std::chrono::steady_clock;
    std::chrono::duration<double> frames{0}, rays{0}, levelRays{0};
    long rayCount = 0, hits = 0, levelHits = 0;
    auto castAll = [&](b2World& on, long& found) {
        for (game::SmartEnemyGrounded* unit : level.units)
            if (const game::Controller2D* c = unit->GetController()) found += RawMovementRays(on, *c, unit->velocity);
    };
    for (auto _ : state) {
        auto start = Clock::now();
        level.Frame();
        auto framed = Clock::now();
        castAll(plain, hits);
        auto cast = Clock::now();
        castAll(world, levelHits);
        auto castOnLevel = Clock::now();
        frames += framed - start;
        rays += cast - framed;
        levelRays += castOnLevel - cast;
        for (game::SmartEnemyGrounded* unit : level.units)
            if (const game::Controller2D* c = unit->GetController())
                rayCount += c->horizontalRayCount + c->verticalRayCount + 2;
    }
    if (hits != levelHits) state.SkipWithError("the plain world's rays found other things than the level's");
    const double n = static_cast<double>(state.iterations());
    state.counters["walkers"] = level.Walking();
    state.counters["rays_per_unit"] = static_cast<double>(rayCount) / n / kUnits;
    state.counters["ray_hits_per_unit"] = static_cast<double>(hits) / n / kUnits;
    state.counters["us_frame_per_unit"] = frames.count() / n / kUnits * 1e6;
    state.counters["us_rays_per_unit"] = rays.count() / n / kUnits * 1e6;
    state.counters["frame_vs_rays"] = rays.count() > 0 ? frames.count() / rays.count() : 0;
    state.counters["frame_vs_rays_level_world"] = levelRays.count() > 0 ? frames.count() / levelRays.count() : 0;
}
BENCHMARK(BM_WalkingFrameAgainstItsRays)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
