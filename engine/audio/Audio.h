#pragma once
#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/NullAudioDevice.h"

namespace engine {

/// The process-wide audio device (a service locator): the window build opens the real one, headless runs
/// and tests use the null one, and code that plays sound never needs to know which it got.
class Audio {
  public:
    /// The current device; a null device comes into being if none was chosen, so playing is always safe.
    static AudioDevice& Device();
    /// Replaces the current device with a fresh null device and returns it.
    static NullAudioDevice& UseNull();
    /// Opens the SDL2_mixer device; without an audio device falls back to the null one, with one
    /// warning line that says why.
    static AudioDevice& OpenDefault();
    static void Use(std::unique_ptr<AudioDevice> device);
    /// Stops everything and closes the device; call it before SDL_Quit.
    static void Close();
};

}  // namespace engine
