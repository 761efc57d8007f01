/*
 * Reduces a 3D transform to the plane: Of keeps scale and mirroring, PoseOf only position and
 * angle. The backend compares the difference between them to decide when a collider's shape must
 * be rebuilt.
 */
#include "engine/physics/box2d/Affine2.h"

#include <cmath>

#include "engine/scene/Transform.h"

namespace engine {
namespace {
bool Near(b2Vec2 a, b2Vec2 b) {
    // Loose enough for the round trips through Euler angles, tight enough for any visible change.
    constexpr float tolerance = 1e-5f;
    // A NaN fails both comparisons, so it never counts as near.
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}
}  // namespace

bool Affine2::NearlyEquals(const Affine2& o) const {
    return Near(t, o.t) && Near(c1, o.c1) && Near(c2, o.c2);
}

Affine2 Affine2::Of(const Transform& transform) {
    Vec3 p = transform.Position();
    Quat q = transform.Rotation();
    Vec3 s = transform.LossyScale();
    Vec3 x = q.Rotate({s.x, 0, 0});
    Vec3 y = q.Rotate({0, s.y, 0});
    return {{p.x, p.y}, {x.x, x.y}, {y.x, y.y}};
}

b2Transform Affine2::PoseOf(const Transform& transform) {
    Vec3 p = transform.Position();
    Vec3 right = transform.Rotation().Rotate({1, 0, 0});
    // A right axis pointing along z has no direction in the plane, so the angle falls back to 0.
    float angle = right.x * right.x + right.y * right.y > 1e-12f ? std::atan2(right.y, right.x) : 0.0f;
    return b2Transform(b2Vec2(p.x, p.y), b2Rot(angle));
}

}  // namespace engine
