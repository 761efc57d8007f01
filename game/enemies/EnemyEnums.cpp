/*
 * Turns unit states and status effects into fixed text that mirrors the enumerator names. The
 * returned strings are literals, so callers must not free them.
 */
#include "game/enemies/EnemyEnums.h"

namespace game {

const char* ToString(ENEMYSTATE s) {
    switch (s) {
        case ENEMYSTATE::SPAWNING:
            return "SPAWNING";
        case ENEMYSTATE::IDLE:
            return "IDLE";
        case ENEMYSTATE::ATTACK:
            return "ATTACK";
        case ENEMYSTATE::WALK:
            return "WALK";
        case ENEMYSTATE::HIT:
            return "HIT";
        case ENEMYSTATE::DEATH:
            return "DEATH";
    }
    // Reached only by a value outside the enumerators, such as an integer 9 cast to ENEMYSTATE.
    return "?";
}

const char* ToString(ENEMYEFFECT e) {
    switch (e) {
        case ENEMYEFFECT::NONE:
            return "NONE";
        case ENEMYEFFECT::BURNING:
            return "BURNING";
        case ENEMYEFFECT::FREEZE:
            return "FREEZE";
        case ENEMYEFFECT::SHOKING:
            return "SHOKING";
        case ENEMYEFFECT::POISON:
            return "POISON";
        case ENEMYEFFECT::EXPLOSION:
            return "EXPLOSION";
    }
    // A new effect without its own case would also end up here.
    return "?";
}

}  // namespace game
