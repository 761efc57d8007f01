#pragma once
#include "engine/EngineFixture.h"
#include "content/sounds/Sounds.h"
#include "engine/audio/AudioLibrary.h"
#include "game/level/StoreFixture.h"

namespace testutil {

/// Synthesises the game's clips into the main library, once per test process (it takes a moment).
inline void RegisterSoundsOnce() {
    static bool done = false;
    if (!done) content::RegisterSounds();
    done = true;
}

/// An engine plus a fresh progress store in memory and fresh run values.
class GameTest : public EngineTest {
protected:
    testing_support::FreshStore store;
};

}  // namespace testutil
