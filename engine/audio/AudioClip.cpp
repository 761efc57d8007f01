/*
 * Makes sample buffers fit for mixing at construction, so later readers can rely on one or two
 * channels, whole frames and finite values.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>

#include "engine/core/Log.h"

namespace engine {

AudioClip::AudioClip(std::string name_, int channels_, std::vector<float> samples_)
    : name(std::move(name_)), channels(channels_), samples(std::move(samples_)) {
    if (channels != 1 && channels != 2) {
        Log::Error("AudioClip '" + name + "': " + std::to_string(channels) +
                   " channels is not supported (mono or stereo only); the clip is silent");
        // Frames divides by the channel count, so a rejected value such as 0 must not remain.
        channels = 1;
        samples.clear();
        return;
    }
    // Seven stereo samples become six. The channel check above has already ruled out a modulo by
    // zero.
    samples.resize(samples.size() - samples.size() % static_cast<size_t>(channels));
    int replaced = 0;
    for (float& s : samples) {
        if (!std::isfinite(s)) {
            s = 0.0f;
            ++replaced;
        }
    }
    if (replaced > 0)
        Log::Warning("AudioClip '" + name + "': " + std::to_string(replaced) +
                     " non-finite samples set to 0");
}

AudioClip AudioClip::FromInt16(std::string name, int channels, std::span<const int16_t> samples) {
    std::vector<float> floats(samples.size());
    // Dividing by 32768 maps -32768 to exactly -1, while 32767 ends just below 1.
    for (size_t i = 0; i < samples.size(); ++i) floats[i] = static_cast<float>(samples[i]) / 32768.0f;
    return AudioClip(std::move(name), channels, std::move(floats));
}

float AudioClip::Peak() const {
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

}  // namespace engine
