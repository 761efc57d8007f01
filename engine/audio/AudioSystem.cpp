/*
 * Feeds each frame's unscaled time to the current audio device.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/Audio.h"
#include "engine/core/Time.h"

namespace engine {

void AudioSystem::Render() {
    Audio::Device().Advance(Time::unscaledDeltaTime);
}

}  // namespace engine
