/*
 * Builds, combines and applies rotations and turns them back into degrees. Euler multiplies three
 * single-axis turns and ToEuler undoes exactly that order, so the two must change together. The
 * formulas need unit quaternions, and nothing here renormalizes a product.
 */
#include "engine/core/Quat.h"

#include <cmath>

namespace engine {
namespace {
// A quaternion holds half the angle: 90 degrees about z gives z = sin 45 and w = cos 45, both
// about 0.7071.
Quat Axis(float degrees, int axis) {
    float h = degrees * math::Deg2Rad * 0.5f;
    float s = std::sin(h), c = std::cos(h);
    Quat q{0, 0, 0, c};
    (axis == 0 ? q.x : axis == 1 ? q.y : q.z) = s;
    return q;
}
float Wrap360(float deg) {
    float r = std::fmod(deg, 360.0f);
    // fmod keeps the sign, so -90 is still -90 here and becomes 270.
    if (r < 0) r += 360.0f;
    // Round tiny float noise so that 179.99998 reads as the 180 it was set to.
    float nearest = std::round(r * 1000.0f) / 1000.0f;
    if (std::fabs(nearest - r) < 1e-3f) r = nearest;
    return r >= 360.0f ? r - 360.0f : r;
}
}  // namespace

Quat Quat::Euler(Vec3 d) { return Axis(d.y, 1) * Axis(d.x, 0) * Axis(d.z, 2); }

Quat Quat::operator*(const Quat& o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::Rotate(Vec3 v) const {
    // v' = q v q*, expanded.
    float tx = 2 * (y * v.z - z * v.y), ty = 2 * (z * v.x - x * v.z), tz = 2 * (x * v.y - y * v.x);
    return {v.x + w * tx + (y * tz - z * ty), v.y + w * ty + (z * tx - x * tz), v.z + w * tz + (x * ty - y * tx)};
}

Vec3 Quat::ToEuler() const {
    // Inverse of R = Ry * Rx * Rz.
    float sinX = 2 * (w * x - y * z);
    // Rounding can carry the value just past 1, where asin gives NaN.
    sinX = sinX > 1 ? 1 : (sinX < -1 ? -1 : sinX);
    float ex, ey, ez;
    // From about 89.2 degrees up, y and z turn about nearly the same axis, so ey takes the whole
    // turn.
    if (std::fabs(sinX) > 0.9999f) {
        ex = std::copysign(90.0f, sinX);
        ey = std::atan2(2 * (x * z - w * y), 1 - 2 * (y * y + z * z)) * math::Rad2Deg * -1.0f;
        ez = 0;
    } else {
        ex = std::asin(sinX) * math::Rad2Deg;
        ey = std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y)) * math::Rad2Deg;
        ez = std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z)) * math::Rad2Deg;
    }
    return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

}  // namespace engine
