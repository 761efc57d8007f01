#pragma once
#include <span>

namespace engine {

enum class Waveform { Sine, Triangle, Saw, Square };

/// A phase-accumulating oscillator at the clips' sample rate. The frequency is given per sample, so pitch
/// sweeps and vibrato are just a changing argument; the phase carries on smoothly through every change.
/// Saw and square are band-limited (polyBLEP) so that high notes do not alias into whistles.
class Oscillator {
  public:
    explicit Oscillator(Waveform waveform = Waveform::Sine, float startPhase = 0.0f);

    /// The next sample in -1..1 at `frequency` Hz.
    float Next(float frequency);
    /// The next `out.size()` samples at one steady frequency; much cheaper per sample than Next().
    void Fill(std::span<float> out, float frequency);
    /// 0..1; only the square uses it.
    void SetPulseWidth(float width);
    /// Position in the cycle, 0..1.
    double Phase() const { return phase; }

  private:
    Waveform waveform;
    double phase;
    float pulseWidth = 0.5f;
};

}  // namespace engine
