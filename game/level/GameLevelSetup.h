#pragma once
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "game/level/LevelWave.h"

namespace game {

/// The campaign's level data, one `LevelWave` per level. Survives scene loads, so the world map and
/// the level scene read the same data. Lookups use `GlobalValue::levelPlaying` and take the first
/// entry with that level number.
class GameLevelSetup : public engine::Component {
    FORTRESS_COMPONENT(GameLevelSetup)
  public:
    static GameLevelSetup* Instance() { return instance.Get(); }

    std::vector<engine::Ref<LevelWave>> levelWaves;

    void Awake() override;
    void OnDestroy() override;
    void VisitFields(engine::FieldVisitor& v) override { v.Field("levelWaves", levelWaves); }

    /// The playing level's waves, or null when the data has no entry for it.
    const std::vector<EnemyWave>* GetLevelWave() const;
    /// The playing level's experience pool, 9999 when the data has no entry for it.
    int GetCurrentLevelExp() const;
    /// The playing level's background picture name, empty when there is none.
    std::string GetBackground() const;
    int getTotalLevels() const { return static_cast<int>(levelWaves.size()); }
    bool isFinalLevel() const;

    /// Checks that the entries are numbered 1 to n in order without gaps (Next relies on it).
    static bool CheckNumbering(const std::vector<int>& levels, std::string& error);

  private:
    const LevelWave* Current() const;
    static inline engine::Ref<GameLevelSetup> instance;
};

}  // namespace game
