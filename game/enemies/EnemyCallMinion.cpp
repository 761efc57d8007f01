/*
 * Places summoned units on solid ground near their summoner and limits how often and how many. A
 * caller asks CanCallMinion, then calls CallMinion, which either creates the copy at once or
 * schedules itself again through RetryCallMinion. isSpawning stays set during that search, so
 * CanCallMinion refuses a second summon until the copy stands or the search is stopped.
 */
#include "game/enemies/EnemyCallMinion.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/loop/Engine.h"
#include "engine/physics/Physics2D.h"
#include "game/enemies/Enemy.h"

namespace game {
namespace {
constexpr float kRetryDelay = 0.1f;
constexpr float kRayAbove = 1;
constexpr float kRayLength = 10;
constexpr float kAboveGround = 0.1f;
}  // namespace

void EnemyCallMinion::VisitFields(engine::FieldVisitor& v) {
    v.Field("minion", minion);
    v.Field("layerAsGround", layerAsGround);
    v.Field("delayCallMin", delayCallMin);
    v.Field("delayCallMax", delayCallMax);
    v.Field("distanceMin", distanceMin);
    v.Field("distanceMax", distanceMax);
    v.Field("numberMinionMax", numberMinionMax);
}

void EnemyCallMinion::DeclareOperations(engine::Operations& ops) {
    // The name must match the string given to Invoke and CancelInvoke.
    ops.Add("RetryCallMinion", &EnemyCallMinion::RetryCallMinion);
}

void EnemyCallMinion::Start() {
    delaySpawn = engine::Random::Range(delayCallMin, delayCallMax);
    listEnemy.clear();
}

void EnemyCallMinion::OnDisable() {
    StopSearching();
}

// An object without an Enemy component is judged by its active state alone.
bool EnemyCallMinion::SummonerGone() const {
    if (!Object().ActiveInHierarchy()) return true;
    const auto* unit = GetComponent<Enemy>();
    return unit && (unit->IsDead() || unit->enemyState == ENEMYSTATE::DEATH);
}

void EnemyCallMinion::StopSearching() {
    // Delayed calls outlive deactivation, so the retry is cancelled by hand.
    CancelInvoke("RetryCallMinion");
    isSpawning = false;
}

void EnemyCallMinion::CallMinion(bool isFacingRight) {
    if (SummonerGone()) {
        StopSearching();
        return;
    }
    if (!minion) {
        engine::Log::Error("EnemyCallMinion on \"" + Object().name +
                           "\": no minion template; nothing is summoned");
        return;
    }
    isSpawning = true;
    engine::Vec3 at = GetTransform().Position();
    // Each retry draws a new x. At x 10, facing right with the default distances, it falls between
    // 11 and 13.
    float x = isFacingRight ? engine::Random::Range(at.x + distanceMin, at.x + distanceMax)
                            : engine::Random::Range(at.x - distanceMin, at.x - distanceMax);
    // From height 2 the ray runs from 3 down to -7; ground at 0 puts the minion at 0.1.
    engine::RaycastHit2D ground =
        engine::Physics2D::Raycast({x, at.y + kRayAbove}, {0, -1}, kRayLength, layerAsGround);
    if (!ground) {
        retryFacingRight = isFacingRight;
        Invoke("RetryCallMinion", kRetryDelay);
        return;
    }
    engine::SceneObject& copy = engine::Instantiate(
        *minion, {ground.point.x, ground.point.y + kAboveGround, 0}, engine::Quat::Identity());
    listEnemy.emplace_back(&copy);
    isSpawning = false;
    // The wait starts at the successful placement, so time spent searching doesn't shorten it.
    lastCallTime = engine::Time::time;
    delaySpawn = engine::Random::Range(delayCallMin, delayCallMax);
}

void EnemyCallMinion::RetryCallMinion() {
    CallMinion(retryFacingRight);
}

bool EnemyCallMinion::CanCallMinion() const {
    if (isSpawning) return false;
    if (numberEnemyLive() >= numberMinionMax) return false;
    return engine::Time::time >= lastCallTime + delaySpawn;
}

int EnemyCallMinion::numberEnemyLive() const {
    int alive = 0;
    // Entries are never removed here; destroyed or inactive minions just stop counting, which
    // frees their place under numberMinionMax.
    for (const auto& m : listEnemy)
        if (m && m->ActiveInHierarchy()) ++alive;
    return alive;
}

}  // namespace game
