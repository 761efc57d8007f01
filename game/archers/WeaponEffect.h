#pragma once
#include <string>

#include "engine/scene/Fields.h"
#include "game/core/GameEnums.h"

namespace game {

/// What a weapon does on a hit: a base damage range and a status effect with its chance and strength.
struct WeaponEffect {
    WEAPON_EFFECT effectType = WEAPON_EFFECT::NONE;
    int normalDamageMin = 30;
    int normalDamageMax = 50;
    float poisonChance = 0.1f;
    float poisonTime = 5;
    float poisonDamagePerSec = 80;
    float freezeChance = 0.1f;
    float freezeTime = 5;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("effectType", effectType);
        v.Field("normalDamageMin", normalDamageMin);
        v.Field("normalDamageMax", normalDamageMax);
        v.Field("poisonChance", poisonChance);
        v.Field("poisonTime", poisonTime);
        v.Field("poisonDamagePerSec", poisonDamagePerSec);
        v.Field("freezeChance", freezeChance);
        v.Field("freezeTime", freezeTime);
    }

    /// For data files: whether the record makes sense (a known effect, a damage range from 0 whose
    /// ends are in order, chances in 0..1, no negative times or damage). On a fault `field` names
    /// the field and `reason` says what is wrong.
    bool IsValid(std::string& field, std::string& reason) const;
};

}  // namespace game
