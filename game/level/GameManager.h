#pragma once
#include <vector>

#include "engine/physics/LayerBits.h"
#include "engine/scene/SceneObject.h"
#include "game/core/GameEnums.h"
#include "game/core/IListener.h"

namespace game {

/// The hub of one level: its state, the listeners it broadcasts game events to, the level's
/// experience pool, and the end-of-level bookkeeping (level reached, stars). One per level scene.
///
/// Once the level has ended, its outcome stands: a later Victory() or GameOver() changes nothing
/// (the last enemy dying of poison after the wall fell is no win; a shot in flight breaking the wall
/// after victory is no loss).
class GameManager : public engine::Component {
    FORTRESS_COMPONENT(GameManager)
  public:
    static GameManager* Instance() { return instance.Get(); }

    bool isWatchingAd = false;
    GameState State = GameState::Menu;
    /// The stars of this level's win, counted and stored the moment it is won; 0 until then unless
    /// the scene sets it.
    int levelStarGot = 0;
    engine::LayerBits layerGround;
    engine::LayerBits layerEnemy;  // where the archers look for targets
    engine::LayerBits layerPlayer;
    /// Receivers of the game events, in the order they were added. Arrows and projectiles append
    /// themselves directly; a broadcast reaches every listener that was listed when it began.
    std::vector<engine::Ref<IListener>> listeners;
    int currentExp = 9999;
    std::vector<engine::Ref<engine::SceneObject>> enemyAlives;
    std::vector<engine::Ref<engine::SceneObject>> listEnemyChasingPlayer;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void VisitFields(engine::FieldVisitor& v) override;

    void AddListener(IListener* listener);
    void RemoveListener(IListener* listener);
    void AddExp(int amount, engine::Transform* instigator = nullptr);
    /// Takes `amount` from the experience pool when it holds that much now; false (and nothing
    /// taken) otherwise, so the pool never goes below 0 whatever a caller checked earlier.
    bool SpendExp(int amount);
    void StartGame();
    void Gamepause();
    void UnPause();
    void Victory();
    void GameOver();
    void UnlockNextLevel() {}
    void RigisterEnemy(engine::SceneObject* enemy);
    void RemoveEnemy(engine::SceneObject* enemy);
    int EnemyAlive() const { return static_cast<int>(enemyAlives.size()); }
    bool LevelEnded() const { return State == GameState::Success || State == GameState::GameOver; }

  private:
    engine::TimedTask TakeLevelExperience();
    void Broadcast(void (IListener::*event)());
    void StoreStars();
    void DeveloperKeys();
    static void StopMusic();

    static inline engine::Ref<GameManager> instance;
};

}  // namespace game
