#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

/// Where sound goes: a fixed set of mixer channels, each playing at most one clip at a time.
///
/// The base class owns the channel bookkeeping so that every backend hands out channels, steals them and
/// answers queries in exactly the same way; a backend only starts, stops and sets the volume of one
/// channel. A play returns a Voice, a handle that stays valid only for that one play: once the channel
/// has been given to another clip the old handle reads as stopped, so a source can never turn down or
/// halt somebody else's sound.
///
/// Volumes are 0..1 (anything outside is clamped) and reach the mixer in its 129 steps, like SDL2_mixer.
/// Everything here runs on the main thread.
class AudioDevice {
  public:
    struct Voice {
        int channel = -1;
        uint32_t serial = 0;
        explicit operator bool() const { return channel >= 0; }
        bool operator==(const Voice&) const = default;
    };

    /// Room for a full battle of overlapping effects plus the music.
    static constexpr int DefaultChannels = 64;
    static constexpr int MaxMixerVolume = 128;

    virtual ~AudioDevice() = default;
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    virtual std::string_view Name() const = 0;

    /// Starts `clip` from its first frame on a free channel. When every channel is busy the oldest
    /// one-shot is cut off to make room (loops are never taken); if only loops are left the play is
    /// dropped and an empty Voice comes back. `sourceId` names the source that asked, for the records of
    /// the null device. An empty or missing clip plays nothing.
    Voice Play(std::shared_ptr<const AudioClip> clip, float volume, bool loop, uint32_t sourceId = 0);
    void Stop(Voice voice);
    void StopAll();
    void SetVolume(Voice voice, float volume);
    /// The volume the voice plays at, 0 once it has ended.
    float Volume(Voice voice) const;
    bool IsPlaying(Voice voice) const;
    /// The clip of a voice that is still playing, else null.
    std::shared_ptr<const AudioClip> ClipOf(Voice voice) const;

    int ChannelCount() const { return static_cast<int>(slots.size()); }
    int PlayingCount() const;

    /// Called once a frame with the real frame time. A real device plays on its own clock and ignores it;
    /// the null device moves its voices on by that much so that one-shots end in headless runs.
    virtual void Advance(double seconds) { (void)seconds; }

    /// 0..1 to the mixer's 0..128 steps, rounded to the nearest step.
    static int MixerVolume(float volume);

  protected:
    explicit AudioDevice(int channels);

    virtual void StartChannel(int channel, const std::shared_ptr<const AudioClip>& clip, float volume,
                              bool loop) = 0;
    virtual void HaltChannel(int channel) = 0;
    virtual void SetChannelVolume(int channel, float volume) = 0;
    virtual bool ChannelBusy(int channel) const = 0;
    /// After a play has started on `channel`; the null device records it.
    virtual void OnPlayed(int channel, const AudioClip& clip, float volume, bool loop, uint32_t sourceId) {
        (void)channel, (void)clip, (void)volume, (void)loop, (void)sourceId;
    }
    /// The volume the channel was last given (0..1, before the mixer's steps).
    float ChannelVolume(int channel) const { return slots[static_cast<size_t>(channel)].volume; }

  private:
    struct Slot {
        uint32_t serial = 0;
        uint64_t startOrder = 0;
        bool loop = false;
        float volume = 0.0f;
        std::shared_ptr<const AudioClip> clip;
    };
    const Slot* Live(Voice voice) const;
    int PickChannel();

    std::vector<Slot> slots;
    uint64_t plays = 0;
    bool warnedFull = false;
};

}  // namespace engine
