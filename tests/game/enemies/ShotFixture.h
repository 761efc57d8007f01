#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLibrary.h"
#include "engine/audio/NullAudioDevice.h"
#include "game/GameFixture.h"
#include "game/archers/WeaponEffect.h"
#include "game/core/ICanTakeDamage.h"
#include "game/level/SoundManager.h"
#include "game/level/SpawnSystemHelper.h"

namespace testutil {

/// A short clip of its own, so tests can tell which sound played. It goes into the main library, as
/// copies of templates look their clips up there by name.
inline engine::SoundClip TestClip(const std::string& name) {
    return engine::SoundClip(
        engine::AudioLibrary::Main().Add(engine::AudioClip(name, 1, std::vector<float>(2205, 0.1f))));
}

/// Something that can be hurt and notes every hit. `onHit` runs after the note (a unit that dies and
/// vanishes at once, say).
class DamageTarget : public engine::Component, public game::ICanTakeDamage {
    FORTRESS_COMPONENT(DamageTarget)
  public:
    struct Hit {
        float damage;
        engine::Vec2 force, hitPoint;
        engine::SceneObject* instigator;
        game::BODYPART bodyPart;
        std::optional<game::WeaponEffect> weaponEffect;
        game::WEAPON_EFFECT forceEffect;
    };
    std::vector<Hit> hits;
    std::function<void()> onHit;

    void TakeDamage(float damage, engine::Vec2 force, engine::Vec2 hitPoint, engine::SceneObject* instigator,
                    game::BODYPART bodyPart, const game::WeaponEffect* weaponEffect,
                    game::WEAPON_EFFECT forceEffect) override {
        hits.push_back({damage, force, hitPoint, instigator, bodyPart,
                        weaponEffect ? std::optional<game::WeaponEffect>(*weaponEffect) : std::nullopt,
                        forceEffect});
        if (onHit) onHit();
    }
};

/// A body part that notes its hits.
class BodyPartTarget : public engine::Component, public game::ICanTakeDamageBodyPart {
    FORTRESS_COMPONENT(BodyPartTarget)
  public:
    int hits = 0;
    void TakeDamage(float, engine::Vec2, engine::Vec2, engine::SceneObject*, const game::WeaponEffect*, float,
                    float, float) override {
        ++hits;
    }
};

/// A level's worth of what shots need: physics with the game's layers, a sound service whose plays
/// are recorded, and an object pool holding an impact effect. Frames are one physics step long.
class ShotTest : public GameTest {
  protected:
    static constexpr float step = 0.02f;
    static constexpr int ground = 8, enemyLayer = 9, playerLayer = 10, arrows = 11, bullets = 12;

    engine::NullAudioDevice& device = engine::Audio::UseNull();
    engine::SoundClip hitClip = TestClip("Hit"), missClip = TestClip("Miss");
    engine::SceneObject& impact = engine.TemplateScene().CreateObject("Impact");
    game::SoundManager* sound = nullptr;
    game::SpawnSystemHelper* pool = nullptr;

    void SetUp() override {
        engine::Layers::SetName(ground, "Ground");
        engine::Layers::SetName(enemyLayer, "Enemy");
        engine::Layers::SetName(playerLayer, "Player");
        engine::PhysicsWorld::Install(engine);
        sound = &scene().CreateObject("SoundManager").AddComponent<game::SoundManager>();
        pool = &scene().CreateObject("Pool").AddComponent<game::SpawnSystemHelper>();
        pool->objectsToPreload = {engine::Ref<engine::SceneObject>(&impact)};
        pool->objectsToPreloadTimes = {4};
    }
    ~ShotTest() override { engine::Audio::Close(); }

    void Steps(int n) { Frames(n, step); }

    /// The clips played so far, in order.
    std::vector<std::string> Played() const {
        std::vector<std::string> out;
        for (const auto& p : device.Plays()) out.push_back(p.clip);
        return out;
    }

    engine::SceneObject& Object(const std::string& name, engine::Vec2 at, int layer = 0) {
        auto& o = scene().CreateObject(name);
        o.layer = layer;
        o.GetTransform().SetPosition({at.x, at.y, 0});
        return o;
    }
    /// A damageable box (a unit, the wall).
    DamageTarget& Target(const std::string& name, engine::Vec2 at, engine::Vec2 size, int layer) {
        auto& o = Object(name, at, layer);
        o.AddComponent<engine::BoxCollider2D>().SetSize(size);
        return o.AddComponent<DamageTarget>();
    }
    /// Scenery: a box that takes no damage.
    engine::SceneObject& Scenery(const std::string& name, engine::Vec2 at, engine::Vec2 size,
                                 int layer = ground) {
        auto& o = Object(name, at, layer);
        o.AddComponent<engine::BoxCollider2D>().SetSize(size);
        return o;
    }
    /// The active copies of the impact effect.
    std::vector<engine::SceneObject*> ImpactsShown() {
        std::vector<engine::SceneObject*> out;
        for (const auto& r : engine.ActiveScene().Roots())
            if (r->isPooled && r->name.rfind("Impact", 0) == 0 && r->ActiveSelf()) out.push_back(r.get());
        return out;
    }
    static engine::Vec2 At(const engine::SceneObject& o) { return o.GetTransform().Position(); }
};

}  // namespace testutil
