// A crowd of 500 combat units: one frame in which every unit takes a hit, against the same frame in
// which none does. The hits go the whole way a real one goes: damage, the hit effect and blood puddle
// from the pool, the hit sound, the health bar and the floating number. Counters: the ratio of the two
// frames and the cost of one hit; once with the hit sounds and once without, since 500 one-shots in
// a frame are mostly the sound device's work.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "content/art/Art.h"
#include "content/figures/FigureBuilder.h"
#include "content/figures/StatusLook.h"
#include "content/level/FloatingTextTemplate.h"
#include "content/level/HealthBarTemplate.h"
#include "content/level/LevelHud.h"
#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/store/KeyValueStore.h"
#include "game/enemies/Enemy.h"
#include "game/level/GameManager.h"
#include "game/level/SoundManager.h"
#include "game/level/SpawnSystemHelper.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kUnits = 500;

struct Crowd {
    engine::Engine e;
    std::vector<game::Enemy*> units;

    explicit Crowd(bool hitSounds) {
        engine::Audio::UseNull();
        engine::KeyValueStore::SetCurrent(engine::KeyValueStore::OpenInMemory());
        engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
        content::RegisterArt();
        content::RegisterHealthBar(e);
        content::RegisterFloatingText(e);
        engine::Scene& scene = e.ActiveScene();
        scene.CreateObject("GameManager").AddComponent<game::GameManager>();
        scene.CreateObject("SoundManager").AddComponent<game::SoundManager>();
        content::BuildLevelHud(scene);
        engine::SceneObject& hitFx = e.TemplateScene().CreateObject("HitFX");
        engine::SceneObject& puddle = e.TemplateScene().CreateObject("Puddle");
        auto& pool = scene.CreateObject("Pool").AddComponent<game::SpawnSystemHelper>();
        pool.objectsToPreload = {&hitFx, &puddle};
        pool.objectsToPreloadTimes = {40, 40};
        content::AddFloatingTextManager(scene.CreateObject("Floating Texts"), pool, 48);
        auto grunt = engine::SoundClip(
            std::make_shared<const engine::AudioClip>("Grunt", 1, std::vector<float>(4000, 0.1f)));
        for (int i = 0; i < kUnits; ++i) {
            engine::SceneObject& o = scene.CreateObject("Unit");
            o.SetActive(false);
            o.GetTransform().SetLocalPosition(
                {static_cast<float>(i % 50) * 0.4f, static_cast<float>(i / 50), 0});
            auto& u = o.AddComponent<game::Enemy>();
            u.health = 1000000000;
            u.hitFX = &hitFx;
            u.bloodPuddleFX = &puddle;
            if (hitSounds) u.soundHit = {grunt};
            content::FigureBuilder::Attach(o, content::FigureKind::SwordFighter);
            content::StatusLook::Attach(o);
            o.SetActive(true);
            units.push_back(&u);
        }
        for (int i = 0; i < 10; ++i) e.Frame(1.0f / 60);
    }
    void HitAll() {
        for (game::Enemy* u : units)
            u->TakeDamage(3, {1, 0}, {0, 0}, nullptr, game::BODYPART::BODY, nullptr,
                          game::WEAPON_EFFECT::NONE);
    }
};

/// Argument 1: every unit has its hit sound; 0: silent hits, to tell the sound service's share.
void BM_CrowdFrameHitAgainstPlain(benchmark::State& state) {
    Crowd crowd(state.range(0) != 0);
    double plain = 0, hit = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        crowd.e.Frame(1.0f / 60);
        auto t1 = Clock::now();
        crowd.HitAll();
        crowd.e.Frame(1.0f / 60);
        auto t2 = Clock::now();
        plain += std::chrono::duration<double>(t1 - t0).count();
        hit += std::chrono::duration<double>(t2 - t1).count();
    }
    double frames = static_cast<double>(state.iterations());
    state.counters["hit_frame_per_plain_frame"] = plain > 0 ? hit / plain : 0;
    state.counters["plain_frame_us"] = plain / frames * 1e6;
    state.counters["hit_us"] = (hit - plain) / frames / kUnits * 1e6;
}
BENCHMARK(BM_CrowdFrameHitAgainstPlain)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
