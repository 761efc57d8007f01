#pragma once
#include "engine/scene/SceneObject.h"

namespace game {

/// One spawn group of a wave: which unit, how many, the pauses, and optional overrides.
struct EnemySpawn {
    float wait = 3;
    engine::Ref<engine::SceneObject> enemy;  // the unit template
    int numberEnemy = 5;
    float rate = 1;
    int customHealth = 0;
    float customSpeed = 0;
    float customAttackDmg = 0;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("wait", wait);
        v.Field("enemy", enemy);
        v.Field("numberEnemy", numberEnemy);
        v.Field("rate", rate);
        v.Field("customHealth", customHealth);
        v.Field("customSpeed", customSpeed);
        v.Field("customAttackDmg", customAttackDmg);
    }
};

}  // namespace game
