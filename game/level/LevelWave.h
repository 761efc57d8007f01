#pragma once
#include <string>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "game/level/EnemyWave.h"

namespace game {

/// The data of one level: its number, the experience pool it starts with, its background, its waves.
struct LevelWaveData {
    int level = 1;
    int defaultExp = 200;
    /// Name of the battlefield background picture.
    std::string backgroundSprite;
    std::vector<EnemyWave> Waves;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("level", level);
        v.Field("defaultExp", defaultExp);
        v.Field("backgroundSprite", backgroundSprite);
        v.Field("Waves", Waves);
    }
};

/// One level's entry in the campaign, a child of the GameLevelSetup object.
class LevelWave : public engine::Component, public LevelWaveData {
    FORTRESS_COMPONENT(LevelWave)
  public:
    void VisitFields(engine::FieldVisitor& v) override { LevelWaveData::VisitFields(v); }
};

}  // namespace game
