/*
 * Gives the game's shared enumerations fixed numbers; `WeaponEffect::IsValid` treats `LIGHTING` as
 * the highest effect, so a later addition must extend that check.
 */
#pragma once

namespace game {

enum class GameState { Menu = 0, Playing = 1, GameOver = 2, Success = 3, Pause = 4 };

enum class BODYPART {
    NONE = 0,
    HEAD = 1,
    BODY = 2,
    LEG_LEFT = 3,
    LEG_RIGHT = 4,
    KNEE_LEFT = 5,
    KNEE_RIGHT = 6
};

enum class WEAPON_EFFECT { NONE = 0, POISON = 1, FREEZE = 2, LIGHTING = 3 };

enum class NumberArrow { Single = 0, Double = 1 };

const char* ToString(GameState s);

}  // namespace game
