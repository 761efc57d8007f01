#pragma once

namespace game {

// The combat units' enumerations. Their integer values are part of the unit data, so they never change.

/// Which attack component a unit uses.
enum class ATTACKTYPE { RANGE = 0, MELEE = 1, THROW = 2, NONE = 3 };

/// A unit's coarse state. `HIT` is declared for the data but nothing enters it.
enum class ENEMYSTATE { SPAWNING = 0, IDLE = 1, ATTACK = 2, WALK = 3, HIT = 4, DEATH = 5 };

/// The one status effect a unit carries. Lightning has no value of its own: it immobilises under
/// `FREEZE` and only its animation flag tells it apart.
enum class ENEMYEFFECT { NONE = 0, BURNING = 1, FREEZE = 2, SHOKING = 3, POISON = 4, EXPLOSION = 5 };

/// How a unit enters the battlefield.
enum class STARTBEHAVIOR { NONE = 0, BURROWUP = 1, PARACHUTE = 2, WALK_RIGHT = 3, WALK_LEFT = 4 };

/// How the body disappears after death.
enum class DIEBEHAVIOR { NORMAL = 0, DESTROY = 1, BLOWUP = 2 };

/// Whether a hit knocks the unit back.
enum class HITBEHAVIOR { NONE = 0, CANKNOCKBACK = 1 };

/// Where a unit lives; descriptive only, no behaviour branches on it.
enum class ENEMYTYPE { ONGROUND = 0, INWATER = 1, FLY = 2 };

const char* ToString(ENEMYSTATE s);
const char* ToString(ENEMYEFFECT e);

}  // namespace game
