#pragma once
#include <cstdint>
#include <vector>

namespace engine {

/// A plucked string (Karplus-Strong): a burst of noise circulating in a tuned, slightly lossy delay line.
/// Cheap and convincing for bow strings, harps and guitars.
class PluckedString {
  public:
    /// `brightness` 0..1 colours the pluck (0 dull, 1 bright); the string falls by 60 dB over
    /// `decaySeconds`.
    PluckedString(float frequency, float brightness, float decaySeconds, uint32_t seed = 1);
    float Next();

  private:
    std::vector<float> line;
    double length;  // delay in samples, fractional
    int write = 0;
    float loss;
    float previous = 0.0f;
};

}  // namespace engine
