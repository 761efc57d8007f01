#include "engine/audio/synth/PluckedString.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/synth/Noise.h"

namespace engine {

PluckedString::PluckedString(float frequency, float brightness, float decaySeconds, uint32_t seed) {
    frequency = std::clamp(frequency, 20.0f, 5000.0f);
    // The averaging filter delays by half a sample; take it out of the loop length to stay in tune.
    length = static_cast<double>(AudioClip::SampleRate) / frequency - 0.5;
    line.assign(static_cast<size_t>(std::ceil(length)) + 2, 0.0f);
    loss = std::exp(std::log(0.001f) / (std::max(decaySeconds, 0.01f) * frequency));
    Noise noise(seed);
    float smooth = 0.0f;
    const float pole = 1.0f - std::clamp(brightness, 0.02f, 1.0f);
    const int burst = static_cast<int>(std::ceil(length));
    for (int i = 0; i < burst; ++i) {
        smooth = smooth * pole + noise.Next() * (1.0f - pole);
        line[static_cast<size_t>(i)] = smooth;
    }
    // Remove the burst's offset so that the string does not start with a DC step.
    float mean = 0.0f;
    for (int i = 0; i < burst; ++i) mean += line[static_cast<size_t>(i)];
    mean /= static_cast<float>(burst);
    float peak = 1e-6f;
    for (int i = 0; i < burst; ++i) peak = std::max(peak, std::fabs(line[static_cast<size_t>(i)] -= mean));
    for (int i = 0; i < burst; ++i) line[static_cast<size_t>(i)] /= peak;
    write = burst % static_cast<int>(line.size());
}

float PluckedString::Next() {
    const int size = static_cast<int>(line.size());
    double readAt = write - length;
    while (readAt < 0) readAt += size;
    int i0 = static_cast<int>(readAt);
    float frac = static_cast<float>(readAt - i0);
    int i1 = (i0 + 1) % size;
    float delayed = line[static_cast<size_t>(i0)] * (1.0f - frac) + line[static_cast<size_t>(i1)] * frac;
    float out = loss * 0.5f * (delayed + previous);
    previous = delayed;
    line[static_cast<size_t>(write)] = out;
    write = (write + 1) % size;
    return out;
}

}  // namespace engine
