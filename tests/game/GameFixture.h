#pragma once
#include "engine/EngineFixture.h"
#include "game/level/StoreFixture.h"

namespace testutil {

/// An engine plus a fresh progress store in memory and fresh run values.
class GameTest : public EngineTest {
protected:
    testing_support::FreshStore store;
};

}  // namespace testutil
