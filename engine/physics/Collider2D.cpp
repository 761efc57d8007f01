/*
 * Connects a collider's local geometry to the physics backend and works out its world bounds.
 * Enabling registers the collider, which gives it a binding; disabling or destroying it
 * unregisters it. Geometry changes drop the cached bounds and, while a binding exists, notify the
 * backend. Bounds need only the transform and DescribeShape, whereas point tests need the binding
 * and sync the backend first.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/box2d/Affine2.h"
#include "engine/physics/box2d/Box2dBackend.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {
/// Grows a box around the shape mapped into world space.
class BoundsSink final : public ColliderShapeSink {
  public:
    explicit BoundsSink(const Affine2& toWorld) : map(toWorld) {}

    void Circle(Vec2 center, float radius) override {
        b2Vec2 c = map.Apply({center.x, center.y});
        // A negative radius counts as positive, and the larger scale applies: radius 0.5 under
        // scale (2, 3) reaches 1.5 each way.
        float r = std::abs(radius) * map.MaxScale();
        Add({c.x - r, c.y - r});
        Add({c.x + r, c.y + r});
    }
    void Box(Vec2 center, Vec2 size) override {
        Vec2 h = size * 0.5f;
        // All four corners are mapped because under rotation any of them can become an extreme.
        for (Vec2 corner : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}})
            AddMapped(center + corner);
    }
    void Polygon(std::span<const Vec2> points) override {
        for (Vec2 p : points) AddMapped(p);
    }
    void Edges(std::span<const Vec2> points) override {
        for (Vec2 p : points) AddMapped(p);
    }

    bool empty = true;
    Bounds2D bounds;

  private:
    void AddMapped(Vec2 p) {
        b2Vec2 w = map.Apply({p.x, p.y});
        Add({w.x, w.y});
    }
    void Add(Vec2 p) {
        // The first point sets both corners, so the default bounds never stretch the result.
        if (empty) {
            bounds.min = bounds.max = p;
            empty = false;
            return;
        }
        bounds.min = {std::min(bounds.min.x, p.x), std::min(bounds.min.y, p.y)};
        bounds.max = {std::max(bounds.max.x, p.x), std::max(bounds.max.y, p.y)};
    }
    Affine2 map;
};

Box2dBackend* Backend() {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? &w->Backend() : nullptr;
}
}  // namespace

Collider2D::~Collider2D() {
    // Normally gone through OnDisable already; never deliver callbacks from a destructor.
    if (binding)
        if (Box2dBackend* b = Backend()) b->Unregister(*this, false);
}

void Collider2D::SetTrigger(bool trigger) {
    if (isTrigger == trigger) return;
    isTrigger = trigger;
    ShapeChanged();
}

void Collider2D::SetOffset(Vec2 o) {
    offset = o;
    ShapeChanged();
}

void Collider2D::ShapeChanged() {
    // Done even without a binding, since Bounds also serves unregistered colliders.
    boundsKnown = false;
    if (binding)
        if (Box2dBackend* b = Backend()) b->ShapeChanged(*this);
}

Bounds2D Collider2D::Bounds() const {
    const Transform& tr = GetTransform();
    // The version catches transform changes and the flag catches shape changes; both must hold to
    // reuse the box.
    if (boundsKnown && boundsVersion == tr.version) return bounds;
    BoundsSink sink(Affine2::Of(tr));
    DescribeShape(sink);
    // A shape that emits no points gets a zero-size box at the object's position.
    if (sink.empty) {
        Vec3 p = tr.Position();
        bounds = {{p.x, p.y}, {p.x, p.y}};
    } else {
        bounds = sink.bounds;
    }
    boundsVersion = tr.version;
    boundsKnown = true;
    return bounds;
}

Rigidbody2D* Collider2D::AttachedRigidbody() const {
    if (binding) {
        if (Box2dBackend* b = Backend()) b->SyncIfNeeded();
        // The binding is tested again because the sync runs backend code that has access to it.
        if (binding && binding->body) return binding->body->rigidbody;
    }
    // Without a bound body, the nearest active and enabled one wins, starting at this object and
    // going up through its parents.
    for (SceneObject* o = &Object(); o; o = o->Parent())
        if (auto* rb = o->GetComponent<Rigidbody2D>(); rb && rb->IsActiveAndEnabled()) return rb;
    return nullptr;
}

bool Collider2D::OverlapPoint(Vec2 point) const {
    if (!binding) return false;
    if (Box2dBackend* b = Backend()) b->SyncIfNeeded();
    if (!binding) return false;
    // A shape may be split into several parts; a hit in one is enough.
    for (const auto& part : binding->parts)
        if (part.Shape().TestPoint(part.Pose(), {point.x, point.y}))
            return true;
    return false;
}

void Collider2D::OnEnable() {
    if (Box2dBackend* b = Backend()) b->Register(*this);
}

void Collider2D::OnDisable() {
    // Passes true where the destructor passes false, so callbacks can still be delivered here.
    if (binding)
        if (Box2dBackend* b = Backend()) b->Unregister(*this, true);
}

void Collider2D::VisitFields(FieldVisitor& v) {
    boundsKnown = false;  // a visitor may write the geometry (the subclasses' fields come after this)
    v.Field("isTrigger", isTrigger);
    v.Field("offset", offset);
}

}  // namespace engine
