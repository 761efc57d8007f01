#include "game/archers/CharacterManager.h"

#include "engine/core/Log.h"
#include "game/archers/BuyCharacterBtn.h"

namespace game {

void CharacterManager::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

void CharacterManager::SpawnCharacter(BuyCharacterBtn* pickedBtn) {
    currentBtnPicked = pickedBtn;
    TurnListSpawn(true);
}

void CharacterManager::TurnListSpawn(bool enable) {
    for (const auto& point : spawnPoints)
        if (point) point->SetActive(enable);
}

bool CharacterManager::SpawnCharacterFromPoint(engine::Vec3 pos) {
    BuyCharacterBtn* picked = currentBtnPicked.Get();
    if (!picked) return false;
    currentBtnPicked = nullptr;
    TurnListSpawn(false);

    const engine::SceneObject* source = picked->character.Get();
    if (!source) {
        engine::Log::Error("archers: the buy button \"" + picked->Object().name + "\" has no archer to place");
        return false;
    }
    // The experience may have gone elsewhere since the button was pressed (a wall slot bought in
    // between): it is checked again now, before anything is copied.
    if (!picked->CanBuy()) return false;
    engine::SceneObject& copy = engine::Instantiate(*source, pos);
    copy.name = source->name;
    if (!picked->AddCharacter(copy)) {
        engine::Destroy(copy);
        return false;
    }
    return true;
}

}  // namespace game
