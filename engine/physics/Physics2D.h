#pragma once
#include <limits>
#include <span>

#include "engine/core/Vec.h"
#include "engine/physics/LayerBits.h"
#include "engine/physics/RaycastHit2D.h"

namespace engine {

class Collider2D;

/// The 2D physics queries and settings, for game code. Every query first brings the bodies up to
/// date with the transforms that moved since the last step or query, then searches only the
/// layers in its mask (one search tree per layer, so a query of the ground never visits the units).
///
/// No query allocates: the `...All` forms return a view of a buffer that the next query reuses
/// (copy what must be kept), and the `...NonAlloc` forms fill the caller's array and return the count.
/// Queries hit triggers unless `SetQueriesHitTriggers(false)`; a ray or cast that starts inside or
/// overlapping a collider reports it at distance 0 unless `SetQueriesStartInColliders(false)`.
/// Without a physics world installed every query finds nothing.
class Physics2D {
  public:
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr LayerBits DefaultRaycastLayers = LayerBits::DefaultRaycastLayers();
    static constexpr LayerBits AllLayers = LayerBits::Everything();

    // ---- settings (they belong to the installed world and start at their defaults with it) ----
    /// (0, -9.81) by default.
    static Vec2 Gravity();
    static void SetGravity(Vec2 g);
    static bool QueriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    static bool QueriesStartInColliders();
    static void SetQueriesStartInColliders(bool start);
    /// Layer collision matrix: whether colliders of layers a and b meet (solid contacts and triggers).
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    /// The layers that collide with `layer`.
    static LayerBits GetLayerCollisionMask(int layer);
    /// Brings the bodies up to date with moved transforms now (queries and steps do it themselves).
    static void SyncTransforms();

    // ---- rays -----------------------------------------------------------------------------------
    /// First collider along the ray; `direction` need not be unit length.
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = Infinity,
                                LayerBits layerMask = DefaultRaycastLayers);
    /// Every collider along the ray, nearest first, each once.
    static std::span<const RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = Infinity,
                                                    LayerBits layerMask = DefaultRaycastLayers);
    static int RaycastNonAlloc(Vec2 origin, Vec2 direction, std::span<RaycastHit2D> results,
                               float distance = Infinity, LayerBits layerMask = DefaultRaycastLayers);
    /// First collider on the segment from start to end.
    static RaycastHit2D Linecast(Vec2 start, Vec2 end, LayerBits layerMask = DefaultRaycastLayers);
    static std::span<const RaycastHit2D> LinecastAll(Vec2 start, Vec2 end,
                                                     LayerBits layerMask = DefaultRaycastLayers);
    static int LinecastNonAlloc(Vec2 start, Vec2 end, std::span<RaycastHit2D> results,
                                LayerBits layerMask = DefaultRaycastLayers);

    // ---- shape casts (a zero direction or distance 0 reports what overlaps the shape at origin) ----
    static RaycastHit2D CircleCast(Vec2 origin, float radius, Vec2 direction, float distance = Infinity,
                                   LayerBits layerMask = DefaultRaycastLayers);
    static std::span<const RaycastHit2D> CircleCastAll(Vec2 origin, float radius, Vec2 direction,
                                                       float distance = Infinity,
                                                       LayerBits layerMask = DefaultRaycastLayers);
    static int CircleCastNonAlloc(Vec2 origin, float radius, Vec2 direction, std::span<RaycastHit2D> results,
                                  float distance = Infinity, LayerBits layerMask = DefaultRaycastLayers);
    /// `angle` in degrees, counter-clockwise.
    static RaycastHit2D BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction,
                                float distance = Infinity, LayerBits layerMask = DefaultRaycastLayers);
    static std::span<const RaycastHit2D> BoxCastAll(Vec2 origin, Vec2 size, float angle, Vec2 direction,
                                                    float distance = Infinity,
                                                    LayerBits layerMask = DefaultRaycastLayers);
    static int BoxCastNonAlloc(Vec2 origin, Vec2 size, float angle, Vec2 direction,
                               std::span<RaycastHit2D> results, float distance = Infinity,
                               LayerBits layerMask = DefaultRaycastLayers);

    // ---- overlaps ---------------------------------------------------------------------------------
    static Collider2D* OverlapCircle(Vec2 point, float radius, LayerBits layerMask = DefaultRaycastLayers);
    static std::span<Collider2D* const> OverlapCircleAll(Vec2 point, float radius,
                                                         LayerBits layerMask = DefaultRaycastLayers);
    static int OverlapCircleNonAlloc(Vec2 point, float radius, std::span<Collider2D*> results,
                                     LayerBits layerMask = DefaultRaycastLayers);
    static Collider2D* OverlapBox(Vec2 point, Vec2 size, float angle,
                                  LayerBits layerMask = DefaultRaycastLayers);
    static std::span<Collider2D* const> OverlapBoxAll(Vec2 point, Vec2 size, float angle,
                                                      LayerBits layerMask = DefaultRaycastLayers);
    static int OverlapBoxNonAlloc(Vec2 point, Vec2 size, float angle, std::span<Collider2D*> results,
                                  LayerBits layerMask = DefaultRaycastLayers);
    static Collider2D* OverlapPoint(Vec2 point, LayerBits layerMask = DefaultRaycastLayers);
    static std::span<Collider2D* const> OverlapPointAll(Vec2 point,
                                                        LayerBits layerMask = DefaultRaycastLayers);
    static int OverlapPointNonAlloc(Vec2 point, std::span<Collider2D*> results,
                                    LayerBits layerMask = DefaultRaycastLayers);
};

}  // namespace engine
