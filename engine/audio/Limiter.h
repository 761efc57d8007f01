#pragma once
#include <cstdint>
#include <vector>

namespace engine {

/// Look-ahead peak limiter for the final mix, run in place on interleaved float frames.
///
/// Many effects started together can sum far past full scale. Instead of clamping samples (which sounds
/// like a crackle) the limiter lowers the gain of the whole mix: it looks `lookaheadFrames` ahead, ramps
/// the gain down linearly over that window so that it has reached the needed value when the peak comes
/// out, and lets it recover exponentially over `releaseSeconds`. Below the threshold the gain is exactly 1
/// and samples pass through bit for bit, only delayed by LatencyFrames().
///
/// Both the SDL device (in the mixer's post-mix hook, on the audio thread) and the null device run this
/// same code; one instance belongs to one stream and is not shared between threads.
class Limiter {
  public:
    struct Settings {
        /// Largest absolute output sample; a little under 1 so that int16 conversion never wraps.
        float threshold = 0.98f;
        int lookaheadFrames = 96;  // about 2 ms at 44.1 kHz: the length of the attack ramp
        float releaseSeconds = 0.08f;
        int sampleRate = 44100;
        int channels = 2;
    };

    Limiter();
    explicit Limiter(Settings settings);

    /// Limits `frames` interleaved frames in place. The output is the input delayed by LatencyFrames().
    void Process(float* samples, int frames);
    void Reset();

    int LatencyFrames() const { return settings.lookaheadFrames; }
    int Channels() const { return settings.channels; }
    const Settings& GetSettings() const { return settings; }
    /// Gain applied to the last frame that came out.
    float CurrentGain() const { return lastGain; }
    /// Lowest gain since the last Reset(); 1 when the limiter never had to act.
    float MinimumGain() const { return minimumGain; }
    /// Samples that still came out above full scale and had to be clamped; stays 0 unless the maths fails.
    int64_t ClampedSamples() const { return clampedSamples; }

  private:
    // Sliding minimum of the required gain over the look-ahead window (monotonic queue in a ring).
    struct MinEntry {
        float value;
        int64_t index;
    };
    float PushRequiredGain(float required);

    Settings settings;
    float releaseCoefficient = 0.0f;
    int window = 1;  // look-ahead + 1: frames seen by both the minimum and the ramp

    std::vector<float> delay;  // look-ahead frames of input, interleaved
    int delayPosition = 0;

    std::vector<MinEntry> minQueue;
    int minHead = 0, minCount = 0;
    int64_t frameIndex = 0;

    std::vector<float> ramp;  // last `window` held gains; their mean is the applied gain
    int rampPosition = 0;
    double rampSum = 0.0;
    float held = 1.0f;

    float lastGain = 1.0f;
    float minimumGain = 1.0f;
    int64_t clampedSamples = 0;
};

}  // namespace engine
