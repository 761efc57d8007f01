#pragma once
#include <cmath>

#include "engine/core/Vec.h"

namespace engine {

/// A 2D affine map: p' = (a·x + c·y + tx, b·x + d·y + ty). Composes the UI's translate, rotate and
/// scale chain and inverts it for hit testing.
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    /// `*this` after `o`: (A * B)(p) = A(B(p)).
    constexpr Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    constexpr float Determinant() const { return a * d - b * c; }
    /// The inverse map; a degenerate map (zero scale) inverts to one that sends everything far away,
    /// so that a collapsed widget is never hit.
    Affine2 Inverse() const {
        float det = Determinant();
        if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 1e30f, 1e30f};
        float inv = 1.0f / det;
        return {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    }
    /// True when the map neither rotates nor mirrors (axis-aligned, positive scale).
    constexpr bool IsAxisAligned() const { return b == 0 && c == 0 && a > 0 && d > 0; }

    static constexpr Affine2 Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static constexpr Affine2 Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static Affine2 Rotate(float degrees) {
        if (degrees == 0) return {};
        float r = degrees * math::Deg2Rad;
        float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
};

}  // namespace engine
