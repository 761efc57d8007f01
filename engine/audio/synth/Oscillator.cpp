/*
 * Generates a waveform from a phase kept in 0..1 that moves on by frequency over sample rate. Next
 * handles every shape; Fill has its own loops for saw and sine, with the step worked out once, and
 * passes the others to Next. Both leave the phase where the following sample begins, so calls to
 * either can be mixed.
 */
#include "engine/audio/synth/Oscillator.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {
// Polynomial band-limited step: smooths the jump of a saw or square over one sample each side.
double PolyBlep(double t, double dt) {
    // At the jump itself t is 0 and this gives -1, so a saw there becomes 2 * 0 - 1 + 1 = 0, the
    // middle of its jump.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}
}  // namespace

Oscillator::Oscillator(Waveform waveform_, float startPhase)
    : waveform(waveform_), phase(startPhase - std::floor(startPhase)) {}

void Oscillator::SetPulseWidth(float width) {
    pulseWidth = std::clamp(width, 0.05f, 0.95f);
}

float Oscillator::Next(float frequency) {
    constexpr double inverseRate = 1.0 / AudioClip::SampleRate;
    // With a step of at most half a cycle, one subtraction is enough to wrap the phase; a negative
    // frequency holds it still.
    const double dt = std::clamp(static_cast<double>(frequency) * inverseRate, 0.0, 0.5);
    double value = 0.0;
    switch (waveform) {
        case Waveform::Sine:
            // Single precision is plenty for one sample and much cheaper; the phase itself stays double.
            value = std::sin(6.2831853f * static_cast<float>(phase));
            break;
        case Waveform::Triangle:
            value = 1.0 - 4.0 * std::fabs(phase - 0.5);
            break;
        case Waveform::Saw:
            value = 2.0 * phase - 1.0 - (dt > 0 ? PolyBlep(phase, dt) : 0.0);
            break;
        case Waveform::Square: {
            value = phase < pulseWidth ? 1.0 : -1.0;
            if (dt > 0) {
                value += PolyBlep(phase, dt);
                // The falling edge sits at pulseWidth, so the phase is measured from there and
                // wrapped into 0..1 to let PolyBlep see both sides of it.
                double fall = phase - pulseWidth;
                value -= PolyBlep(fall < 0 ? fall + 1.0 : fall, dt);
            }
            break;
        }
    }
    phase += dt;
    if (phase >= 1.0) phase -= 1.0;
    return static_cast<float>(value);
}

void Oscillator::Fill(std::span<float> out, float frequency) {
    constexpr double inverseRate = 1.0 / AudioClip::SampleRate;
    const double dt = std::clamp(static_cast<double>(frequency) * inverseRate, 0.0, 0.5);
    double p = phase;
    switch (waveform) {
        case Waveform::Saw:
            for (float& v : out) {
                v = static_cast<float>(2.0 * p - 1.0 - (dt > 0 ? PolyBlep(p, dt) : 0.0));
                p += dt;
                if (p >= 1.0) p -= 1.0;
            }
            break;
        case Waveform::Sine:
            for (float& v : out) {
                v = std::sin(6.2831853f * static_cast<float>(p));
                p += dt;
                if (p >= 1.0) p -= 1.0;
            }
            break;
        case Waveform::Triangle:
        case Waveform::Square:
            for (float& v : out) v = Next(frequency);
            // Next has already moved the member phase; the store below would put the old value
            // back.
            return;
    }
    phase = p;
}

}  // namespace engine
