#pragma once
#include "engine/physics/LayerBits.h"

namespace content {

/// The physics layers the enemies live by, found by name and named on first use when nobody has yet
/// (layers 8, 9, 10 and 11, or the first free one from 8 up when that is taken): "Ground" (what units walk on
/// and minions are placed on), "Enemy" (the units themselves), "Player" (the wall and the archers: what
/// enemies look for and hit) and "EnemyProjectile" (bullets and grenades, apart from the units so that no
/// probe takes a shot for a target).
class EnemyLayers {
  public:
    static int Ground();
    static int Enemy();
    static int Player();
    static int EnemyProjectile();
    static engine::LayerBits Mask(int layer) { return engine::LayerBits::Layer(layer); }

  private:
    static int FindOrName(const char* name, int preferred);
};

}  // namespace content
