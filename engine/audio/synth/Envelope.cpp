/*
 * Evaluates a level over time by finding the segment that holds the asked time and bending the way
 * through it. The factories only lay out points; the constructor makes their times non-decreasing,
 * and At relies on that order to stop at the first point not before t.
 */
#include "engine/audio/synth/Envelope.h"

#include <algorithm>
#include <cmath>

namespace engine {

Envelope::Envelope(std::initializer_list<Point> list) : Envelope(std::vector<Point>(list)) {}

Envelope::Envelope(std::vector<Point> list) : points(std::move(list)) {
    // Out-of-order times would make segments of negative length: keep the given order but never go back.
    for (size_t i = 1; i < points.size(); ++i) points[i].time = std::max(points[i].time, points[i - 1].time);
}

Envelope Envelope::Percussive(float attack, float decay, float curve) {
    return Envelope({{0.0f, 0.0f}, {attack, 1.0f, 0.0f}, {attack + decay, 0.0f, curve}});
}

Envelope Envelope::Adsr(float attack, float decay, float sustain, float releaseAt, float release) {
    // The release cuts the decay short: attack 0.1, decay 0.3 and releaseAt 0.2 put decayEnd at
    // 0.2. A release set before the attack ends waits for it.
    float decayEnd = std::min(attack + decay, std::max(releaseAt, attack));
    return Envelope({{0.0f, 0.0f},
                     {attack, 1.0f, 0.0f},
                     {decayEnd, sustain, 4.0f},
                     {std::max(releaseAt, decayEnd), sustain},
                     {std::max(releaseAt, decayEnd) + release, 0.0f, 4.0f}});
}

float Envelope::At(float t) const {
    if (points.empty()) return 0.0f;
    if (t <= points.front().time) return points.front().level;
    for (size_t i = 1; i < points.size(); ++i) {
        const Point& b = points[i];
        if (t > b.time) continue;
        const Point& a = points[i - 1];
        float span = b.time - a.time;
        float u = span > 0.0f ? (t - a.time) / span : 1.0f;
        // Scaled so that u still runs from 0 to 1: with curve 4, half the time covers 0.88 of the
        // change.
        if (b.curve != 0.0f) u = (1.0f - std::exp(-b.curve * u)) / (1.0f - std::exp(-b.curve));
        return a.level + (b.level - a.level) * u;
    }
    return points.back().level;
}

}  // namespace engine
