#include "engine/audio/Limiter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

Limiter::Limiter() : Limiter(Settings{}) {}

Limiter::Limiter(Settings settings_) : settings(settings_) {
    settings.channels = std::clamp(settings.channels, 1, 8);
    settings.lookaheadFrames = std::max(settings.lookaheadFrames, 1);
    settings.threshold = std::clamp(settings.threshold, 0.01f, 1.0f);
    window = settings.lookaheadFrames + 1;
    float releaseFrames = std::max(settings.releaseSeconds, 1e-4f) * static_cast<float>(settings.sampleRate);
    releaseCoefficient = std::exp(-1.0f / releaseFrames);
    Reset();
}

void Limiter::Reset() {
    delay.assign(static_cast<size_t>(settings.lookaheadFrames * settings.channels), 0.0f);
    delayPosition = 0;
    minQueue.assign(static_cast<size_t>(window), MinEntry{1.0f, 0});
    minHead = 0;
    minCount = 0;
    frameIndex = 0;
    ramp.assign(static_cast<size_t>(window), 1.0f);
    rampPosition = 0;
    rampSum = window;
    held = 1.0f;
    lastGain = 1.0f;
    minimumGain = 1.0f;
    clampedSamples = 0;
}

float Limiter::PushRequiredGain(float required) {
    // Drop entries that left the window, then entries that can never be the minimum again.
    while (minCount > 0 && minQueue[static_cast<size_t>(minHead)].index <= frameIndex - window) {
        minHead = (minHead + 1) % window;
        --minCount;
    }
    while (minCount > 0) {
        int last = (minHead + minCount - 1) % window;
        if (minQueue[static_cast<size_t>(last)].value < required) break;
        --minCount;
    }
    minQueue[static_cast<size_t>((minHead + minCount) % window)] = {required, frameIndex};
    ++minCount;
    return minQueue[static_cast<size_t>(minHead)].value;
}

void Limiter::Process(float* samples, int frames) {
    const int channels = settings.channels;
    const float threshold = settings.threshold;
    // Re-add the ramp from scratch once per block so that rounding cannot drift over a long session.
    rampSum = 0.0;
    for (float g : ramp) rampSum += g;

    for (int f = 0; f < frames; ++f) {
        float* frame = samples + static_cast<std::ptrdiff_t>(f) * channels;
        float peak = 0.0f;
        for (int c = 0; c < channels; ++c) peak = std::max(peak, std::fabs(frame[c]));
        float required = peak > threshold ? threshold / peak : 1.0f;
        if (!(required >= 0.0f)) required = 0.0f;  // a NaN peak mutes rather than passes through

        // The minimum over the look-ahead covers the frame leaving the delay now and every frame behind
        // it, so each of the `window` ramp values averaged below is at most what that frame needs.
        float windowMin = PushRequiredGain(required);
        float released = 1.0f - (1.0f - held) * releaseCoefficient;
        held = std::min(windowMin, released);

        rampSum += static_cast<double>(held) - ramp[static_cast<size_t>(rampPosition)];
        ramp[static_cast<size_t>(rampPosition)] = held;
        rampPosition = rampPosition + 1 == window ? 0 : rampPosition + 1;
        float gain = std::min(1.0f, static_cast<float>(rampSum / window));

        float* delayed = delay.data() + static_cast<std::ptrdiff_t>(delayPosition) * channels;
        for (int c = 0; c < channels; ++c) {
            float out = delayed[c] * gain;
            delayed[c] = frame[c];
            if (!(std::fabs(out) <= 1.0f)) {
                out = std::isnan(out) ? 0.0f : (out > 0.0f ? 1.0f : -1.0f);
                ++clampedSamples;
            }
            frame[c] = out;
        }
        delayPosition = delayPosition + 1 == settings.lookaheadFrames ? 0 : delayPosition + 1;
        ++frameIndex;
        lastGain = gain;
        minimumGain = std::min(minimumGain, gain);
    }
}

}  // namespace engine
