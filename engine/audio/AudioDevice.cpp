/*
 * Keeps the channel records that sit above a backend's start, halt and volume calls. Play picks a
 * channel, fills its slot, starts the backend and returns a handle of channel and serial. Later
 * calls pass that handle through Live, which turns stale ones into no-ops or empty answers.
 */
#include "engine/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {
// NaN needs its own test because clamp would let it through.
float CleanVolume(float volume) {
    return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}
}  // namespace

AudioDevice::AudioDevice(int channels) : slots(static_cast<size_t>(std::max(channels, 1))) {}

// 0.5 becomes 64 and 1 becomes 128; 0.003 gives 0.384 and rounds to silence.
int AudioDevice::MixerVolume(float volume) {
    return static_cast<int>(std::lround(CleanVolume(volume) * MaxMixerVolume));
}

// Halts the one-shot it takes over, so the returned channel is ready to start. Returns -1 when
// loops hold every channel.
int AudioDevice::PickChannel() {
    for (int c = 0; c < ChannelCount(); ++c)
        if (!ChannelBusy(c)) return c;
    int oldest = -1;
    for (int c = 0; c < ChannelCount(); ++c) {
        const Slot& slot = slots[static_cast<size_t>(c)];
        if (slot.loop) continue;
        if (oldest < 0 || slot.startOrder < slots[static_cast<size_t>(oldest)].startOrder) oldest = c;
    }
    if (oldest >= 0) HaltChannel(oldest);
    return oldest;
}

AudioDevice::Voice AudioDevice::Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop,
                                     uint32_t sourceId) {
    if (!clip || clip->Empty()) return {};
    int channel = PickChannel();
    if (channel < 0) {
        if (!warnedFull) Log::Warning("Audio: every channel holds a loop; '" + clip->Name() + "' not played");
        // Warns once in the device's lifetime, since a full mixer could otherwise log on every
        // play.
        warnedFull = true;
        return {};
    }
    Slot& slot = slots[static_cast<size_t>(channel)];
    // The new serial makes handles from earlier plays on this channel stale.
    slot.serial += 1;
    slot.startOrder = ++plays;
    slot.loop = loop;
    slot.volume = CleanVolume(volume);
    slot.clip = std::move(clip);
    // The slot is filled before the backend starts, so ChannelVolume already gives the new volume.
    // The clip argument was moved from, hence slot.clip.
    StartChannel(channel, slot.clip, slot.volume, loop);
    OnPlayed(channel, *slot.clip, slot.volume, loop, sourceId);
    return {channel, slot.serial};
}

// Both tests are needed: a clip that ran out keeps its serial until the channel is reused, and a
// reused channel is busy with another play.
const AudioDevice::Slot* AudioDevice::Live(Voice voice) const {
    if (voice.channel < 0 || voice.channel >= ChannelCount()) return nullptr;
    const Slot& slot = slots[static_cast<size_t>(voice.channel)];
    if (slot.serial != voice.serial || !ChannelBusy(voice.channel)) return nullptr;
    return &slot;
}

void AudioDevice::Stop(Voice voice) {
    if (Live(voice)) HaltChannel(voice.channel);
}

void AudioDevice::StopAll() {
    for (int c = 0; c < ChannelCount(); ++c)
        if (ChannelBusy(c)) HaltChannel(c);
}

void AudioDevice::SetVolume(Voice voice, float volume) {
    if (!Live(voice)) return;
    Slot& slot = slots[static_cast<size_t>(voice.channel)];
    slot.volume = CleanVolume(volume);
    SetChannelVolume(voice.channel, slot.volume);
}

float AudioDevice::Volume(Voice voice) const {
    const Slot* slot = Live(voice);
    return slot ? slot->volume : 0.0f;
}

bool AudioDevice::IsPlaying(Voice voice) const {
    return Live(voice) != nullptr;
}

std::shared_ptr<const AudioClip> AudioDevice::ClipOf(Voice voice) const {
    const Slot* slot = Live(voice);
    return slot ? slot->clip : nullptr;
}

int AudioDevice::PlayingCount() const {
    int count = 0;
    for (int c = 0; c < ChannelCount(); ++c) count += ChannelBusy(c) ? 1 : 0;
    return count;
}

}  // namespace engine
