#pragma once
#include <atomic>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Limiter.h"

struct Mix_Chunk;

namespace engine {

/// The real output: SDL2_mixer channels on the default SDL2 audio device.
///
/// The device is opened in 32-bit float stereo at the clips' rate, so SDL2_mixer sums the channels without
/// clamping them; the Limiter in the post-mix hook (Mix_SetPostMix) then brings the sum under full scale
/// before SDL converts it for the hardware. Clips are turned into mixer chunks on their first play and
/// kept until the device closes. Only one can be open at a time (SDL2_mixer is process-wide).
class SdlMixerDevice final : public AudioDevice {
  public:
    /// Opens the default output; null with the reason in `error` when there is none.
    static std::unique_ptr<SdlMixerDevice> Open(std::string* error, int channels = DefaultChannels);
    ~SdlMixerDevice() override;

    std::string_view Name() const override { return "SDL2_mixer"; }

    /// What the post-mix hook has seen since the device opened; written on the audio thread.
    struct OutputStats {
        int64_t frames = 0;
        float peakIn = 0.0f;   // largest sample of the summed channels, before the limiter
        float peakOut = 0.0f;  // largest sample handed to SDL
        float minimumGain = 1.0f;
        int64_t clampedSamples = 0;
    };
    OutputStats Stats() const;

  protected:
    void StartChannel(int channel, const std::shared_ptr<const AudioClip>& clip, float volume,
                      bool loop) override;
    void HaltChannel(int channel) override;
    void SetChannelVolume(int channel, float volume) override;
    bool ChannelBusy(int channel) const override;

  private:
    struct Chunk;
    SdlMixerDevice(int channels, bool ownsSubsystem);
    static void PostMix(void* self, uint8_t* stream, int length);
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);

    bool ownsSubsystem;
    Limiter limiter;  // audio thread only, once the hook is installed
    std::unordered_map<const AudioClip*, std::unique_ptr<Chunk>> chunks;

    std::atomic<int64_t> statFrames{0};
    std::atomic<float> statPeakIn{0.0f}, statPeakOut{0.0f}, statMinimumGain{1.0f};
    std::atomic<int64_t> statClamped{0};
};

}  // namespace engine
