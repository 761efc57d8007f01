#pragma once
#include <string>

#include "engine/core/Vec.h"

namespace game {

/// The archer's aiming search, kept apart from the archer so that it can be tested and measured
/// on its own. It predicts the arrow's arc with a closed formula (no physics query) and raises the
/// launch angle one `stepAngle` at a time, starting from the line of sight, until an arc comes no
/// closer to the aim point than the one before; that angle is the one shot, so the arrow leaves one
/// step above the closest arc.
///
/// An arc is sampled every `stepCheck` physics steps and ends once it is falling and below the aim
/// point. That only happens when gravity pulls the arc down, so the search refuses settings under
/// which it would not (gravity zero or upward, `gravityScale` 0 or less, a sample spacing of 0 or
/// less, anything non-finite) and aims along the line of sight instead; and it never evaluates more
/// than `maxAngles` angles or `maxSamples` samples in all. Either case writes one warning line.
///
/// Cost: angles evaluated × samples per arc, each sample a handful of multiplications; with the
/// archer's defaults some thirty angles of a few hundred samples for a target ten units away.
class BallisticAim {
  public:
    /// Launch speed of the arrow, units per second.
    float force = 20;
    /// Spacing of the predicted arc's samples, in physics steps.
    float stepCheck = 0.1f;
    /// Elevation step of the search, degrees.
    float stepAngle = 1;
    /// Multiplier of the world's gravity, for the arrow and for its prediction.
    float gravityScale = 3.5f;
    /// Length of one physics step, seconds.
    float stepTime = 0.02f;
    /// The y component of the world's gravity.
    float gravityY = -9.81f;

    /// Most angles one search evaluates: a full turn at a tenth of a degree. An angle loop that
    /// keeps getting closer for longer than a turn is not converging.
    static constexpr int maxAngles = 3600;
    /// Most samples one search computes, over all its angles (about 200 times what the defaults
    /// need for a target across the battlefield).
    static constexpr long maxSamples = 2'000'000;

    /// One evaluated arc.
    struct Arc {
        /// Closest approach of the samples to the aim point (2^31 when nothing was sampled).
        float minDistance = 2147483648.0f;
        int samples = 0;
        /// The last sample computed.
        engine::Vec2 last;
        /// The arc ran out of its sample allowance before the stop rule ended it.
        bool cut = false;
    };

    struct Result {
        /// False when no angle can be given at all (non-finite positions or launch speed): do not shoot.
        bool found = false;
        /// The launch angle, degrees counter-clockwise from +x.
        float angle = 0;
        int angles = 0;
        long samples = 0;
        /// The last arc sample computed.
        engine::Vec2 last;
        /// The settings were refused or a limit ended the search; `warning` says which.
        bool bounded = false;
        std::string warning;
    };

    /// The search from `firePoint` towards `aimPoint`. `raiseCounterClockwise` is true for a target
    /// to the right, where raising the arc turns the angle counter-clockwise. Writes the warning
    /// line of a bounded search to the log.
    Result Search(engine::Vec2 firePoint, engine::Vec2 aimPoint, bool raiseCounterClockwise) const;

    /// The arc launched at `angle` degrees, sampled until it is falling and below the aim point or
    /// `sampleLimit` samples have been taken.
    Arc Evaluate(engine::Vec2 firePoint, engine::Vec2 aimPoint, float angle, long sampleLimit) const;

    /// Degrees counter-clockwise from +x of the line from `from` to `to`.
    static float LineOfSight(engine::Vec2 from, engine::Vec2 to);
    /// The unit direction of an angle in degrees.
    static engine::Vec2 Direction(float angle);

  private:
    /// Empty when the settings let every arc fall below the aim point; else why not.
    std::string RefusedSettings(engine::Vec2 firePoint, engine::Vec2 aimPoint) const;
};

}  // namespace game
