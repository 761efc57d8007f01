#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/physics/PhysicsFixture.h"
#include "game/GameFixture.h"
#include "game/core/ICanTakeDamage.h"
#include "game/level/GameManager.h"
#include "game/level/SoundManager.h"
#include "game/level/SpawnSystemHelper.h"

namespace testutil {

/// Records every hit it takes, as a wall or an archer would receive it.
class DamageLog : public engine::Component, public game::ICanTakeDamage {
    FORTRESS_COMPONENT(DamageLog)
  public:
    struct Hit {
        float damage;
        engine::Vec2 hitPoint;
        engine::SceneObject* instigator;
        const game::WeaponEffect* weaponEffect;
        float at;
    };
    std::vector<Hit> hits;
    void TakeDamage(float damage, engine::Vec2 /*force*/, engine::Vec2 hitPoint,
                    engine::SceneObject* instigator, game::BODYPART /*bodyPart*/,
                    const game::WeaponEffect* weaponEffect, game::WEAPON_EFFECT /*forceEffect*/) override {
        hits.push_back({damage, hitPoint, instigator, weaponEffect, engine::Time::time});
    }
    float Total() const {
        float sum = 0;
        for (const Hit& h : hits) sum += h.damage;
        return sum;
    }
};

/// A battlefield for the enemy components: physics with the game's layers, flat ground on "Ground"
/// whose top is y = 0, a level controller already Playing and an object pool on its object. Frames
/// are one physics step (0.02 s) long.
class EnemyArena : public PhysicsTest {
  protected:
    testing_support::FreshStore store;
    game::GameManager* gm = nullptr;
    game::SpawnSystemHelper* pool = nullptr;

    void SetUp() override {
        PhysicsTest::SetUp();
        RegisterSoundsOnce();
        auto& host = scene().CreateObject("GameManager");
        gm = &host.AddComponent<game::GameManager>();
        pool = &host.AddComponent<game::SpawnSystemHelper>();
        Box("Ground", {10, -0.5f}, {80, 1}, ground);
        Steps(1);
        gm->StartGame();
    }

    /// A damageable block standing on the ground, its left edge at `left`.
    DamageLog& Target(const std::string& name, float left, engine::Vec2 size = {1, 3}, int layer = -1) {
        auto& box = Box(name, {left + size.x / 2, size.y / 2}, size, layer < 0 ? player : layer);
        return box.Object().AddComponent<DamageLog>();
    }
    /// A template in the (lifeless) template scene, for pools and copies.
    engine::SceneObject& Template(const std::string& name) {
        return engine.TemplateScene().CreateObject(name);
    }

    /// A sound service on the null device, so that tests can count what played.
    engine::NullAudioDevice& Listen() {
        engine::NullAudioDevice& device = engine::Audio::UseNull();
        engine.AddSystem<engine::AudioSystem>();
        scene().CreateObject("SoundManager").AddComponent<game::SoundManager>();
        Steps(1);
        device.ClearPlays();
        listening = true;
        return device;
    }
    void TearDown() override {
        if (listening) engine::Audio::Close();
    }
    /// Plays of one clip since listening began.
    static int PlaysOf(const engine::NullAudioDevice& device, const std::string& clip) {
        int n = 0;
        for (const auto& p : device.Plays()) n += p.clip == clip;
        return n;
    }

    /// Runs whole frames until `seconds` of game time have passed.
    void RunSeconds(float seconds) { Steps(static_cast<int>(seconds / step + 0.5f)); }

  private:
    bool listening = false;
};

}  // namespace testutil
