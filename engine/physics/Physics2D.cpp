/*
 * Answers ray, shape cast and overlap queries and gives access to the physics settings, all
 * through the backend of the current world. A query first calls Ready, which syncs the bodies,
 * then builds its Box2D probe, runs the search and reads the result back from the same query
 * object. The search and the read belong together, since the results live in that shared object
 * between the two calls. The three forms of a query differ in the final flag, which is false for a
 * single result and true for all of them, and in how the result is read. Without a world, getters
 * return defaults, setters do nothing and queries come back empty.
 */
#include "engine/physics/Physics2D.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/box2d/Box2dBackend.h"

namespace engine {
namespace {
// Lower bound for a box's half extents, so that a flat or zero-size box still becomes a polygon
// with some area.
constexpr float tinyExtent = 1e-6f;

/// The world's backend, brought up to date for a query; nullptr without a world.
Box2dBackend* Ready() {
    PhysicsWorld* w = PhysicsWorld::Current();
    if (!w) return nullptr;
    // This has to come before the search, or the query would find bodies where they stood before
    // their transforms moved.
    w->Backend().SyncIfNeeded();
    return &w->Backend();
}

b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}

b2CircleShape CircleAt(float radius) {
    b2CircleShape circle;
    circle.m_p.SetZero();
    // The finite test is needed besides the clamp: std::max(NaN, 0.0f) returns NaN. Negative, NaN
    // and infinite radii all become 0, which leaves a point-like probe.
    circle.m_radius = std::isfinite(radius) ? std::max(radius, 0.0f) : 0.0f;
    return circle;
}

float HalfExtent(float size) {
    // The sign is dropped, so sizes 2 and -2 both give 1. Zero, NaN and infinity all end up as
    // tinyExtent.
    return std::isfinite(size) ? std::max(std::fabs(size) * 0.5f, tinyExtent) : tinyExtent;
}

b2PolygonShape BoxOf(Vec2 size) {
    b2PolygonShape box;
    // SetAsBox takes half extents and centres the box on its own origin, so the pose's position is
    // the box's centre.
    box.SetAsBox(HalfExtent(size.x), HalfExtent(size.y));
    return box;
}

b2Transform Pose(Vec2 at, float angleDegrees) {
    // Most probes stand straight: the rotation of a plain zero is known without the sine and cosine.
    b2Rot turn;
    // Negative zero compares equal to 0 but is kept out of the shortcut, because its sine is -0.0
    // while SetIdentity stores +0.0.
    if (angleDegrees == 0 && !std::signbit(angleDegrees))
        turn.SetIdentity();
    else
        turn.Set(angleDegrees * math::Deg2Rad);
    return b2Transform(ToB2(at), turn);
}

// Logs under the name of the calling function, so callers only have to return their own fallback
// value.
bool ValidLayer(int layer, const char* what) {
    if (layer >= 0 && layer < Layers::Count) return true;
    Log::Error(std::string(what) + ": layer " + std::to_string(layer) + " is outside 0..31");
    return false;
}
}  // namespace

// ---- settings ----------------------------------------------------------------------------------------

Vec2 Physics2D::Gravity() {
    PhysicsWorld* w = PhysicsWorld::Current();
    // Without a world this reads a default-constructed settings object, so the default gravity is
    // written down in one place only.
    return w ? w->Backend().Settings().gravity : PhysicsSettings{}.gravity;
}

void Physics2D::SetGravity(Vec2 g) {
    // Without a world the value is dropped; it is not kept for a world installed later.
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Backend().Settings().gravity = g;
}

bool Physics2D::QueriesHitTriggers() {
    PhysicsWorld* w = PhysicsWorld::Current();
    // The fallback repeats the default in PhysicsSettings by hand, so the two must be changed
    // together.
    return w ? w->Backend().Settings().queriesHitTriggers : true;
}

void Physics2D::SetQueriesHitTriggers(bool hit) {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Backend().Settings().queriesHitTriggers = hit;
}

bool Physics2D::QueriesStartInColliders() {
    PhysicsWorld* w = PhysicsWorld::Current();
    // This fallback, too, has to match the default in PhysicsSettings.
    return w ? w->Backend().Settings().queriesStartInColliders : true;
}

void Physics2D::SetQueriesStartInColliders(bool start) {
    if (PhysicsWorld* w = PhysicsWorld::Current()) w->Backend().Settings().queriesStartInColliders = start;
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    // SetIgnore maps an out-of-range index to layer 0, so without this check a call with layer 40
    // would silently change how layer 0 collides.
    if (!ValidLayer(a, "IgnoreLayerCollision") || !ValidLayer(b, "IgnoreLayerCollision")) return;
    PhysicsWorld* w = PhysicsWorld::Current();
    if (!w) return;
    w->Backend().Settings().SetIgnore(a, b, ignore);
    // Comes after SetIgnore, so that the matrix already holds the new pairing when the backend is
    // told of the change.
    w->Backend().CollisionMatrixChanged();
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    if (!ValidLayer(a, "GetIgnoreLayerCollision") || !ValidLayer(b, "GetIgnoreLayerCollision")) return false;
    PhysicsWorld* w = PhysicsWorld::Current();
    // Without a world no pair counts as ignored, which agrees with GetLayerCollisionMask returning
    // every layer in that case.
    return w && !w->Backend().Settings().Collides(a, b);
}

LayerBits Physics2D::GetLayerCollisionMask(int layer) {
    // A bad index gives an empty mask, whereas a missing world gives a full one. The check also
    // keeps the unchecked array access below in bounds.
    if (!ValidLayer(layer, "GetLayerCollisionMask")) return LayerBits::Nothing();
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? LayerBits(w->Backend().Settings().collisionMasks[static_cast<size_t>(layer)])
             : LayerBits::Everything();
}

void Physics2D::SyncTransforms() {
    // The sync is a side effect of Ready; the backend it returns is not needed here.
    Ready();
}

// ---- rays --------------------------------------------------------------------------------------------

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, LayerBits layerMask) {
    Box2dBackend* b = Ready();
    if (!b) return {};
    // The direction goes on as given, without being normalised here. The closing false asks for
    // one hit, which FirstHit then reads.
    b->Queries().Ray(ToB2(origin), ToB2(direction), distance, layerMask.value, false);
    return b->Queries().FirstHit();
}

std::span<const RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                                    LayerBits layerMask) {
    Box2dBackend* b = Ready();
    if (!b) return {};
    b->Queries().Ray(ToB2(origin), ToB2(direction), distance, layerMask.value, true);
    // The span views the query object's own buffer, so it must be used or copied before another
    // query runs.
    return b->Queries().AllHits();
}

int Physics2D::RaycastNonAlloc(Vec2 origin, Vec2 direction, std::span<RaycastHit2D> results, float distance,
                               LayerBits layerMask) {
    Box2dBackend* b = Ready();
    if (!b) return 0;
    // The search asks for all hits whatever the size of the caller's array; only CopyHits gets to
    // see that array.
    b->Queries().Ray(ToB2(origin), ToB2(direction), distance, layerMask.value, true);
    return b->Queries().CopyHits(results);
}

RaycastHit2D Physics2D::Linecast(Vec2 start, Vec2 end, LayerBits layerMask) {
    // The offset serves as direction and its length as distance: from (0, 0) to (3, 4) the ray
    // runs along (3, 4) for 5 units. Equal end points give a zero direction and distance 0.
    Vec2 d = end - start;
    return Raycast(start, d, d.Length(), layerMask);
}

std::span<const RaycastHit2D> Physics2D::LinecastAll(Vec2 start, Vec2 end, LayerBits layerMask) {
    Vec2 d = end - start;
    // The view is the one RaycastAll returns, with the same short life.
    return RaycastAll(start, d, d.Length(), layerMask);
}

int Physics2D::LinecastNonAlloc(Vec2 start, Vec2 end, std::span<RaycastHit2D> results, LayerBits layerMask) {
    Vec2 d = end - start;
    // The array comes before the distance here, unlike the order of this method's own neighbours
    // Linecast and LinecastAll, which pass no array.
    return RaycastNonAlloc(start, d, results, d.Length(), layerMask);
}

// ---- shape casts -------------------------------------------------------------------------------------

RaycastHit2D Physics2D::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                                   LayerBits layerMask) {
    Box2dBackend* b = Ready();
    if (!b) return {};
    b2CircleShape circle = CircleAt(radius);
    // The circle is centred on its own origin, so turning it changes nothing; angle 0 also lets
    // Pose skip the sine and cosine.
    b->Queries().Cast(circle, Pose(origin, 0), ToB2(direction), distance, layerMask.value, false);
    return b->Queries().FirstHit();
}

std::span<const RaycastHit2D> Physics2D::CircleCastAll(Vec2 origin, float radius, Vec2 direction,
                                                       float distance, LayerBits layerMask) {
    Box2dBackend* b = Ready();
    if (!b) return {};
    b2CircleShape circle = CircleAt(radius);
    b->Queries().Cast(circle, Pose(origin, 0), ToB2(direction), distance, layerMask.value, true);
    return b->Queries().AllHits();
}

int Physics2D::CircleCastNonAlloc(Vec2 origin, float radius, Vec2 direction, std::span<RaycastHit2D> results,
                                  float distance, LayerBits layerMask) {
    Box2dBackend* b = Ready();
    if (!b) return 0;
    // The shape lives on the stack and is built anew for each call, so no probe state carries over
    // between queries.
    b2CircleShape circle = CircleAt(radius);
    b->Queries().Cast(circle, Pose(origin, 0), ToB2(direction), distance, layerMask.value, true);
    return b->Queries().CopyHits(results);
}

RaycastHit2D Physics2D::BoxCast(Vec2 origin, Vec2 size, float angle, Vec2 direction, float distance,
                                LayerBits layerMask) {
    Box2dBackend* b = Ready();
    if (!b) return {};
    b2PolygonShape box = BoxOf(size);
    // The angle turns only the box. The direction is passed separately and is not rotated with it.
    b->Queries().Cast(box, Pose(origin, angle), ToB2(direction), distance, layerMask.value, false);
    return b->Queries().FirstHit();
}

std::span<const RaycastHit2D> Physics2D::BoxCastAll(Vec2 origin, Vec2 size, float angle, Vec2 direction,
                                                    float distance, LayerBits layerMask) {
    Box2dBackend* b = Ready();
    if (!b) return {};
    // The size is the full width and height: (2, 1) becomes half extents 1 and 0.5.
    b2PolygonShape box = BoxOf(size);
    b->Queries().Cast(box, Pose(origin, angle), ToB2(direction), distance, layerMask.value, true);
    return b->Queries().AllHits();
}

int Physics2D::BoxCastNonAlloc(Vec2 origin, Vec2 size, float angle, Vec2 direction,
                               std::span<RaycastHit2D> results, float distance, LayerBits layerMask) {
    Box2dBackend* b = Ready();
    if (!b) return 0;
    b2PolygonShape box = BoxOf(size);
    b->Queries().Cast(box, Pose(origin, angle), ToB2(direction), distance, layerMask.value, true);
    return b->Queries().CopyHits(results);
}

// ---- overlaps ----------------------------------------------------------------------------------------

Collider2D* Physics2D::OverlapCircle(Vec2 point, float radius, LayerBits layerMask) {
    Box2dBackend* b = Ready();
    if (!b) return nullptr;
    b2CircleShape circle = CircleAt(radius);
    // An overlap has no direction or distance, only a placed shape and a mask, and its results are
    // read as colliders instead of hits.
    b->Queries().Overlap(circle, Pose(point, 0), layerMask.value, false);
    return b->Queries().FirstCollider();
}

std::span<Collider2D* const> Physics2D::OverlapCircleAll(Vec2 point, float radius, LayerBits layerMask) {
    Box2dBackend* b = Ready();
    if (!b) return {};
    b2CircleShape circle = CircleAt(radius);
    b->Queries().Overlap(circle, Pose(point, 0), layerMask.value, true);
    // Overlap results are a view of a reused buffer as well, and the pointers in it are plain
    // ones, unlike the weak handle in a RaycastHit2D.
    return b->Queries().AllColliders();
}

int Physics2D::OverlapCircleNonAlloc(Vec2 point, float radius, std::span<Collider2D*> results,
                                     LayerBits layerMask) {
    Box2dBackend* b = Ready();
    if (!b) return 0;
    b2CircleShape circle = CircleAt(radius);
    b->Queries().Overlap(circle, Pose(point, 0), layerMask.value, true);
    return b->Queries().CopyColliders(results);
}

Collider2D* Physics2D::OverlapBox(Vec2 point, Vec2 size, float angle, LayerBits layerMask) {
    Box2dBackend* b = Ready();
    if (!b) return nullptr;
    b2PolygonShape box = BoxOf(size);
    b->Queries().Overlap(box, Pose(point, angle), layerMask.value, false);
    // FirstCollider belongs with the false flag above; the list forms pass true.
    return b->Queries().FirstCollider();
}

std::span<Collider2D* const> Physics2D::OverlapBoxAll(Vec2 point, Vec2 size, float angle,
                                                      LayerBits layerMask) {
    Box2dBackend* b = Ready();
    if (!b) return {};
    b2PolygonShape box = BoxOf(size);
    b->Queries().Overlap(box, Pose(point, angle), layerMask.value, true);
    return b->Queries().AllColliders();
}

int Physics2D::OverlapBoxNonAlloc(Vec2 point, Vec2 size, float angle, std::span<Collider2D*> results,
                                  LayerBits layerMask) {
    Box2dBackend* b = Ready();
    if (!b) return 0;
    b2PolygonShape box = BoxOf(size);
    b->Queries().Overlap(box, Pose(point, angle), layerMask.value, true);
    return b->Queries().CopyColliders(results);
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, LayerBits layerMask) {
    Box2dBackend* b = Ready();
    if (!b) return nullptr;
    // A point has its own search, so neither a shape nor a pose is built for it.
    b->Queries().Point(ToB2(point), layerMask.value, false);
    return b->Queries().FirstCollider();
}

std::span<Collider2D* const> Physics2D::OverlapPointAll(Vec2 point, LayerBits layerMask) {
    Box2dBackend* b = Ready();
    if (!b) return {};
    b->Queries().Point(ToB2(point), layerMask.value, true);
    return b->Queries().AllColliders();
}

int Physics2D::OverlapPointNonAlloc(Vec2 point, std::span<Collider2D*> results, LayerBits layerMask) {
    Box2dBackend* b = Ready();
    if (!b) return 0;
    b->Queries().Point(ToB2(point), layerMask.value, true);
    // The returned count, not the array's size, tells the caller how many entries to read.
    return b->Queries().CopyColliders(results);
}

}  // namespace engine
