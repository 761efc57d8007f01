#pragma once
#include "content/Content.h"
#include "engine/audio/Audio.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/EventSystem.h"
#include "game/GameFixture.h"

namespace testutil {

/// The game's own scenes as the program registers them, on a fresh store, heard by the recording
/// audio device and clicked through the event system.
class ContentTest : public GameTest {
  protected:
    void SetUp() override {
        engine::Audio::UseNull();
        RegisterSoundsOnce();
        engine::PhysicsWorld::Install(engine);
        content::RegisterAll(engine);
        engine.AddSystem<engine::EventSystem>();
    }
};

}  // namespace testutil
