#pragma once
#include "engine/loop/EngineSystem.h"

namespace engine {

/// Moves the current audio device on by each frame's real time. The SDL device plays on its own
/// clock and ignores it; the null device of headless runs and tests needs it for one-shots to end and
/// for sources to report IsPlaying() as a player would hear it. Add it once: engine.AddSystem<AudioSystem>().
class AudioSystem : public EngineSystem {
  public:
    void Render() override;
};

}  // namespace engine
