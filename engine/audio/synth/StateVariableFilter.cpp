/*
 * Filters one sample at a time through two integrator states, ic1 and ic2. The setters only
 * recompute coefficients and leave those states alone, so a sweep carries on without a restart.
 */
#include "engine/audio/synth/StateVariableFilter.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

StateVariableFilter::StateVariableFilter(FilterMode mode_, float cutoff_, float q_)
    : mode(mode_), cutoff(cutoff_), q(q_) {
    Update();
}

void StateVariableFilter::SetCutoff(float hz) {
    // Saves the tangent in Update while a sweep holds still.
    if (hz == cutoff) return;
    cutoff = hz;
    Update();
}

void StateVariableFilter::SetQ(float q_) {
    q = q_;
    Update();
}

void StateVariableFilter::Update() {
    const float nyquistSafe = 0.49f * AudioClip::SampleRate;
    // The tangent grows without bound towards half the sample rate, so the cutoff stops just short
    // of it.
    float fc = std::clamp(cutoff, 10.0f, nyquistSafe);
    float g = std::tan(3.14159265f * fc / AudioClip::SampleRate);
    k = 1.0f / std::max(q, 0.05f);
    a1 = 1.0f / (1.0f + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
}

float StateVariableFilter::Process(float v0) {
    float v3 = v0 - ic2;
    float v1 = a1 * ic1 + a2 * v3;
    float v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2.0f * v1 - ic1;
    ic2 = 2.0f * v2 - ic2;
    switch (mode) {
        case FilterMode::LowPass:
            return v2;
        case FilterMode::HighPass:
            return v0 - k * v1 - v2;
        case FilterMode::BandPass:
            return v1;
    }
    return v2;
}

}  // namespace engine
