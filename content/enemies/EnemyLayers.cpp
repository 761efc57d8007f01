#include "content/enemies/EnemyLayers.h"

#include "engine/core/Log.h"
#include "engine/physics/Layers.h"

namespace content {

int EnemyLayers::FindOrName(const char* name) {
    int layer = engine::Layers::NameToLayer(name);
    if (layer >= 0) return layer;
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
    return FindOrName("Ground");
}
int EnemyLayers::Enemy() {
    return FindOrName("Enemy");
}
int EnemyLayers::Player() {
    return FindOrName("Player");
}
int EnemyLayers::EnemyProjectile() {
    return FindOrName("EnemyProjectile");
}

}  // namespace content
