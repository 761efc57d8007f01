/*
 * Decides, once per call, whether to fire an area power. TryUse goes through the cheap refusals
 * first, then collects the middles of the living enemies and counts them per zone. For the fullest
 * zone that reaches the crowd it clicks the button and hands the zone to the manager. Buttons and
 * unit components are kept between calls to spare repeated searches.
 */
#include "game/archers/AffectZoneAutopilot.h"

#include "game/archers/AffectZone.h"
#include "game/archers/AffectZoneButton.h"
#include "game/archers/AffectZoneManager.h"
#include "game/enemies/Enemy.h"
#include "game/level/LevelEnemyManager.h"

namespace game {

void AffectZoneAutopilot::FindLivingEnemies() {
    middles.clear();
    const LevelEnemyManager* waves = LevelEnemyManager::Instance();
    if (!waves) return;
    const auto& spawned = waves->listEnemySpawned;
    // Grows but never shrinks, so UnitAt can index it with any current spawner slot.
    if (units.size() < spawned.size()) units.resize(spawned.size());
    for (size_t i = 0; i < spawned.size(); ++i) {
        const engine::SceneObject* object = spawned[i].Get();
        if (!object || !object->ActiveInHierarchy()) continue;
        const Unit& unit = UnitAt(i, *object);
        if (!AffectZone::Affectable(unit.enemy.Get())) continue;
        const engine::Collider2D* body = unit.body.Get();
        engine::Vec3 feet = object->GetTransform().Position();
        middles.push_back(body ? body->Bounds().Center() : engine::Vec2{feet.x, feet.y});
    }
}

AffectZoneAutopilot::Unit& AffectZoneAutopilot::UnitAt(size_t index, const engine::SceneObject& object) {
    Unit& unit = units[index];
    auto gone = [](const engine::Component* c) { return !c || c->IsDestroyed(); };
    // A unit without a collider fails this test each time and is looked up again; its feet then
    // stand in for its middle.
    if (unit.object != &object || gone(unit.enemy.Get()) || gone(unit.body.Get())) {
        unit.object = &object;
        unit.enemy = object.GetComponent<Enemy>();
        unit.body = object.GetComponent<engine::Collider2D>();
    }
    return unit;
}

AffectZoneButton* AffectZoneAutopilot::ReadyButton() {
    // The buttons are found once they are live (the search sees active objects only, and the HUD
    // comes up with the level's start); the HUD keeps them for the rest of the level.
    if (buttons.empty())
        for (AffectZoneButton* b : engine::FindObjectsOfType<AffectZoneButton>()) buttons.emplace_back(b);
    for (const auto& b : buttons)
        if (b && b->IsActiveAndEnabled() && b->CanUse() && b->AllowWork()) return b.Get();
    return nullptr;
}

bool AffectZoneAutopilot::TryUse() {
    AffectZoneManager* manager = AffectZoneManager::Instance();
    if (!manager || manager->isChecking || manager->isAffectZoneWorking) return false;
    AffectZoneButton* button = ReadyButton();
    if (!button) return false;
    FindLivingEnemies();
    if (static_cast<int>(middles.size()) < crowd) return false;  // no zone can hold a crowd
    AffectZone* best = nullptr;
    // Starting one below the crowd makes the strict comparison demand a full crowd. With a crowd
    // of 4, zones holding 3, 5 and 5 give the second, as a tie keeps the earlier zone.
    int most = crowd - 1;
    for (const auto& zone : manager->affectZoneList) {
        if (!zone) continue;
        int inside = zone->CountCovered(middles);
        if (inside > most) {
            most = inside;
            best = zone.Get();
        }
    }
    if (!best) return false;
    button->OnBtnClick();
    // The button or the manager may still refuse the click, and Pick does nothing unless a pick is
    // open.
    if (!manager->isChecking) return false;
    manager->Pick(*best);
    return true;
}

}  // namespace game
