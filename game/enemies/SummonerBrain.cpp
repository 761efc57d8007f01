/*
 * Runs a chain of guards each frame, from the game's state through the unit's condition to an
 * overlap test for the wall. Only when they all pass does it halt a walking unit and ask for a
 * summon that is due.
 */
#include "game/enemies/SummonerBrain.h"

#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/enemies/EnemyCallMinion.h"
#include "game/enemies/SmartEnemyGrounded.h"
#include "game/level/GameManager.h"
#include "game/level/TheFortrest.h"

namespace game {

void SummonerBrain::VisitFields(engine::FieldVisitor& v) {
    v.Field("targetLayer", targetLayer);
    v.Field("reach", reach);
    v.Field("checkPoint", checkPoint);
}

bool SummonerBrain::WallInReach() const {
    const engine::SceneObject& centre = checkPoint ? *checkPoint : Object();
    // Other colliders may share these layers, so only one whose own object carries a `TheFortrest`
    // counts.
    for (engine::Collider2D* c :
         engine::Physics2D::OverlapCircleAll(centre.GetTransform().Position(), reach, targetLayer))
        if (c->Object().GetComponent<TheFortrest>()) return true;
    return false;
}

template <class T>
T* SummonerBrain::Kept(engine::Ref<T>& kept) {
    T* t = kept.Get();
    // When the lookup finds nothing, null is kept and the next call searches again.
    if (!t || t->IsDestroyed()) kept = t = GetComponent<T>();
    return t;
}

void SummonerBrain::LateUpdate() {
    GameManager* gm = GameManager::Instance();
    if (!gm || gm->State != GameState::Playing) return;
    SmartEnemyGrounded* unit = Kept(keptUnit);
    EnemyCallMinion* summon = Kept(keptSummon);
    if (!unit || !summon) return;
    if (unit->isDead || !unit->isPlaying || !unit->isPlayerDetected || !unit->AllowsAttackDecisions()) return;
    if (unit->isStunning || unit->enemyEffect == ENEMYEFFECT::FREEZE ||
        unit->enemyEffect == ENEMYEFFECT::SHOKING)
        return;
    if (!WallInReach()) return;
    // This happens even when no summon is due, so the unit waits at the wall instead of walking
    // on.
    if (unit->enemyState == ENEMYSTATE::WALK) unit->SetEnemyState(ENEMYSTATE::ATTACK);
    if (summon->CanCallMinion()) unit->CallMinion();
}

}  // namespace game
