/*
 * Owns the single audio device behind the static calls. Replacing it destroys the old device
 * first, so references returned earlier end with the switch. After Close, or after Use with null,
 * the next Device call creates a silent device.
 */
#include "engine/audio/Audio.h"

#include <string>

#include "engine/audio/sdl/SdlMixerDevice.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
std::unique_ptr<AudioDevice>& Current() {
    static std::unique_ptr<AudioDevice> device;
    return device;
}
}  // namespace

AudioDevice& Audio::Device() {
    if (!Current()) Current() = std::make_unique<NullAudioDevice>();
    return *Current();
}

NullAudioDevice& Audio::UseNull() {
    Current().reset();  // the old device closes before the new one opens
    auto device = std::make_unique<NullAudioDevice>();
    NullAudioDevice& result = *device;
    Current() = std::move(device);
    return result;
}

AudioDevice& Audio::OpenDefault() {
    // The old device has to be gone before the attempt, so that two are not open at once.
    Current().reset();
    std::string error;
    if (auto device = SdlMixerDevice::Open(&error)) {
        Current() = std::move(device);
    } else {
        Log::Warning("Audio: no sound device (" + error + "); playing silently");
        Current() = std::make_unique<NullAudioDevice>();
    }
    return *Current();
}

void Audio::Use(std::unique_ptr<AudioDevice> device) {
    Current().reset();
    Current() = std::move(device);
}

void Audio::Close() {
    Current().reset();
}

}  // namespace engine
