/*
 * Plays clips through SDL2_mixer. Open() claims the single device, opens float stereo output and
 * installs PostMix(); from then on StartChannel() gets a cached stereo copy of the clip from
 * ChunkFor() and starts it on a channel. The mixer passes each mixed buffer to PostMix() on the
 * audio thread, which limits it in place and updates atomic statistics for Stats() to read from
 * elsewhere.
 */
#include "engine/audio/sdl/SdlMixerDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {
// SDL2_mixer keeps its channels and post-mix hook globally, so two devices would disturb each
// other. The flag is not atomic: Open() and the destructor must not run at the same time on
// different threads.
bool deviceOpen = false;
}

struct SdlMixerDevice::Chunk {
    std::shared_ptr<const AudioClip> clip;  // keeps the samples alive as long as the chunk
    // The mixer chunk points into this buffer instead of copying it, so it must not be resized
    // once the chunk has been made.
    std::vector<float> stereo;
    Mix_Chunk* chunk = nullptr;
    ~Chunk() {
        if (chunk) Mix_FreeChunk(chunk);  // a quick-loaded chunk does not own `stereo`
    }
};

std::unique_ptr<SdlMixerDevice> SdlMixerDevice::Open(std::string* error, int channels) {
    auto fail = [&](std::string reason) -> std::unique_ptr<SdlMixerDevice> {
        if (error) *error = std::move(reason);
        return nullptr;
    };
    if (deviceOpen) return fail("an SDL2_mixer device is already open");
    // Remembers whether audio was already running, so that only a subsystem started here is shut
    // down again, on failure or in the destructor.
    bool ownsSubsystem = SDL_WasInit(SDL_INIT_AUDIO) == 0;
    if (ownsSubsystem && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return fail(std::string("SDL audio: ") + SDL_GetError());
    // Float output, and no format changes allowed: SDL converts for the hardware after our post-mix
    // hook, so the hook always sees unclamped float sums.
    if (Mix_OpenAudioDevice(AudioClip::SampleRate, AUDIO_F32SYS, 2, 1024, nullptr, 0) != 0) {
        std::string reason = std::string("SDL2_mixer: ") + Mix_GetError();
        if (ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail(reason);
    }
    int rate = 0, outChannels = 0;
    Uint16 format = 0;
    // ChunkFor() hands over raw samples without conversion and PostMix() reads the stream as pairs
    // of floats, so any other format would be misread.
    if (Mix_QuerySpec(&rate, &format, &outChannels) == 0 || rate != AudioClip::SampleRate ||
        format != AUDIO_F32SYS || outChannels != 2) {
        Mix_CloseAudio();
        if (ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail("SDL2_mixer opened an unexpected format");
    }
    deviceOpen = true;
    std::unique_ptr<SdlMixerDevice> device(new SdlMixerDevice(channels, ownsSubsystem));
    Mix_AllocateChannels(device->ChannelCount());
    // The hook keeps a raw pointer. It stays valid while the unique_ptr is passed on, since only
    // the pointer moves and not the device.
    Mix_SetPostMix(&SdlMixerDevice::PostMix, device.get());
    return device;
}

SdlMixerDevice::SdlMixerDevice(int channels, bool ownsSubsystem_)
    : AudioDevice(channels), ownsSubsystem(ownsSubsystem_), limiter(Limiter::Settings{}) {}

SdlMixerDevice::~SdlMixerDevice() {
    // The order matters. The hook goes first so that the audio thread no longer calls into this
    // object, and the channels halt before the chunks go because they read the chunks' buffers.
    Mix_SetPostMix(nullptr, nullptr);
    Mix_HaltChannel(-1);
    chunks.clear();
    Mix_CloseAudio();
    if (ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOpen = false;
}

// Finds the clip's chunk or makes one from a stereo float copy. The key is the clip's address,
// which cannot be reused for another clip while the entry holds a share of this one. A failed load
// is not cached, so the next play tries again.
Mix_Chunk* SdlMixerDevice::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    auto found = chunks.find(clip.get());
    if (found != chunks.end()) return found->second->chunk;
    auto entry = std::make_unique<Chunk>();
    entry->clip = clip;
    std::span<const float> samples = clip->Samples();
    if (clip->Channels() == 2) {
        entry->stereo.assign(samples.begin(), samples.end());
    } else {
        entry->stereo.resize(samples.size() * 2);
        // Each mono sample goes to both sides: a, b becomes a, a, b, b.
        for (size_t i = 0; i < samples.size(); ++i)
            entry->stereo[2 * i] = entry->stereo[2 * i + 1] = samples[i];
    }
    entry->chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(entry->stereo.data()),
                                     static_cast<Uint32>(entry->stereo.size() * sizeof(float)));
    Mix_Chunk* chunk = entry->chunk;
    if (chunk) chunks.emplace(clip.get(), std::move(entry));
    return chunk;
}

void SdlMixerDevice::StartChannel(int channel, const std::shared_ptr<const AudioClip>& clip, float volume,
                                  bool loop) {
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    // Volume first, so that the first buffer of the new clip is already at its level.
    Mix_Volume(channel, MixerVolume(volume));
    // The last argument counts repeats: -1 loops until halted and 0 plays the clip once.
    Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
}

void SdlMixerDevice::HaltChannel(int channel) {
    Mix_HaltChannel(channel);
}

void SdlMixerDevice::SetChannelVolume(int channel, float volume) {
    Mix_Volume(channel, MixerVolume(volume));
}

bool SdlMixerDevice::ChannelBusy(int channel) const {
    return Mix_Playing(channel) != 0;
}

void SdlMixerDevice::PostMix(void* self, uint8_t* stream, int length) {
    auto* device = static_cast<SdlMixerDevice*>(self);
    auto* samples = reinterpret_cast<float*>(stream);
    // `length` is in bytes: 8192 bytes are 2048 floats, or 1024 stereo frames.
    const int count = length / static_cast<int>(sizeof(float));
    float peakIn = 0.0f, peakOut = 0.0f;
    for (int i = 0; i < count; ++i) peakIn = std::max(peakIn, std::fabs(samples[i]));
    // Overwrites the buffer, so the input peak has to be measured before it and the output peak
    // after it.
    device->limiter.Process(samples, count / 2);
    for (int i = 0; i < count; ++i) peakOut = std::max(peakOut, std::fabs(samples[i]));

    // Only this thread writes the statistics, so plain load-and-store keeps them consistent.
    device->statFrames.store(device->statFrames.load(std::memory_order_relaxed) + count / 2,
                             std::memory_order_relaxed);
    if (peakIn > device->statPeakIn.load(std::memory_order_relaxed))
        device->statPeakIn.store(peakIn, std::memory_order_relaxed);
    if (peakOut > device->statPeakOut.load(std::memory_order_relaxed))
        device->statPeakOut.store(peakOut, std::memory_order_relaxed);
    device->statMinimumGain.store(device->limiter.MinimumGain(), std::memory_order_relaxed);
    device->statClamped.store(device->limiter.ClampedSamples(), std::memory_order_relaxed);
}

// Each value is loaded separately with relaxed ordering, so one result can combine figures from
// two neighbouring buffers.
SdlMixerDevice::OutputStats SdlMixerDevice::Stats() const {
    OutputStats stats;
    stats.frames = statFrames.load(std::memory_order_relaxed);
    stats.peakIn = statPeakIn.load(std::memory_order_relaxed);
    stats.peakOut = statPeakOut.load(std::memory_order_relaxed);
    stats.minimumGain = statMinimumGain.load(std::memory_order_relaxed);
    stats.clampedSamples = statClamped.load(std::memory_order_relaxed);
    return stats;
}

}  // namespace engine
