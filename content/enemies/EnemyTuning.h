#pragma once
#include <string>
#include <vector>

#include "engine/core/Vec.h"
#include "engine/scene/Fields.h"
#include "game/enemies/EnemyEnums.h"

namespace content {

/// One enemy kind's numbers, as its file in `assets/enemies/` gives them. The names are those of the
/// unit's component fields they end up in; only the section of the kind's own attack matters.
struct EnemyTuning {
    struct Melee {
        float radiusCheck = 0.45f;
        float dealDamage = 20;
        int criticalPercent = 10;
        float meleeRate = 1;
        int maxTargetPerHit = 1;
        void VisitFields(engine::FieldVisitor& v) {
            v.Field("radiusCheck", radiusCheck);
            v.Field("dealDamage", dealDamage);
            v.Field("criticalPercent", criticalPercent);
            v.Field("meleeRate", meleeRate);
            v.Field("maxTargetPerHit", maxTargetPerHit);
        }
    };
    struct Range {
        float damage = 30;
        float detectDistance = 5;
        float shootingRate = 1;
        int multiShoot = 1;
        float multiShootRate = 0.2f;
        bool aimTarget = false;
        /// Flight speed of the kind's bullets.
        float bulletSpeed = 8;
        void VisitFields(engine::FieldVisitor& v) {
            v.Field("damage", damage);
            v.Field("detectDistance", detectDistance);
            v.Field("shootingRate", shootingRate);
            v.Field("multiShoot", multiShoot);
            v.Field("multiShootRate", multiShootRate);
            v.Field("aimTarget", aimTarget);
            v.Field("bulletSpeed", bulletSpeed);
        }
    };
    struct Throw {
        float angleThrow = 60;
        float throwForceMin = 290;
        float throwForceMax = 320;
        float addTorque = 100;
        float throwRate = 0.5f;
        float damage = 30;
        float radiusDetectPlayer = 5;
        bool onlyAttackTheFortrest = true;
        void VisitFields(engine::FieldVisitor& v) {
            v.Field("angleThrow", angleThrow);
            v.Field("throwForceMin", throwForceMin);
            v.Field("throwForceMax", throwForceMax);
            v.Field("addTorque", addTorque);
            v.Field("throwRate", throwRate);
            v.Field("damage", damage);
            v.Field("radiusDetectPlayer", radiusDetectPlayer);
            v.Field("onlyAttackTheFortrest", onlyAttackTheFortrest);
        }
    };
    struct Summon {
        /// Resource name of the minion's template.
        std::string minion = "Enemy.Minion";
        float delayCallMin = 3;
        float delayCallMax = 6;
        float distanceMin = 1;
        float distanceMax = 3;
        int numberMinionMax = 3;
        /// How near the wall must be before the summoner holds its ground and summons.
        float reach = 4;
        void VisitFields(engine::FieldVisitor& v) {
            v.Field("minion", minion);
            v.Field("delayCallMin", delayCallMin);
            v.Field("delayCallMax", delayCallMax);
            v.Field("distanceMin", distanceMin);
            v.Field("distanceMax", distanceMax);
            v.Field("numberMinionMax", numberMinionMax);
            v.Field("reach", reach);
        }
    };

    /// The kind's name; its template is the resource "Enemy." + ID.
    std::string ID;
    /// The stick figure (a `FigureKind` name) and its size; a palette replaces the figure's colours.
    std::string figure;
    float figureScale = 1;
    std::vector<engine::Rgba> palette;
    /// A soft light around the figure (summoned minions glow); none while its alpha is 0.
    engine::Rgba glow{0, 0, 0, 0};

    int health = 100;
    float walkSpeed = 1;
    bool useGravity = true;
    float gravity = 35;
    /// Height above the ground a unit that does not fall keeps.
    float flyHeight = 0;
    game::ATTACKTYPE attackType = game::ATTACKTYPE::MELEE;
    game::STARTBEHAVIOR startBehavior = game::STARTBEHAVIOR::WALK_LEFT;
    game::DIEBEHAVIOR dieBehavior = game::DIEBEHAVIOR::NORMAL;
    game::HITBEHAVIOR hitBehavior = game::HITBEHAVIOR::NONE;
    /// Summons minions (the "summon" section) besides its attack.
    bool callMinions = false;
    float spawnDelay = 1;
    float delayChasePlayerWhenDetect = 0.5f;
    /// How far ahead of its front the unit's probe sees the wall or an archer.
    float sightDistance = 1;
    /// Width and height of the body, before `figureScale`.
    engine::Vec2 bodySize{0.5f, 1.15f};

    int coinGiveMin = 5;
    int coinGiveMax = 10;
    int expMin = 5;
    int expMax = 7;

    Melee melee;
    Range range;
    Throw throwing;
    Summon summon;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("ID", ID);
        v.Field("figure", figure);
        v.Field("figureScale", figureScale);
        v.Field("palette", palette);
        v.Field("glow", glow);
        v.Field("health", health);
        v.Field("walkSpeed", walkSpeed);
        v.Field("useGravity", useGravity);
        v.Field("gravity", gravity);
        v.Field("flyHeight", flyHeight);
        v.Field("attackType", attackType);
        v.Field("startBehavior", startBehavior);
        v.Field("dieBehavior", dieBehavior);
        v.Field("hitBehavior", hitBehavior);
        v.Field("callMinions", callMinions);
        v.Field("spawnDelay", spawnDelay);
        v.Field("delayChasePlayerWhenDetect", delayChasePlayerWhenDetect);
        v.Field("sightDistance", sightDistance);
        v.Field("bodySize", bodySize);
        v.Field("coinGiveMin", coinGiveMin);
        v.Field("coinGiveMax", coinGiveMax);
        v.Field("expMin", expMin);
        v.Field("expMax", expMax);
        v.Field("melee", melee);
        v.Field("range", range);
        v.Field("throw", throwing);
        v.Field("summon", summon);
    }
};

}  // namespace content
