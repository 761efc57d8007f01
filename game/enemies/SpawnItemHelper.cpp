/*
 * Rolls once for a drop and copies one randomly picked item into the scene, unrotated, at the
 * spawn point or at the unit itself.
 */
#include "game/enemies/SpawnItemHelper.h"

namespace game {

void SpawnItemHelper::VisitFields(engine::FieldVisitor& v) {
    v.Field("spawnWhenHit", spawnWhenHit);
    v.Field("spawnWhenDie", spawnWhenDie);
    v.Field("chanceSpawn", chanceSpawn);
    v.Field("Items", Items);
    v.Field("spawnPoint", spawnPoint);
}

void SpawnItemHelper::Start() {
    if (!spawnPoint) spawnPoint = &Object();
}

engine::SceneObject* SpawnItemHelper::Spawn() {
    if (Items.empty()) return nullptr;
    const float p = engine::Random::Value();
    // With a chance of 0.5, a roll of 0.3 goes on and 0.7 ends the try.
    if (!(p < chanceSpawn)) return nullptr;
    const auto& item = Items[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(Items.size())))];
    // An empty slot uses up the try, as no second item is picked.
    if (!item) {
        engine::Log::Error("SpawnItemHelper on \"" + Object().name + "\": an item to drop is empty");
        return nullptr;
    }
    // Also before the first frame, and when the chosen point has gone since.
    engine::SceneObject* at = spawnPoint ? spawnPoint.Get() : &Object();
    return &engine::Instantiate(*item, at->GetTransform().Position(), engine::Quat::Identity());
}

}  // namespace game
