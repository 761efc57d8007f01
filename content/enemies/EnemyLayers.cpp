/*
 * Turns layer names into layer numbers, claiming a number the first time a name is asked for.
 * Later calls find the name already set, so they agree.
 */
#include "content/enemies/EnemyLayers.h"

#include "engine/core/Log.h"
#include "engine/physics/Layers.h"

namespace content {

int EnemyLayers::FindOrName(const char* name, int preferred) {
    int layer = engine::Layers::NameToLayer(name);
    if (layer >= 0) return layer;
    if (engine::Layers::LayerToName(preferred).empty()) {
        engine::Layers::SetName(preferred, name);
        return preferred;
    }
    // The preferred number belongs to another name. If 8 and 9 are taken, "Enemy" gets 10 when
    // free, and "Player" then moves on as well.
    for (int i = 8; i < engine::Layers::Count; ++i)
        if (engine::Layers::LayerToName(i).empty()) {
            engine::Layers::SetName(i, name);
            return i;
        }
    engine::Log::Error(std::string("enemies: every physics layer is named and none is \"") + name +
                       "\"; Default stands in");
    return 0;
}

int EnemyLayers::Ground() {
    return FindOrName("Ground", 8);
}
int EnemyLayers::Enemy() {
    return FindOrName("Enemy", 9);
}
int EnemyLayers::Player() {
    return FindOrName("Player", 10);
}
int EnemyLayers::EnemyProjectile() {
    return FindOrName("EnemyProjectile", 11);
}

}  // namespace content
