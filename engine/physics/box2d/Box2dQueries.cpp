/*
 * Answers rays, shape casts, overlaps and point tests from the per-layer trees. A query starts
 * with Begin, which drops the previous results, then walks the trees of the masked layers; a tree
 * calls back with a proxy id, and the callback tests the real shape and records what it finds.
 * Rays and casts fill `hits` or `nearest`, overlaps and points fill `colliders`. The state of the
 * running query sits in members that the callbacks read, so queries cannot be nested, and results
 * have to be read before the next one starts.
 */
#include "engine/physics/box2d/Box2dQueries.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/box2d/LayerTrees.h"
#include "engine/physics/box2d/ShapeTests.h"

namespace engine {
namespace {
constexpr size_t initialCapacity = 512;
// Rays and casts up to this long keep their length; longer ones are cut to the world's extent.
constexpr float preciseLength = 1000;

Vec2 ToVec(b2Vec2 v) {
    return {v.x, v.y};
}

/// Normalises `v` and returns its length; unit vectors (the usual axis directions) skip the root.
float UnitLength(b2Vec2& v) {
    // Normalize returns 0 and leaves a vector shorter than b2_epsilon as it is, which is why
    // callers swap in a zero direction when the length comes back as 0.
    if (v.LengthSquared() == 1.0f) return 1.0f;
    return v.Normalize();
}

/// The box a tree tests a ray against, worked out as the tree does it.
b2AABB SegmentBox(const b2RayCastInput& input) {
    // maxFraction shortens the segment, so the box shrinks once a first-hit ray has found
    // something.
    b2Vec2 end = input.p1 + input.maxFraction * (input.p2 - input.p1);
    b2AABB box;
    box.lowerBound = b2Min(input.p1, end);
    box.upperBound = b2Max(input.p1, end);
    return box;
}

// The borders count as inside, so a start exactly on the edge still goes on to the exact point
// test.
bool Contains(const b2AABB& box, b2Vec2 p) {
    return p.x >= box.lowerBound.x && p.x <= box.upperBound.x && p.y >= box.lowerBound.y &&
           p.y <= box.upperBound.y;
}
}  // namespace

Box2dQueries::Box2dQueries(const LayerTrees& t, const PhysicsSettings& s) : trees(t), settings(s) {
    hits.reserve(initialCapacity);
    results.reserve(initialCapacity);
    colliders.reserve(initialCapacity);
}

// Runs before the input checks of each query, so a query refused for NaN input reports nothing
// rather than the previous results. Raising `stamp` makes the marks left on colliders by earlier
// queries stale at once, without visiting them.
void Box2dQueries::Begin(Mode m, bool allHits) {
    mode = m;
    all = allHits;
    hitTriggers = settings.queriesHitTriggers;
    startInside = settings.queriesStartInColliders;
    hits.clear();
    colliders.clear();
    haveNearest = false;
    ++stamp;
    bestFraction = 1;
}

bool Box2dQueries::Accepts(const ColliderBinding& c) const {
    return hitTriggers || !c.isTrigger;
}

// Example: with bounds from (-10, -10) to (30, 10) and a start at (0, 0), dx is 30 and dy is 10,
// so an infinite length becomes about 31.6 + 1 = 32.6.
float Box2dQueries::Reach(b2Vec2 from, float len) const {
    if (!(len > 0)) return 0;  // also NaN
    if (len <= preciseLength) return len;
    // Without bounds nothing was ever inserted, so there is nothing to reach.
    if (!trees.HasBounds()) return 0;
    // Nothing lies beyond the farthest corner of all that was ever inserted; a finite bound keeps
    // the fractions of unlimited rays precise.
    const b2AABB& b = trees.EverBounds();
    float dx = std::max(std::fabs(b.lowerBound.x - from.x), std::fabs(b.upperBound.x - from.x));
    float dy = std::max(std::fabs(b.lowerBound.y - from.y), std::fabs(b.upperBound.y - from.y));
    return std::min(len, std::sqrt(dx * dx + dy * dy) + 1.0f);
}

void Box2dQueries::QueryLayers(uint32_t mask, const b2AABB& aabb) {
    // `m &= m - 1` clears the lowest set bit, so a mask of binary 1010 visits layer 1, then layer
    // 3.
    for (uint32_t m = mask & trees.Populated(); m; m &= m - 1) {
        const int layer = std::countr_zero(m);
        if (!trees.MayTouch(layer, aabb)) continue;
        // The callbacks receive only a proxy id, which has a meaning only in this tree.
        tree = &trees.Tree(layer);
        tree->Query(this, aabb);
        // Stops at the first layer with a result. That suits overlaps and points, where no result
        // is nearer than another; rays and casts with an extent need their own loops.
        if (!all && (!colliders.empty() || haveNearest)) break;
    }
}

// ---- rays ------------------------------------------------------------------------------------------

void Box2dQueries::Ray(b2Vec2 from, b2Vec2 dir, float len, uint32_t mask, bool allHits) {
    Begin(Mode::Ray, allHits);
    if (!from.IsValid() || !dir.IsValid()) return;  // nothing lies at NaN
    origin = from;
    float dirLength = UnitLength(dir);
    direction = dirLength > 0 ? dir : b2Vec2_zero;
    requested = len;
    length = dirLength > 0 ? Reach(from, len) : 0;
    // A length too small to move the end point is no length: Box2D's tree asserts on such a ray.
    if (length > 0 && from + length * direction == from) length = 0;
    if (length <= 0) {
        // No extent: only the start-inside rule can report anything.
        if (!startInside) return;
        // QueryCallback now runs the point test, and `pointAsHit` sends its finds to Record, so
        // they come out as ray hits at distance 0.
        mode = Mode::Point;
        pointAsHit = true;
        b2AABB aabb;
        aabb.lowerBound = aabb.upperBound = from;
        QueryLayers(mask, aabb);
        // Begin does not reset this flag; left set, it would make the next point query fill `hits`
        // instead of `colliders`.
        pointAsHit = false;
        SortHits();
        return;
    }
    b2RayCastInput input;
    input.p1 = from;
    input.p2 = from + length * direction;
    for (uint32_t m = mask & trees.Populated(); m; m &= m - 1) {
        const int layer = std::countr_zero(m);
        // A first-hit ray enters each further tree already cut to the best hit so far: after a hit
        // at 0.25, later layers are searched along the first quarter only.
        input.maxFraction = all ? 1.0f : bestFraction;
        if (!trees.MayTouch(layer, SegmentBox(input))) continue;
        tree = &trees.Tree(layer);
        tree->RayCast(this, input);
        if (FoundAtStart()) break;
    }
    SortHits();
}

const b2AABB& Box2dQueries::StartBox(const ColliderBinding::Part& part, int32_t proxyId) const {
    // A polygon's own box has its skin around it, which the point test leaves out: a start outside
    // the box is outside the shape. Other shapes keep the tree's looser box.
    if (part.Shape().GetType() == b2Shape::e_polygon) return part.aabb;
    return tree->GetFatAABB(proxyId);
}

// The return value steers the tree: 0 ends its walk, a smaller fraction clips the rest of the ray,
// and the unchanged maxFraction goes on as if this part were not there.
float Box2dQueries::RayCastCallback(const b2RayCastInput& input, int32_t proxyId) {
    auto* part = static_cast<const ColliderBinding::Part*>(tree->GetUserData(proxyId));
    ColliderBinding& owner = *part->owner;
    if (!Accepts(owner)) return input.maxFraction;
    const b2Shape& shape = part->Shape();
    const b2Transform& xf = part->Pose();
    // The cheap box test spares most parts the exact one. With `startInside` off the block is
    // skipped, and Box2D's own ray test reports no hit on a circle or polygon that holds the
    // start.
    if (startInside && Contains(StartBox(*part, proxyId), input.p1) && shape.TestPoint(xf, input.p1)) {
        Record(owner, 0, input.p1, -direction);
        return all ? input.maxFraction : 0.0f;  // nothing can come nearer than the start
    }
    b2RayCastOutput out;
    if (!shape.RayCast(&out, input, xf, part->child)) return input.maxFraction;
    // Fractions refer to the whole of p1 to p2, even when the ray has been clipped, so hits from
    // different trees compare directly.
    Record(owner, out.fraction, input.p1 + out.fraction * (input.p2 - input.p1), out.normal);
    return all ? input.maxFraction : out.fraction;
}

// ---- shape casts -------------------------------------------------------------------------------------

void Box2dQueries::Cast(const b2Shape& shape, const b2Transform& start, b2Vec2 dir, float len, uint32_t mask,
                        bool allHits) {
    Begin(Mode::Cast, allHits);
    if (!start.p.IsValid() || !std::isfinite(start.q.s) || !std::isfinite(start.q.c) || !dir.IsValid())
        return;
    origin = start.p;
    float dirLength = UnitLength(dir);
    direction = dirLength > 0 ? dir : b2Vec2_zero;
    requested = len;
    length = dirLength > 0 ? Reach(origin, len) : 0;
    queryShape = &shape;
    queryXf = start;
    ShapeTests::MakeProxy(queryProxy, shape, 0);
    b2AABB aabb;
    shape.ComputeAABB(&aabb, start, 0);
    if (length > 0) {
        b2AABB end;
        // The shape moves without turning, so the boxes at both ends, combined, cover the whole
        // sweep.
        shape.ComputeAABB(&end, b2Transform(start.p + length * direction, start.q), 0);
        aabb.Combine(end);
    }
    // QueryLayers would stop at the first layer with a hit, which need not be the nearest; here
    // only a hit at distance 0 ends the search early.
    for (uint32_t m = mask & trees.Populated(); m; m &= m - 1) {
        const int layer = std::countr_zero(m);
        if (!trees.MayTouch(layer, aabb)) continue;
        tree = &trees.Tree(layer);
        tree->Query(this, aabb);
        if (FoundAtStart()) break;
    }
    SortHits();
}

bool Box2dQueries::CastCallback(const ColliderBinding::Part& part) {
    ColliderBinding& owner = *part.owner;
    if (!Accepts(owner)) return true;
    b2DistanceProxy target;
    ShapeTests::MakeProxy(target, part.Shape(), part.child);
    const b2Transform& xf = part.Pose();
    if (ShapeTests::Overlap(queryProxy, queryXf, target, xf)) {
        // With the start-inside rule off, a collider touched at the start is left out altogether,
        // not swept against.
        if (!startInside) return true;
        b2DistanceProxy centre;
        ShapeTests::MakePointProxy(centre, origin);
        b2Vec2 point;
        float d = ShapeTests::Closest(centre, b2Transform(b2Vec2_zero, b2Rot(0)), target, xf, &point);
        // The normal points from the target's closest point to the cast's origin. With the origin
        // at (0, 0) and that point at (0, -0.5), d is 0.5 and the normal (0, 1). An origin inside
        // the target has no such direction, so the reversed cast direction stands in.
        b2Vec2 normal = d > b2_epsilon ? (1.0f / d) * (origin - point) : -direction;
        Record(owner, 0, d > b2_epsilon ? point : origin, normal);
        return all;  // a first-hit cast cannot do better than distance 0
    }
    if (length <= 0) return true;
    ShapeTests::CastResult r;
    if (ShapeTests::Cast(queryProxy, queryXf, length * direction, target, xf, &r))
        Record(owner, r.lambda, r.point, r.normal);
    // Goes on even for a first-hit cast, since the tree hands out parts in no order of distance;
    // Record keeps the nearer.
    return true;
}

// ---- overlaps ----------------------------------------------------------------------------------------

void Box2dQueries::Overlap(const b2Shape& shape, const b2Transform& xf, uint32_t mask, bool allHits) {
    Begin(Mode::Overlap, allHits);
    if (!xf.p.IsValid() || !std::isfinite(xf.q.s) || !std::isfinite(xf.q.c)) return;
    queryShape = &shape;
    queryXf = xf;
    ShapeTests::MakeProxy(queryProxy, shape, 0);
    b2AABB aabb;
    shape.ComputeAABB(&aabb, xf, 0);
    QueryLayers(mask, aabb);
}

void Box2dQueries::Point(b2Vec2 point, uint32_t mask, bool allHits) {
    Begin(Mode::Point, allHits);
    if (!point.IsValid()) return;
    origin = point;
    b2AABB aabb;
    aabb.lowerBound = aabb.upperBound = point;
    QueryLayers(mask, aabb);
}

bool Box2dQueries::QueryCallback(int32_t proxyId) {
    auto* part = static_cast<const ColliderBinding::Part*>(tree->GetUserData(proxyId));
    if (mode == Mode::Cast) return CastCallback(*part);
    ColliderBinding& owner = *part->owner;
    // The stamp keeps a collider of several parts from being listed twice. Point hits of a ray
    // pass, because Record merges them itself.
    if (!Accepts(owner) || (owner.queryStamp == stamp && !pointAsHit)) return true;
    const b2Shape& shape = part->Shape();
    const b2Transform& xf = part->Pose();
    bool touching;
    if (mode == Mode::Point) {
        touching = shape.TestPoint(xf, origin);
    } else {
        b2DistanceProxy target;
        ShapeTests::MakeProxy(target, shape, part->child);
        touching = ShapeTests::Overlap(queryProxy, queryXf, target, xf);
    }
    if (!touching) return true;
    if (pointAsHit) {
        Record(owner, 0, origin, -direction);
        return all;
    }
    RecordCollider(owner);
    // False ends the tree's walk, so a first-only query stops here.
    return all;
}

// ---- results -----------------------------------------------------------------------------------------

void Box2dQueries::Record(ColliderBinding& owner, float fraction, b2Vec2 point, b2Vec2 normal) {
    if (!all) {
        // The comparison is strict, so of two hits at the same fraction the one found first stays.
        if (!haveNearest || fraction < nearest.fraction) {
            nearest = {fraction, owner.id, point, normal, &owner};
            haveNearest = true;
            bestFraction = fraction;
        }
        return;
    }
    if (owner.queryStamp == stamp) {  // another part of the same collider: keep the nearer
        // Example: parts hit at 0.6, 0.3 and 0.8 leave a single entry at 0.3. `queryIndex` is
        // valid only while the stamp matches and until the hits are sorted.
        Hit& h = hits[static_cast<size_t>(owner.queryIndex)];
        if (fraction < h.fraction) h = {fraction, owner.id, point, normal, &owner};
        return;
    }
    owner.queryStamp = stamp;
    owner.queryIndex = static_cast<int>(hits.size());
    hits.push_back({fraction, owner.id, point, normal, &owner});
}

void Box2dQueries::RecordCollider(ColliderBinding& owner) {
    owner.queryStamp = stamp;
    colliders.push_back(owner.collider);
}

void Box2dQueries::SortHits() {
    if (!all || hits.size() < 2) return;
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        // The id settles ties, so the order does not depend on how the trees happen to be
        // arranged.
        return a.fraction != b.fraction ? a.fraction < b.fraction : a.id < b.id;
    });
}

namespace {
RaycastHit2D ToResult(b2Vec2 point, b2Vec2 normal, float distance, float fraction, Collider2D* c) {
    RaycastHit2D r;
    r.point = ToVec(point);
    r.normal = ToVec(normal);
    r.distance = distance;
    r.fraction = fraction;
    r.collider = c;
    return r;
}
}  // namespace

RaycastHit2D Box2dQueries::FirstHit() const {
    if (all ? hits.empty() : !haveNearest) return {};
    const Hit& h = all ? hits.front() : nearest;
    float distance = h.fraction * length;
    // `h.fraction` is relative to the cut length, the result to the length asked for: 5000 cut to
    // 50 with a hit at 0.5 gives distance 25 and fraction 0.005. An infinite request gives 0.
    float fraction = std::isfinite(requested) && requested > 0 ? distance / requested : 0;
    return ToResult(h.point, h.normal, distance, fraction, h.owner->collider);
}

// The span looks into `results`, which the next call of AllHits or CopyHits overwrites.
std::span<const RaycastHit2D> Box2dQueries::AllHits() {
    results.clear();
    if (!all && haveNearest) hits.assign(1, nearest);
    for (const Hit& h : hits) {
        float distance = h.fraction * length;
        float fraction = std::isfinite(requested) && requested > 0 ? distance / requested : 0;
        results.push_back(ToResult(h.point, h.normal, distance, fraction, h.owner->collider));
    }
    return results;
}

// When `out` is too small the farthest hits are dropped; the return value counts those copied, not
// those found.
int Box2dQueries::CopyHits(std::span<RaycastHit2D> out) {
    auto found = AllHits();
    size_t n = std::min(found.size(), out.size());
    std::copy_n(found.begin(), n, out.begin());
    return static_cast<int>(n);
}

// Colliders beyond the size of `out` are dropped in the order found, which says nothing about
// distance.
int Box2dQueries::CopyColliders(std::span<Collider2D*> out) const {
    size_t n = std::min(colliders.size(), out.size());
    std::copy_n(colliders.begin(), n, out.begin());
    return static_cast<int>(n);
}

}  // namespace engine
