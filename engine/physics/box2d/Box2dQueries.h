#pragma once
#include <box2d/b2_collision.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_shape.h>

#include <cstdint>
#include <span>
#include <vector>

#include "engine/physics/RaycastHit2D.h"
#include "engine/physics/box2d/ColliderBinding.h"

class b2DynamicTree;

namespace engine {

class LayerTrees;
struct PhysicsSettings;

/// Runs ray, shape-cast, overlap and point queries on the per-layer trees, into buffers that it
/// keeps between queries (no allocation once they have grown to the largest result seen; they
/// start with room for a few hundred).
class Box2dQueries {
  public:
    Box2dQueries(const LayerTrees& trees, const PhysicsSettings& settings);

    /// `direction` need not be normalised; a zero direction or length tests the origin only.
    void Ray(b2Vec2 origin, b2Vec2 direction, float length, uint32_t mask, bool all);
    /// Sweeps `shape`, placed at `start`, along `direction` for `length`.
    void Cast(const b2Shape& shape, const b2Transform& start, b2Vec2 direction, float length, uint32_t mask,
              bool all);
    void Overlap(const b2Shape& shape, const b2Transform& xf, uint32_t mask, bool all);
    void Point(b2Vec2 point, uint32_t mask, bool all);

    /// Results of the last ray or cast, nearest first.
    RaycastHit2D FirstHit() const;
    std::span<const RaycastHit2D> AllHits();
    int CopyHits(std::span<RaycastHit2D> out);
    /// Results of the last overlap or point query, in the order found.
    Collider2D* FirstCollider() const { return colliders.empty() ? nullptr : colliders.front(); }
    std::span<Collider2D* const> AllColliders() const { return colliders; }
    int CopyColliders(std::span<Collider2D*> out) const;

    // Tree callbacks.
    float RayCastCallback(const b2RayCastInput& input, int32_t proxyId);
    bool QueryCallback(int32_t proxyId);

  private:
    struct Hit {
        float fraction;
        uint32_t id;  // the owner's, kept here so that sorting ties never go out to the owners
        b2Vec2 point;
        b2Vec2 normal;
        ColliderBinding* owner;
    };
    enum class Mode { Ray, Cast, Overlap, Point };

    void Begin(Mode m, bool all);
    bool Accepts(const ColliderBinding& c) const;
    void Record(ColliderBinding& owner, float fraction, b2Vec2 point, b2Vec2 normal);
    void RecordCollider(ColliderBinding& owner);
    bool CastCallback(const ColliderBinding::Part& part);
    float Reach(b2Vec2 origin, float length) const;
    /// A box around `part` that a ray must start in to start inside it.
    const b2AABB& StartBox(const ColliderBinding::Part& part, int32_t proxyId) const;
    void SortHits();
    void QueryLayers(uint32_t mask, const b2AABB& aabb);

    const LayerTrees& trees;
    const PhysicsSettings& settings;
    bool FoundAtStart() const { return !all && haveNearest && nearest.fraction == 0; }

    std::vector<Hit> hits;  // of an all-hits query
    Hit nearest{};          // of a first-hit query
    bool haveNearest = false;
    std::vector<RaycastHit2D> results;
    std::vector<Collider2D*> colliders;
    uint32_t stamp = 0;

    // The query in progress.
    Mode mode = Mode::Ray;
    bool all = false;
    bool hitTriggers = true;
    bool startInside = true;
    bool pointAsHit = false;  // a ray of no extent: point hits become ray hits at distance 0
    const b2DynamicTree* tree = nullptr;
    b2Vec2 origin{0, 0};
    b2Vec2 direction{0, 0};  // unit, or zero
    float length = 0;
    float requested = 0;  // the length asked for, for fractions
    float bestFraction = 1;
    b2DistanceProxy queryProxy;
    b2Transform queryXf;
    const b2Shape* queryShape = nullptr;
};

}  // namespace engine
