#pragma once
#include <string>
#include <vector>

#include "content/enemies/EnemyTuning.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"
#include "game/level/SpawnSystemHelper.h"

namespace content {

/// The enemy templates, one resource per kind of `assets/enemies/` under "Enemy." + its ID
/// ("Enemy.SwordFighter", "Enemy.Brute", "Enemy.Gunner", "Enemy.Grenadier", "Enemy.Summoner",
/// "Enemy.Flyer", "Enemy.Burrower", "Enemy.Bomber", and the summoner's "Enemy.Minion"), so level data
/// can name them; and what they shoot and show: each ranged kind's bullet ("Enemy.<ID>.Bullet"), the
/// grenade, the explosion, the hit sparks and the dust puff of a body taken away.
///
/// A unit template is a `SmartEnemyGrounded` on the "Enemy" layer with its stick figure and clips,
/// its body box and `Controller2D` (walking on "Ground", stopped by the wall on "Player"), a box probe
/// `sightDistance` ahead for the wall and the archers, the attack component its tuning names, the
/// status cues and the coin and experience rewards. Units face left when placed unturned.
///
/// A level preloads the pooled ones with `AddToPool` before its first frame.
class EnemyTemplates {
  public:
    static constexpr const char* kGrenade = "Enemy.Grenade";
    static constexpr const char* kExplosion = "Enemy.Explosion";
    static constexpr const char* kHitSpark = "Enemy.HitSpark";
    static constexpr const char* kPoof = "Enemy.Poof";

    static std::string ResourceName(const std::string& id) { return "Enemy." + id; }
    static std::string BulletName(const std::string& id) { return "Enemy." + id + ".Bullet"; }

    /// Reads the shipped kinds and registers every template. A refused folder registers none (the
    /// error is logged) and returns false.
    static bool Register(engine::Engine& engine);
    static void Register(engine::Engine& engine, const std::vector<EnemyTuning>& kinds);
    /// The kinds registered last.
    static const std::vector<EnemyTuning>& Kinds();

    /// Builds one kind into `root` (what its resource does).
    static void BuildUnit(engine::SceneObject& root, const EnemyTuning& kind);

    /// Asks `pool` to preload what the units take from it: effects and every ranged kind's bullets.
    static void AddToPool(game::SpawnSystemHelper& pool);
};

}  // namespace content
