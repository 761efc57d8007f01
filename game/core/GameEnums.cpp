/*
 * Turns a game state into its name; a value outside the enumeration falls through the switch and
 * gives "?".
 */
#include "game/core/GameEnums.h"

namespace game {

const char* ToString(GameState s) {
    switch (s) {
        case GameState::Menu: return "Menu";
        case GameState::Playing: return "Playing";
        case GameState::GameOver: return "GameOver";
        case GameState::Success: return "Success";
        case GameState::Pause: return "Pause";
    }
    return "?";
}

}  // namespace game
