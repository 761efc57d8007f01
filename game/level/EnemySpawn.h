#pragma once
#include <string>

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
    /// When greater than 0, the copies are drawn (and collide) this many times their size.
    float customScale = 0;
    /// Not empty: the group is a boss, named on the HUD (this is the name's string-table key) with its
    /// own health bar while it lives.
    std::string bossName;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("wait", wait);
        v.Field("enemy", enemy);
        v.Field("numberEnemy", numberEnemy);
        v.Field("rate", rate);
        v.Field("customHealth", customHealth);
        v.Field("customSpeed", customSpeed);
        v.Field("customAttackDmg", customAttackDmg);
        v.Field("customScale", customScale);
        v.Field("bossName", bossName);
    }
};

}  // namespace game
