#pragma once
#include <initializer_list>
#include <vector>

namespace engine {

/// A level over time made of breakpoints, for loudness, pitch or filter sweeps.
/// Each point gives the level reached at its time; `curve` bends the segment that ends there: 0 is a
/// straight line, positive values move fast first (natural decays and snappy attacks), negative ones
/// slowly first (swells). Before the first point the level is the first level, after the last the last.
class Envelope {
  public:
    struct Point {
        float time;
        float level;
        float curve = 0.0f;
    };

    Envelope() = default;
    Envelope(std::initializer_list<Point> points);
    explicit Envelope(std::vector<Point> points);

    /// Up from 0 to 1 in `attack` seconds, then back to 0 over `decay` with a fast-first curve.
    static Envelope Percussive(float attack, float decay, float curve = 5.0f);
    /// Attack, decay to `sustain`, hold it until `releaseAt`, then release to 0.
    static Envelope Adsr(float attack, float decay, float sustain, float releaseAt, float release);

    float At(float seconds) const;
    /// Time of the last point.
    float Length() const { return points.empty() ? 0.0f : points.back().time; }

  private:
    std::vector<Point> points;
};

}  // namespace engine
