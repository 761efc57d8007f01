/*
 * Runs stereo samples through two delay lines that feed each other crosswise and mixes the delayed
 * signal over the dry one. Both public calls copy their buffer and go through Run: once for a
 * one-shot clip, several times round for a loop, so that the lines already hold its echoes when
 * the kept pass begins.
 */
#include "engine/audio/synth/Echo.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

Echo::Echo(float delaySeconds, float feedback_, float wet_)
    : delayFrames(std::max(1, static_cast<int>(delaySeconds * AudioClip::SampleRate))),
      feedback(std::clamp(feedback_, 0.0f, 0.95f)),
      wet(wet_) {}

void Echo::Run(const std::vector<float>& dry, std::vector<float>& out, int passes) const {
    const size_t frames = dry.size() / 2;
    std::vector<float> left(static_cast<size_t>(delayFrames), 0.0f), right(left);
    size_t at = 0;
    // The position and both lines carry over from pass to pass, which brings echoes of the end to
    // the start; only the last pass writes output.
    for (int pass = 0; pass < passes; ++pass) {
        const bool last = pass == passes - 1;
        for (size_t f = 0; f < frames; ++f) {
            float inL = dry[2 * f], inR = dry[2 * f + 1];
            float outL = left[at], outR = right[at];
            // Ping-pong: each side's repeat feeds the other side.
            left[at] = inR * 0.5f + outR * feedback;
            right[at] = inL * 0.5f + outL * feedback;
            at = at + 1 == left.size() ? 0 : at + 1;
            if (last) {
                out[2 * f] = inL + outL * wet;
                out[2 * f + 1] = inR + outR * wet;
            }
        }
    }
}

void Echo::ApplyToLoop(std::vector<float>& stereo) const {
    if (stereo.size() < 2) return;
    // Enough passes that what is left of the first pass's repeats is far below hearing (-100 dB).
    const double frames = static_cast<double>(stereo.size() / 2);
    const double repeatsPerPass = std::max(1.0, frames / delayFrames);
    // With feedback 0.5 it takes 16.6 repeats to reach 1e-5; at four repeats per pass that is 5
    // passes, plus one makes 6.
    const double needed = feedback > 0 ? std::log(1e-5) / std::log(feedback) : 1.0;
    int passes = 1 + static_cast<int>(std::ceil(needed / repeatsPerPass));
    std::vector<float> dry = stereo;
    Run(dry, stereo, std::clamp(passes, 2, 64));
}

void Echo::Apply(std::vector<float>& stereo) const {
    std::vector<float> dry = stereo;
    Run(dry, stereo, 1);
}

}  // namespace engine
