#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/Limiter.h"
#include "engine/core/RingWindow.h"

namespace engine {

/// The device of headless runs, of tests and of machines without sound: it plays nothing aloud, records
/// the latest plays (a bounded window, so a long session does not grow), and can mix what is playing
/// into a buffer.
///
/// Mix() sums the channels exactly as SDL2_mixer does for its float output (silence, then channel 0, 1, …
/// each scaled by its volume in 1/128 steps) and then runs the same Limiter as the SDL device's post-mix
/// hook, so what a test hears here is what the speakers get.
class NullAudioDevice final : public AudioDevice {
  public:
    struct PlayRecord {
        std::string clip;
        uint32_t sourceId;
        float volume;  // the effective volume the channel started at
        bool loop;
    };

    explicit NullAudioDevice(int channels = DefaultChannels, Limiter::Settings limiter = {});

    std::string_view Name() const override { return "null"; }

    /// How many plays the record keeps; older ones are dropped as new ones come.
    static constexpr size_t kRecordWindow = 4096;
    using PlayWindow = RingWindow<PlayRecord, kRecordWindow>;

    /// The latest plays, oldest first: at most kRecordWindow of them. Recording a play allocates
    /// nothing once the window has been made (a long headless run plays sounds every frame).
    const PlayWindow& Plays() const { return plays; }
    /// Every play since the device was made or last cleared, including those dropped from the window.
    uint64_t PlayCount() const { return playCount; }
    void ClearPlays() {
        plays.clear();
        playCount = 0;
    }

    /// What is sounding now, channel by channel: the clip, its current volume, the source that
    /// started it, and the frame it has got to.
    struct Playing {
        std::string clip;
        uint32_t sourceId;
        float volume;
        bool loop;
        int64_t position;
    };
    std::vector<Playing> NowPlaying() const;

    /// Mixes the next frames into `stereo` (interleaved left/right, overwritten) and moves the voices on.
    void Mix(std::span<float> stereo);
    /// Moves the voices on without producing samples; one-shots that reach their end stop.
    void Advance(double seconds) override;
    void AdvanceFrames(int64_t frames);

    const Limiter& GetLimiter() const { return limiter; }
    /// Frame of its clip that the voice plays next, -1 once it has ended.
    int64_t PositionOf(Voice voice) const;

  protected:
    void StartChannel(int channel, const std::shared_ptr<const AudioClip>& clip, float volume,
                      bool loop) override;
    void HaltChannel(int channel) override;
    void SetChannelVolume(int channel, float volume) override;
    bool ChannelBusy(int channel) const override;
    void OnPlayed(int channel, const AudioClip& clip, float volume, bool loop, uint32_t sourceId) override;

  private:
    struct Channel {
        std::shared_ptr<const AudioClip> clip;
        int64_t position = 0;
        int mixerVolume = 0;
        bool loop = false;
        bool playing = false;
        uint32_t sourceId = 0;
    };
    void MixChannel(Channel& channel, float* out, int frames);
    void AdvanceChannel(size_t index, int64_t frames);

    std::vector<Channel> channels;
    PlayWindow plays;
    uint64_t playCount = 0;
    Limiter limiter;
    double pendingFrames = 0.0;  // fractions of a frame left over by Advance()
};

}  // namespace engine
