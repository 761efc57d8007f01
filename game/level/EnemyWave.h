#pragma once
#include <vector>

#include "game/level/EnemySpawn.h"

namespace game {

/// A wave: a pause, then its spawn groups in order.
struct EnemyWave {
    float wait = 3;
    std::vector<EnemySpawn> enemySpawns;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("wait", wait);
        v.Field("enemySpawns", enemySpawns);
    }
};

}  // namespace game
