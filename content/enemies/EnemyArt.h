#pragma once

namespace content {

/// Pictures of the enemies' shots: the gunner's bullet and the grenadier's lit grenade.
class EnemyArt {
  public:
    static constexpr const char* kBullet = "enemy/bullet";
    static constexpr const char* kGrenade = "enemy/grenade";
    /// Adds them to the art book (once).
    static void Register();
};

}  // namespace content
