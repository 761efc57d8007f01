#pragma once
#include <vector>

#include "engine/scene/SceneObject.h"
#include "game/core/IListener.h"
#include "game/level/EnemyWave.h"

namespace game {

/// Plays the level's waves: copies each group's unit at random spawn points with the pauses of the
/// level data, applies the group's overrides, reports the progress to the HUD, and declares victory
/// once everything has spawned and no spawned unit is left. One per level scene.
///
/// Set-up faults do not stop the level: a group without a unit template, or a level without spawn
/// points, is skipped with an error line, negative waits and rates count as 0, and a level the data
/// has no entry for is won after the usual half second, so the player is never stuck.
class LevelEnemyManager : public engine::Component, public IListener {
    FORTRESS_COMPONENT(LevelEnemyManager)
  public:
    static LevelEnemyManager* Instance() { return instance.Get(); }

    std::vector<engine::Ref<engine::SceneObject>> spawnPositions;
    std::vector<EnemyWave> EnemyWaves;
    std::vector<engine::Ref<engine::SceneObject>> listEnemySpawned;
    int totalEnemy = 0;
    int currentSpawn = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("spawnPositions", spawnPositions);
        v.Field("EnemyWaves", EnemyWaves);
    }

    bool isEnemyAlive() const;

    void IPlay() override;
    void ISuccess() override { StopAllTasks(); }
    void IPause() override {}
    void IUnPause() override {}
    void IGameOver() override {}
    void IOnRespawn() override {}
    void IOnStopMovingOn() override {}
    void IOnStopMovingOff() override {}

  private:
    engine::TimedTask SpawnWaves();
    engine::SceneObject* SpawnOne(const EnemySpawn& group);
    static void ApplyOverrides(engine::SceneObject& unit, const EnemySpawn& group);
    static float Wait(float seconds) { return seconds > 0 ? seconds : 0; }

    static inline engine::Ref<LevelEnemyManager> instance;
};

}  // namespace game
