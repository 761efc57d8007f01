#pragma once
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "game/core/IListener.h"
#include "game/level/EnemyWave.h"

namespace game {

/// Plays the level's waves: copies each group's unit at random spawn points with the pauses of the
/// level data, applies the group's overrides, reports the progress to the HUD, and declares victory
/// once everything has spawned and no spawned unit is left. One per level scene.
///
/// A group without a unit template is skipped with an error line and negative waits and rates count
/// as 0. A level the data has no entry for (a level past the campaign, a campaign file that was
/// refused) and waves with no spawn point to come from cannot be played: the spawner writes an error
/// line, and when the level starts it shows the menu manager's fault panel instead of playing, so the
/// level is neither won nor stored. Spawn points removed during the level are passed over.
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
    /// Destroys the spawned units that have died and left the field (and with them their health
    /// bars), so that a long level keeps only what is on the field.
    void ClearAwayTheDead();
    /// A boss group's copy is named on the HUD's boss bar when it comes out.
    static void AnnounceBoss(engine::SceneObject& unit, const std::string& name);
    static void ApplyOverrides(engine::SceneObject& unit, const EnemySpawn& group);
    static float Wait(float seconds) { return seconds > 0 ? seconds : 0; }
    bool HasSpawnPoint() const;

    /// What keeps the level from being played, as the player is told it; empty when nothing does.
    std::string missing;

    static inline engine::Ref<LevelEnemyManager> instance;
};

}  // namespace game
