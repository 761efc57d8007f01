#pragma once
#include "engine/core/Vec.h"

namespace engine {

/// Rotation as a unit quaternion. Euler angles are in degrees and apply z, then x, then y,
/// the convention of the engines that game designers know.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    static Quat Identity() { return {}; }
    static Quat Euler(Vec3 degrees);
    static Quat AngleAxisZ(float degrees) { return Euler({0, 0, degrees}); }
    Vec3 ToEuler() const;  // each angle in [0, 360)
    Quat operator*(const Quat& o) const;
    Vec3 Rotate(Vec3 v) const;
    Quat Inverse() const { return {-x, -y, -z, w}; }
};

}  // namespace engine
