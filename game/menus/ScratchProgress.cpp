/*
 * Swaps the current store for one in memory and back again; a non-empty `playerStore` marks that
 * the swap is in force.
 */
#include "game/menus/ScratchProgress.h"

#include "game/level/GlobalValue.h"

namespace game {

void ScratchProgress::Begin() {
    // A second call would otherwise save the scratch store over the player's.
    if (playerStore) return;
    playerStore = engine::KeyValueStore::SetCurrent(engine::KeyValueStore::OpenInMemory());
    levelPlaying = GlobalValue::levelPlaying;
}

void ScratchProgress::OnDestroy() {
    if (!playerStore) return;
    engine::KeyValueStore::SetCurrent(std::move(playerStore));
    GlobalValue::levelPlaying = levelPlaying;
}

}  // namespace game
