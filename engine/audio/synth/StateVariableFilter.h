#pragma once

namespace engine {

enum class FilterMode { LowPass, HighPass, BandPass };

/// A two-pole state-variable filter (trapezoidal form) at the clips' sample rate. It stays stable while
/// its cutoff moves every sample, which is what the sweeps of whooshes and explosions need.
class StateVariableFilter {
  public:
    StateVariableFilter(FilterMode mode, float cutoff, float q = 0.7071f);

    void SetCutoff(float hz);
    void SetQ(float q);
    float Process(float in);
    void Reset() { ic1 = ic2 = 0.0f; }

  private:
    void Update();
    FilterMode mode;
    float cutoff, q;
    float a1 = 0, a2 = 0, a3 = 0, k = 0;
    float ic1 = 0, ic2 = 0;
};

}  // namespace engine
