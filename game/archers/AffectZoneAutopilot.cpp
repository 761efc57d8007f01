#include "game/archers/AffectZoneAutopilot.h"

#include "game/archers/AffectZone.h"
#include "game/archers/AffectZoneButton.h"
#include "game/archers/AffectZoneManager.h"
#include "game/enemies/Enemy.h"
#include "game/level/LevelEnemyManager.h"

namespace game {

int AffectZoneAutopilot::LivingEnemiesIn(const AffectZone& zone) {
    const LevelEnemyManager* waves = LevelEnemyManager::Instance();
    if (!waves) return 0;
    int count = 0;
    for (const auto& unit : waves->listEnemySpawned) {
        const engine::SceneObject* object = unit.Get();
        if (!object || !object->ActiveInHierarchy()) continue;
        const Enemy* enemy = object->GetComponent<Enemy>();
        if (!AffectZone::Affectable(enemy)) continue;
        engine::Vec3 at = object->GetTransform().Position();
        if (zone.Covers({at.x, at.y})) ++count;
    }
    return count;
}

AffectZoneButton* AffectZoneAutopilot::ReadyButton() {
    // The buttons are found once: the HUD is built with the scene and keeps them.
    if (!searched) {
        searched = true;
        for (AffectZoneButton* b : engine::FindObjectsOfType<AffectZoneButton>()) buttons.emplace_back(b);
    }
    for (const auto& b : buttons)
        if (b && b->IsActiveAndEnabled() && b->CanUse() && b->AllowWork()) return b.Get();
    return nullptr;
}

bool AffectZoneAutopilot::TryUse() {
    AffectZoneManager* manager = AffectZoneManager::Instance();
    if (!manager || manager->isChecking || manager->isAffectZoneWorking) return false;
    AffectZoneButton* button = ReadyButton();
    if (!button) return false;
    AffectZone* best = nullptr;
    int most = crowd - 1;
    for (const auto& zone : manager->affectZoneList) {
        if (!zone) continue;
        int inside = LivingEnemiesIn(*zone);
        if (inside > most) {
            most = inside;
            best = zone.Get();
        }
    }
    if (!best) return false;
    button->OnBtnClick();
    if (!manager->isChecking) return false;
    manager->Pick(*best);
    return true;
}

}  // namespace game
