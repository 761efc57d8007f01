#pragma once
#include "engine/loop/Engine.h"
#include "engine/physics/LayerBits.h"

namespace game {
class SpawnSystemHelper;
}

namespace content {

/// The physics layers shots live on and look for, found by name; a name no layer has yet is given
/// to the first unnamed layer from 8 up (as the battlefield does with "Ground"):
/// "Ground", "Enemy" (units the archers shoot), "Player" (the wall and the archers),
/// "PlayerProjectile" (arrows) and "EnemyProjectile" (bullets, darts, grenades). Shots stay off the
/// layers the archers search for targets, and no shot tests its own layer.
struct ProjectileLayers {
    int ground = 0, enemy = 0, player = 0, playerShots = 0, enemyShots = 0;

    static ProjectileLayers Resolve();
    /// What an arrow's flight line stops at: enemies, the ground, and enemy shots (shooting them down).
    engine::LayerBits ArrowTargets() const;
    /// What an enemy bullet or grenade ends on: the wall and archers, the ground, and arrows.
    engine::LayerBits EnemyShotTargets() const;
};

/// The shot templates, registered as resources by these names:
///
/// - "Arrow": the archers' `ArrowProjectile` (dynamic body, "head" child at the tip, poison and
///   freeze trails), leaving "ArrowImpact" where it goes;
/// - "EnemyBullet": a `SimpleProjectile` for range attacks (kinematic body, a bullet picture, or a
///   burning dart when launched as exploding), leaving "BulletImpact";
/// - "Grenade": a thrown `SimpleProjectile` flown by physics, exploding into a new
///   "GrenadeExplosion" wherever it ends;
/// - "ArrowImpact", "BulletImpact": pooled particle bursts; "GrenadeExplosion": a burst that removes
///   itself.
///
/// The scene that uses them lists the pooled ones with its object pool (`PreloadProjectiles`):
///
///     SceneObject* bullet = engine::Resources::Load("EnemyBullet");
///     rangeAttack.bullet = bullet->GetComponent<game::Projectile>();
void RegisterProjectiles(engine::Engine& engine);

/// Adds the impact effects, the bullet and the arrow to `pool`, enough of each for a busy level.
void PreloadProjectiles(game::SpawnSystemHelper& pool);

}  // namespace content
