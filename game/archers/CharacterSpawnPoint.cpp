/*
 * Passes a tap on an active, enabled point to its manager, with the point's position.
 */
#include "game/archers/CharacterSpawnPoint.h"

#include "game/archers/CharacterManager.h"

namespace game {

void CharacterSpawnPoint::TouchEvent() {
    if (!IsActiveAndEnabled()) return;
    if (CharacterManager* manager = characterManager.Get()) manager->SpawnCharacterFromPoint(GetTransform().Position());
}

}  // namespace game
