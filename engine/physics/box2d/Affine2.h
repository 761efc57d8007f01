#pragma once
#include <box2d/b2_math.h>

namespace engine {

class Transform;

/// A 2D affine map x -> t + x.x * c1 + x.y * c2: an object's local-to-world mapping as the plane
/// sees it, with scale and mirroring (a 180° turn about y flips x) folded in. Box2D bodies only move
/// rigidly, so colliders bake what is left of this map into their shapes.
struct Affine2 {
    b2Vec2 t{0, 0};
    b2Vec2 c1{1, 0};
    b2Vec2 c2{0, 1};

    b2Vec2 Apply(b2Vec2 p) const { return t + p.x * c1 + p.y * c2; }
    b2Vec2 ApplyLinear(b2Vec2 v) const { return v.x * c1 + v.y * c2; }
    /// The map from the object's local space into the body frame `xf`.
    Affine2 RelativeTo(const b2Transform& xf) const {
        return {b2MulT(xf, t), b2MulT(xf.q, c1), b2MulT(xf.q, c2)};
    }
    float MaxScale() const { return b2Max(c1.Length(), c2.Length()); }
    bool NearlyEquals(const Affine2& o) const;
    bool IsFinite() const { return t.IsValid() && c1.IsValid() && c2.IsValid(); }
    static bool IsFinite(const b2Transform& xf) {
        return xf.p.IsValid() && b2IsValid(xf.q.s) && b2IsValid(xf.q.c);
    }

    static Affine2 Of(const Transform& transform);
    /// The rigid pose physics gives an object: its position and the angle of its right axis.
    static b2Transform PoseOf(const Transform& transform);
};

}  // namespace engine
