#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

/// A named, immutable buffer of samples at the one rate the whole game mixes at.
/// Samples are floats in about -1..1, interleaved when the clip is stereo. Clips are made once at start-up
/// (synthesised, never loaded from files) and shared by pointer: the devices hold a reference while a clip
/// plays, so dropping a clip from the library never frees samples under a playing voice.
class AudioClip {
  public:
    static constexpr int SampleRate = 44100;

    AudioClip() = default;
    /// `channels` must be 1 or 2; anything else is a set-up fault: it is logged and the clip stays silent.
    /// A trailing partial frame is dropped, and non-finite samples become 0 so that one bad recipe cannot
    /// poison the whole mix.
    AudioClip(std::string name, int channels, std::vector<float> samples);
    static AudioClip FromInt16(std::string name, int channels, std::span<const int16_t> samples);

    const std::string& Name() const { return name; }
    int Channels() const { return channels; }
    int Frames() const { return static_cast<int>(samples.size()) / channels; }
    float Seconds() const { return static_cast<float>(Frames()) / SampleRate; }
    bool Empty() const { return samples.empty(); }
    /// Interleaved samples, Frames() × Channels() of them.
    std::span<const float> Samples() const { return samples; }
    /// Largest absolute sample.
    float Peak() const;

  private:
    std::string name;
    int channels = 1;
    std::vector<float> samples;
};

}  // namespace engine
