/*
 * Plays a level's waves from the first pause to the victory. Start() copies the waves, counts the
 * units to come and records a fault if the level cannot be played. IPlay() then either shows that
 * fault or starts the spawning task, so Start() has to run first. The task creates units one at a
 * time, switches them on, moves the wave bar and, when no spawned unit is active any more, reports
 * the win to the GameManager.
 */
#include "game/level/LevelEnemyManager.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/localization/Localization.h"
#include "engine/loop/Engine.h"
#include "game/enemies/Enemy.h"
#include "game/level/BossBar.h"
#include "game/enemies/EnemyMeleeAttack.h"
#include "game/enemies/EnemyRangeAttack.h"
#include "game/enemies/EnemyThrowAttack.h"
#include "game/level/GameLevelSetup.h"
#include "game/level/GameManager.h"
#include "game/level/GlobalValue.h"
#include "game/level/MenuManager.h"

namespace game {

using engine::Log;
using engine::SceneObject;

void LevelEnemyManager::Awake() {
    instance = this;
}

void LevelEnemyManager::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

void LevelEnemyManager::Start() {
    missing.clear();
    if (GameLevelSetup* setup = GameLevelSetup::Instance()) {
        if (const std::vector<EnemyWave>* waves = setup->GetLevelWave()) {
            // A copy, so nothing done to the waves here reaches the level data that outlives the
            // scene. Without a GameLevelSetup, the waves this component already holds are played.
            EnemyWaves = *waves;
        } else {
            EnemyWaves.clear();
            missing = engine::Localization::Format("fault.no_level", {std::to_string(GlobalValue::levelPlaying)});
            Log::Error("level " + std::to_string(GlobalValue::levelPlaying) +
                       " has no waves in the level data; it cannot be played");
        }
    }
    totalEnemy = 0;
    // Counts by the same rule SpawnWaves() spawns by, otherwise the bar would not end at full.
    // Groups of 5, of 3 without a template and of -1 give a total of 5.
    for (const EnemyWave& wave : EnemyWaves)
        for (const EnemySpawn& group : wave.enemySpawns)
            if (group.numberEnemy > 0 && group.enemy) totalEnemy += group.numberEnemy;
    currentSpawn = 0;
    // A level with no units needs no spawn points. An earlier fault is kept, so the player sees
    // the first cause.
    if (missing.empty() && totalEnemy > 0 && !HasSpawnPoint()) {
        missing = engine::Localization::GetString("fault.no_spawn");
        Log::Error("LevelEnemyManager: the level has no spawn points; it cannot be played");
    }
    // Only logged, not recorded as a fault: each later use of the menu checks for null, so the
    // level can still be played.
    if (!MenuManager::Instance())
        Log::Error("LevelEnemyManager: there is no MenuManager in this scene; the wave bar stays still");
}

bool LevelEnemyManager::HasSpawnPoint() const {
    // One live entry is enough; empty ones are passed over, as they are in SpawnOne().
    for (const auto& p : spawnPositions)
        if (p) return true;
    return false;
}

void LevelEnemyManager::IPlay() {
    if (!missing.empty()) {
        // Nothing to play: no victory, so no progress is stored for a level that never was.
        if (MenuManager* menu = MenuManager::Instance()) menu->ShowLevelFault(missing);
        return;
    }
    StartTask(SpawnWaves());
}

bool LevelEnemyManager::isEnemyAlive() const {
    // Units that were destroyed or switched off no longer count. A unit enters the list only when
    // it is activated, so one still waiting to appear is not seen here.
    for (const auto& unit : listEnemySpawned)
        if (unit && unit->ActiveInHierarchy()) return true;
    return false;
}

engine::TimedTask LevelEnemyManager::SpawnWaves() {
    for (size_t w = 0; w < EnemyWaves.size(); ++w) {
        co_await engine::WaitSeconds(Wait(EnemyWaves[w].wait));
        for (size_t g = 0; g < EnemyWaves[w].enemySpawns.size(); ++g) {
            // Copied: the list must not be read through a reference across waits.
            const EnemySpawn group = EnemyWaves[w].enemySpawns[g];
            co_await engine::WaitSeconds(Wait(group.wait));
            // Tested after the group's pause, so a group without a template still takes its time.
            // The message counts waves and groups from 1.
            if (!group.enemy) {
                Log::Error("LevelEnemyManager: wave " + std::to_string(w + 1) + ", group " +
                           std::to_string(g + 1) + " has no unit template; skipped");
                continue;
            }
            for (int k = 0; k < group.numberEnemy; ++k) {
                // Done before each new unit, so the list and the scene do not keep collecting dead
                // units during a long level.
                ClearAwayTheDead();
                // Held as a Ref because the unit may be destroyed during the wait that follows;
                // the test after it then skips the activation.
                engine::Ref<SceneObject> unit = SpawnOne(group);
                co_await engine::WaitSeconds(0.1f);
                if (unit) {
                    unit->SetActive(true);
                    listEnemySpawned.push_back(unit);
                    // Announced only after activation, and only for groups that carry a boss name.
                    if (!group.bossName.empty()) AnnounceBoss(*unit, group.bossName);
                }
                // Counted even when no unit could be created, so that the bar still reaches
                // totalEnemy.
                ++currentSpawn;
                if (MenuManager* menu = MenuManager::Instance())
                    menu->UpdateEnemyWavePercent(static_cast<float>(currentSpawn),
                                                 static_cast<float>(totalEnemy));
                co_await engine::WaitSeconds(Wait(group.rate));
            }
        }
    }
    while (isEnemyAlive()) co_await engine::WaitSeconds(0.1f);
    // Reached only after the last group has spawned and no unit is left active, so clearing an
    // early wave does not end the level.
    co_await engine::WaitSeconds(0.5f);
    // If the wall fell in the meantime, Victory() sees that the level has ended and does nothing.
    if (GameManager* gm = GameManager::Instance())
        gm->Victory();
    else
        Log::Error("LevelEnemyManager: there is no GameManager in this scene; the level cannot be won");
}

void LevelEnemyManager::ClearAwayTheDead() {
    // Erasing inside the predicate's pass destroys the object and drops its entry together.
    std::erase_if(listEnemySpawned, [](const engine::Ref<SceneObject>& ref) {
        SceneObject* unit = ref.Get();
        if (!unit) return true;
        const Enemy* enemy = unit->GetComponent<Enemy>();
        // All conditions must hold before a unit is destroyed: switched off, with an Enemy
        // component, and dead. A living unit that is merely inactive stays, as does a dead one
        // that is still active, for instance while its death is being shown.
        if (unit->ActiveSelf() || !enemy || !enemy->IsDead()) return false;
        engine::Destroy(*unit);
        return true;
    });
}

SceneObject* LevelEnemyManager::SpawnOne(const EnemySpawn& group) {
    // Spawn points that were removed from the scene are passed over.
    std::vector<SceneObject*> points;
    for (const auto& p : spawnPositions)
        if (p) points.push_back(p.Get());
    if (points.empty()) return nullptr;
    // Relies on Range() leaving out its upper bound: with 3 points the index has to be 0 to 2.
    SceneObject* point =
        points[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(points.size())))];
    // Dereferences the template without a test; SpawnWaves() has already skipped groups that have
    // none.
    SceneObject& unit =
        engine::Instantiate(*group.enemy, point->GetTransform().Position(), engine::Quat::Identity());
    // Written to the new unit, not to the template, so other groups using the same template are
    // unaffected. It happens before SpawnWaves() activates the unit.
    ApplyOverrides(unit, group);
    unit.SetActive(false);
    unit.GetTransform().SetParent(&GetTransform(), true);
    return &unit;
}

void LevelEnemyManager::AnnounceBoss(SceneObject& unit, const std::string& name) {
    Enemy* enemy = unit.GetComponent<Enemy>();
    BossBar* bar = BossBar::Instance();
    // Without an Enemy component or a boss bar in the scene, the unit simply fights unannounced.
    if (enemy && bar) bar->Track(*enemy, name);
}

void LevelEnemyManager::ApplyOverrides(SceneObject& unit, const EnemySpawn& group) {
    Enemy* enemy = unit.GetComponent<Enemy>();
    if (!enemy) return;
    // Here and below, 0 or less means that the template's own value stays.
    if (group.customHealth > 0) enemy->health = group.customHealth;
    if (group.customSpeed > 0) enemy->walkSpeed = group.customSpeed;
    if (group.customScale > 0) {
        // Multiplies the template's scale instead of replacing it: a local scale of 2 with
        // customScale 1.5 becomes 3.
        unit.GetTransform().SetLocalScale(unit.GetTransform().LocalScale() * group.customScale);
        // Its health bar and damage numbers stay over its head, not across its face.
        enemy->healthBarOffset = enemy->healthBarOffset * group.customScale;
    }
    if (group.customAttackDmg > 0) {
        // A unit may carry several attack components; each one present gets the same damage.
        if (auto* range = unit.GetComponent<EnemyRangeAttack>()) range->damage = group.customAttackDmg;
        if (auto* melee = unit.GetComponent<EnemyMeleeAttack>()) melee->dealDamage = group.customAttackDmg;
        if (auto* thrown = unit.GetComponent<EnemyThrowAttack>()) thrown->damage = group.customAttackDmg;
    }
}

}  // namespace game
