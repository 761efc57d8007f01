#pragma once
#include "game/core/Singleton.h"

namespace game {

/// The main menu's once-only anchor: it has no behaviour of its own; with `useDontDestroy` it
/// survives scene loads and a later copy removes itself.
class MainMenuManager : public Singleton<MainMenuManager> {
    FORTRESS_COMPONENT(MainMenuManager)
};

}  // namespace game
