#pragma once
// The level scene as the benchmarks play it: the game's content, physics and the null audio device
// on a fresh store in memory, a campaign level loaded or a crowd fielded by hand. Header-only because
// each benchmark is a program of its own.
#include <string>

#include "content/Content.h"
#include "content/level/PlayingScene.h"
#include "content/sounds/Sounds.h"
#include "engine/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/KeyValueStore.h"
#include "game/level/GlobalValue.h"
#include "game/level/TheFortrest.h"

namespace bench {

constexpr float kFrame = 1.0f / 60.0f;

/// Installs what a level needs into `engine` (sounds are synthesised once per program).
inline void PrepareEngine(engine::Engine& engine) {
    static bool sounds = false;
    engine::Audio::UseNull();
    if (!sounds) content::RegisterSounds();
    sounds = true;
    engine::Log::SetMinimumLevel(engine::LogLevel::Error);
    engine.AddSystem<engine::AudioSystem>();
    engine::PhysicsWorld::Install(engine);
    content::RegisterAll(engine);
}

inline void FreshStore() {
    engine::KeyValueStore::SetCurrent(engine::KeyValueStore::OpenInMemory());
    game::GlobalValue::ResetRunValues();
}

/// Loads campaign level `level` and plays `seconds` of it, so its waves are on the field.
inline void StartLevel(engine::Engine& engine, int level, float seconds) {
    engine::Random::Seed(1);
    game::GlobalValue::levelPlaying = level;
    engine::Time::timeScale = 1;
    engine.LoadScene("Playing", false);
    engine.Frame(kFrame);
    engine.Frame(kFrame);
    const float start = engine::Time::time;
    while (engine::Time::time - start < seconds) engine.Frame(kFrame);
}

/// What `FieldCrowd` put on the field.
struct Crowd {
    int enemies = 0;
    int archers = 0;
};

/// The template of the first enemy kind the level scene has, or null.
inline engine::SceneObject* FirstEnemyTemplate(engine::Engine& engine) {
    for (const std::string& kind : content::PlayingRoster::EnemyKinds())
        if (engine.HasResource(kind)) return engine.LoadResource(kind);
    return nullptr;
}

/// Loads the level scene and fields `enemies` copies of the first enemy kind spread over the field
/// and `archers` archers in rows over the wall: the stress level.
inline Crowd FieldCrowd(engine::Engine& engine, int enemies, int archers, float fieldWidth = 16.0f) {
    engine::Random::Seed(1);
    game::GlobalValue::levelPlaying = 1;
    engine::Time::timeScale = 1;
    engine.LoadScene("Playing", false);
    engine.Frame(kFrame);
    engine.Frame(kFrame);
    engine::Engine& e = engine::Engine::Current();
    Crowd crowd;
    if (engine::SceneObject* unit = FirstEnemyTemplate(e))
        for (int i = 0; i < enemies; ++i, ++crowd.enemies)
            engine::Instantiate(*unit, {2.0f + fieldWidth * static_cast<float>(i) / enemies, -2.0f, 0},
                                engine::Quat::Euler({0, 0, 0}));
    if (e.HasResource(content::PlayingRoster::WallArcherResource())) {
        engine::SceneObject* archer = e.LoadResource(content::PlayingRoster::WallArcherResource());
        for (int i = 0; i < archers; ++i, ++crowd.archers)
            engine::Instantiate(*archer, {-6.0f + 0.3f * static_cast<float>(i % 5), 0.6f + 0.9f * (i / 5), 0},
                                engine::Quat::Euler({0, 180, 0}));
    }
    return crowd;
}

/// Makes the level's wall as good as unbreakable, so that a long fight goes on being played.
inline void HoldTheWall() {
    for (game::TheFortrest* wall : engine::FindObjectsOfType<game::TheFortrest>())
        wall->maxHealth = wall->currentHealth = 1e9f;
}

}  // namespace bench
