#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "content/figures/FigureBuilder.h"
#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/physics/PhysicsFixture.h"
#include "game/GameFixture.h"
#include "game/archers/CheckTargetHelper.h"
#include "game/core/ICanTakeDamage.h"
#include "game/enemies/SmartEnemyGrounded.h"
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
    /// A walking unit standing on the ground at `x`, facing left unless `faceRight`: a sword fighter's
    /// figure and clips, a 0.5 x 1.1 body on "Enemy" walking on "Ground", a probe `sight` ahead of its
    /// front for "Player", and the attack component `type` names with its check point 0.3 ahead at
    /// chest height (melee reach 0.4, range and throw 3). `more` adds parts before the unit wakes.
    /// Returns after its first frame.
    game::SmartEnemyGrounded& Walker(const std::string& name, float x, game::ATTACKTYPE type, float sight = 1,
                                     bool faceRight = false, float y = 0,
                                     game::STARTBEHAVIOR start = game::STARTBEHAVIOR::WALK_LEFT,
                                     const std::function<void(engine::SceneObject&)>& more = {}) {
        engine::SceneObject& o = scene().CreateObject(name);
        o.SetActive(false);
        o.layer = enemy;
        o.GetTransform().SetPosition({x, y, 0});
        if (faceRight) o.GetTransform().SetEulerAngles({0, 180, 0});
        content::FigureBuilder::Attach(o, content::FigureKind::SwordFighter);
        auto& box = o.AddComponent<engine::BoxCollider2D>();
        box.SetSize({0.5f, 1.1f});
        box.SetOffset({0, 0.55f});
        o.AddComponent<game::Controller2D>().collisionMask = engine::LayerBits::Layer(ground);
        auto& sensor = o.AddComponent<game::CheckTargetHelper>();
        sensor.checkTargetType = game::CheckTargetHelper::CheckTargetType::Box;
        sensor.targetLayer = engine::LayerBits::Layer(player);
        sensor.size = {sight, 0.6f};
        sensor.boxOffset = {0.25f + sight / 2, 0.55f};
        engine::SceneObject& point = o.CreateChild("CheckPoint");
        point.GetTransform().SetLocalPosition({-0.3f, 0.6f, 0});
        switch (type) {
            case game::ATTACKTYPE::MELEE: {
                auto& melee = o.AddComponent<game::EnemyMeleeAttack>();
                melee.checkPoint = &point;
                melee.targetLayer = engine::LayerBits::Layer(player);
                melee.radiusCheck = 0.4f;
                break;
            }
            case game::ATTACKTYPE::RANGE: {
                auto& range = o.AddComponent<game::EnemyRangeAttack>();
                range.checkPoint = &point;
                range.shootingPoint = &point;
                range.enemyLayer = engine::LayerBits::Layer(player);
                range.detectDistance = 3;
                break;
            }
            case game::ATTACKTYPE::THROW: {
                auto& thrower = o.AddComponent<game::EnemyThrowAttack>();
                thrower.checkPoint = &point;
                thrower.throwPosition = &point;
                thrower.targetPlayer = engine::LayerBits::Layer(player);
                thrower.onlyAttackTheFortrest = false;
                thrower.radiusDetectPlayer = 3;
                break;
            }
            case game::ATTACKTYPE::NONE:
                break;
        }
        auto& unit = o.AddComponent<game::SmartEnemyGrounded>();
        unit.attackType = type;
        unit.useGravity = true;
        unit.walkSpeed = 1;
        unit.startBehavior = start;
        if (more) more(o);
        o.SetActive(true);
        Steps(1);  // its Start: the unit has found its parts
        return unit;
    }
    static float X(const engine::Component& c) { return c.GetTransform().Position().x; }
    static float Y(const engine::Component& c) { return c.GetTransform().Position().y; }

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
