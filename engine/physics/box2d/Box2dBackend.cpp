#include "engine/physics/box2d/Box2dBackend.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/box2d/ObjectBinding.h"
#include "engine/physics/box2d/ShapeBuilder.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {
constexpr int velocityIterations = 8;
constexpr int positionIterations = 3;
constexpr float minimumMass = 1e-4f;

b2BodyType ToB2(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

bool SamePose(const b2Transform& a, const b2Transform& b) {
    return a.p.x == b.p.x && a.p.y == b.p.y && a.q.s == b.q.s && a.q.c == b.q.c;
}

// Bit for bit, so that a signed zero counts as a change: the angles derived from these tell them apart.
template <class T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Swap-remove for the lists that keep each element's index in the element.
template <class T>
void RemoveAt(std::vector<T*>& list, int& index, int T::*indexField) {
    if (index < 0) return;
    auto i = static_cast<size_t>(index);
    list[i] = list.back();
    list[i]->*indexField = index;
    list.pop_back();
    index = -1;
}
}  // namespace

Box2dBackend::Box2dBackend()
    : world(b2Vec2(settings.gravity.x, settings.gravity.y)),
      filter(settings),
      queries(trees, settings),
      movedTransforms(TransformChanges::Pending()) {
    world.SetContactFilter(&filter);
}

Box2dBackend::~Box2dBackend() {
    // The components outlive nothing of ours: unhook them. The world frees the Box2D side.
    for (ColliderBinding* c : colliders) {
        Unbind(c->collider->Object(), true);
        c->collider->binding = nullptr;
        colliderShelf.Put(c);
    }
    for (BodyBinding* b : bodies) {
        Unbind(*b->object, true);
        b->rigidbody->binding = nullptr;
        bodyShelf.Put(b);
    }
}

ObjectBinding& Box2dBackend::Bind(SceneObject& object) {
    if (!object.physicsBinding) object.physicsBinding = objectShelf.Take();
    return *object.physicsBinding;
}

void Box2dBackend::Unbind(SceneObject& object, bool always) {
    if (object.physicsBinding && (always || object.physicsBinding->Empty())) {
        objectShelf.Put(object.physicsBinding);
        object.physicsBinding = nullptr;
    }
}

// ---- registration ----------------------------------------------------------------------------------

void Box2dBackend::Register(Collider2D& c) {
    if (c.binding) return;
    ColliderBinding* b = colliderShelf.Take();
    // Each of these lists holds a registered collider at most once.
    KeepRoomFor(colliders, colliderShelf.Made());
    KeepRoomFor(triggerList, colliderShelf.Made());
    KeepRoomFor(pendingColliders, colliderShelf.Made());
    KeepRoomFor(staleHosts, colliderShelf.Made());
    b->collider = &c;
    b->id = nextId++;
    b->listIndex = static_cast<int>(colliders.size());
    colliders.push_back(b);
    Bind(c.Object()).colliders.push_back(b);
    c.binding = b;
    c.GetTransform().Track();
    pendingColliders.push_back(b);
}

void Box2dBackend::Unregister(Collider2D& c, bool notify) {
    ColliderBinding* b = c.binding;
    if (!b) return;
    c.binding = nullptr;
    if (ObjectBinding* links = c.Object().physicsBinding) {
        std::erase(links->colliders, b);
        Unbind(c.Object(), false);
    }
    if (b->pending) std::erase(pendingColliders, b);
    size_t mark = triggers.EndAll(*b);  // reads the body, to reach the body's object
    ClearParts(*b, true);
    RemoveAt(triggerList, b->triggerIndex, &ColliderBinding::triggerIndex);
    RemoveAt(colliders, b->listIndex, &ColliderBinding::listIndex);
    Detach(*b);
    colliderShelf.Put(b);
    // Out of the world before anyone hears of it: an exit callback may query, or disable more.
    triggers.DeliverEnded(mark, notify);
}

void Box2dBackend::ShapeChanged(Collider2D& c) {
    if (c.binding) MarkPending(*c.binding);
}

void Box2dBackend::Register(Rigidbody2D& rb) {
    if (rb.binding) return;
    BodyBinding* b = bodyShelf.Take();
    // Each of these lists holds a registered body at most once.
    KeepRoomFor(bodies, bodyShelf.Made());
    KeepRoomFor(moving, bodyShelf.Made());
    KeepRoomFor(pendingBodies, bodyShelf.Made());
    KeepRoomFor(kicks, bodyShelf.Made());
    b->rigidbody = &rb;
    b->object = &rb.Object();
    rb.binding = b;
    rb.GetTransform().Track();
    bodies.push_back(b);
    Bind(rb.Object()).bodies.push_back(b);
    pendingBodies.push_back(b);
}

void Box2dBackend::Unregister(Rigidbody2D& rb) {
    BodyBinding* b = rb.binding;
    if (!b) return;
    rb.binding = nullptr;
    if (ObjectBinding* links = rb.Object().physicsBinding) {
        std::erase(links->bodies, b);
        Unbind(rb.Object(), false);
    }
    std::erase(pendingBodies, b);
    std::erase(kicks, b);
    std::erase(bodies, b);
    if (b->body) {
        // Keep the motion, so that re-enabling the body carries on from here.
        b2Vec2 v = b->body->GetLinearVelocity();
        rb.velocity = {v.x, v.y};
        rb.angularVelocity = b->body->GetAngularVelocity() * math::Rad2Deg;
        for (ColliderBinding* c : b->colliders) {
            ClearParts(*c, false);  // the fixtures go with the body
            c->body = nullptr;
            MarkPending(*c);  // static now, or on a body further up
        }
        b->colliders.clear();
        RemoveAt(moving, b->movingIndex, &BodyBinding::movingIndex);
        world.DestroyBody(b->body);
        world.DestroyBody(b->shapes);
    }
    bodyShelf.Put(b);
}

void Box2dBackend::BodySettingsChanged(Rigidbody2D& rb) {
    BodyBinding* b = rb.binding;
    if (!b || !b->body) return;
    for (b2Body* body : {b->body, b->shapes}) {
        body->SetType(ToB2(rb.bodyType));
        body->SetFixedRotation(rb.freezeRotation);
    }
    UpdateMoving(*b);
    ApplyMass(*b);
    b->body->SetAwake(true);
}

void Box2dBackend::MarkPending(ColliderBinding& c) {
    if (c.pending) return;
    c.pending = true;
    pendingColliders.push_back(&c);
}

// ---- building ----------------------------------------------------------------------------------------

BodyBinding* Box2dBackend::NearestBody(SceneObject& object) const {
    for (SceneObject* o = &object; o; o = o->Parent())
        if (const ObjectBinding* links = o->physicsBinding)
            for (BodyBinding* b : links->bodies)
                if (b->body) return b;
    return nullptr;
}

void Box2dBackend::BuildBody(BodyBinding& b) {
    Rigidbody2D& rb = *b.rigidbody;
    Transform& tr = b.object->GetTransform();
    b2Transform pose = Affine2::PoseOf(tr);
    if (!Affine2::IsFinite(pose)) {
        ReportNotFinite(*b.object);
        pose.SetIdentity();  // a body somewhere; it moves when its object next does
    }
    b2BodyDef def;
    def.type = ToB2(rb.bodyType);
    def.position = pose.p;
    def.angle = pose.q.GetAngle();
    def.linearVelocity.Set(rb.velocity.x, rb.velocity.y);
    def.angularVelocity = rb.angularVelocity * math::Deg2Rad;
    def.gravityScale = rb.gravityScale;
    def.fixedRotation = rb.freezeRotation;
    def.linearDamping = rb.linearDrag;
    def.angularDamping = rb.angularDrag;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&b);
    b.body = world.CreateBody(&def);
    b.shapes = CreateTwin(def);
    b.syncedVersion = tr.version;
    b.syncedAngle = b.baseAngle = def.angle;
    b.baseRotation = tr.Rotation();
    UpdateMoving(b);
    ApplyMass(b);
    // Colliders below that sat on their own static bodies (or on a body further up) move over.
    below.clear();
    b.object->GetComponentsInChildren(below);
    for (Collider2D* c : below)
        if (c->binding && !c->binding->pending && NearestBody(c->Object()) != c->binding->body)
            MarkPending(*c->binding);
    bool waiting = rb.pendingForce.SqrLength() > 0 || rb.pendingImpulse.SqrLength() > 0 ||
                   rb.pendingTorque != 0 || rb.pendingAngularImpulse != 0;
    if (waiting) kicks.push_back(&b);
}

b2Body* Box2dBackend::CreateTwin(const b2BodyDef& def) {
    b2BodyDef twin = def;
    twin.enabled = false;
    return world.CreateBody(&twin);
}

void Box2dBackend::Build(ColliderBinding& b) {
    b.pending = false;
    Collider2D& c = *b.collider;
    SceneObject& o = c.Object();
    ClearParts(b, true);
    Detach(b);

    if (!Affine2::Of(o.GetTransform()).IsFinite()) {
        ReportNotFinite(o);  // no shape until the object moves somewhere real
        return;
    }
    BodyBinding* home = NearestBody(o);
    if (!home) {
        b.staticHost.reset(bodyShelf.Take());
        BodyBinding& host = *b.staticHost;
        host.object = &o;
        b2Transform pose = Affine2::PoseOf(o.GetTransform());
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = pose.p;
        def.angle = pose.q.GetAngle();
        def.userData.pointer = reinterpret_cast<uintptr_t>(&host);
        host.body = world.CreateBody(&def);
        if (c.IsTrigger()) host.shapes = CreateTwin(def);
        host.hostPose = host.body->GetTransform();
        host.syncedVersion = o.GetTransform().version;
        host.syncedAngle = def.angle;
        home = &host;
    }
    b.body = home;
    home->colliders.push_back(&b);
    // Bake relative to the pose the transform gives the body, which the body takes at the latest
    // when its own move is followed in this same synchronisation.
    b.baked = Affine2::Of(o.GetTransform()).RelativeTo(Affine2::PoseOf(home->object->GetTransform()));
    b.checkedRotation = o.GetTransform().Rotation();
    b.checkedScale = o.GetTransform().LossyScale();
    b.layer = Layers::Sanitize(o.layer);
    SetTrigger(b, c.IsTrigger());
    ShapeBuilder builder(b, *home, b.baked);
    c.DescribeShape(builder);
    CreateProxies(b);
    if (home->rigidbody) ApplyMass(*home);
}

void Box2dBackend::SetTrigger(ColliderBinding& b, bool trigger) {
    b.isTrigger = trigger;
    if (trigger && b.triggerIndex < 0) {
        b.triggerIndex = static_cast<int>(triggerList.size());
        triggerList.push_back(&b);
    } else if (!trigger) {
        RemoveAt(triggerList, b.triggerIndex, &ColliderBinding::triggerIndex);
    }
}

void Box2dBackend::ClearParts(ColliderBinding& b, bool destroyFixtures) {
    for (const auto& part : b.parts) {
        if (part.proxy >= 0) trees.DestroyProxy(b.layer, part.proxy);
        if (!destroyFixtures || part.child != 0) continue;
        if (part.solid && part.solid != part.fixture) part.solid->GetBody()->DestroyFixture(part.solid);
        part.fixture->GetBody()->DestroyFixture(part.fixture);
    }
    b.parts.clear();
}

void Box2dBackend::Detach(ColliderBinding& b) {
    BodyBinding* body = b.body;
    if (!body) return;
    b.body = nullptr;
    std::erase(body->colliders, &b);
    if (b.staticHost) {
        RemoveAt(staleHosts, b.staticHost->staleIndex, &BodyBinding::staleIndex);
        world.DestroyBody(b.staticHost->body);
        if (b.staticHost->shapes) world.DestroyBody(b.staticHost->shapes);
        bodyShelf.Put(b.staticHost.release());
    } else {
        ApplyMass(*body);
    }
}

void Box2dBackend::CreateProxies(ColliderBinding& b) {
    for (auto& part : b.parts) {
        part.Shape().ComputeAABB(&part.aabb, part.Pose(), part.child);
        part.proxy = trees.CreateProxy(b.layer, part.aabb, &part);
    }
}

void Box2dBackend::UpdateProxies(ColliderBinding& b) {
    for (auto& part : b.parts) {
        part.Shape().ComputeAABB(&part.aabb, part.Pose(), part.child);
        trees.MoveProxy(b.layer, part.proxy, part.aabb);
    }
}

void Box2dBackend::ApplyMass(BodyBinding& b) {
    if (!b.body || b.body->GetType() != b2_dynamicBody) return;
    // Box2D derives the mass from the shapes' areas; the game wants the template's mass instead,
    // with the centre and the spread of the shapes kept. The twin holds every shape, sensors too.
    b2Body& all = *b.shapes;
    all.ResetMassData();
    float derived = all.GetMass();
    b2MassData data;
    data.mass = std::max(b.rigidbody->mass, minimumMass);
    data.center = all.GetLocalCenter();
    data.I = derived > 0 ? all.GetInertia() * data.mass / derived : 0;
    b.body->SetMassData(&data);
}

void Box2dBackend::UpdateMoving(BodyBinding& b) {
    bool shouldMove = b.body && b.body->GetType() != b2_staticBody;
    if (shouldMove && b.movingIndex < 0) {
        b.movingIndex = static_cast<int>(moving.size());
        moving.push_back(&b);
    } else if (!shouldMove) {
        RemoveAt(moving, b.movingIndex, &BodyBinding::movingIndex);
    }
}

void Box2dBackend::ApplyPendingKicks() {
    for (BodyBinding* b : kicks) {
        Rigidbody2D& rb = *b->rigidbody;
        b->body->ApplyForceToCenter({rb.pendingForce.x, rb.pendingForce.y}, true);
        b->body->ApplyLinearImpulseToCenter({rb.pendingImpulse.x, rb.pendingImpulse.y}, true);
        b->body->ApplyTorque(rb.pendingTorque, true);
        b->body->ApplyAngularImpulse(rb.pendingAngularImpulse, true);
        rb.pendingForce = rb.pendingImpulse = {};
        rb.pendingTorque = rb.pendingAngularImpulse = 0;
    }
    kicks.clear();
}

// ---- synchronisation ---------------------------------------------------------------------------------

void Box2dBackend::SyncIfNeeded() {
    if (refilter || !pendingBodies.empty() || !pendingColliders.empty() || !movedTransforms.empty()) Sync();
}

void Box2dBackend::Sync() {
    if (syncing) return;
    syncing = true;
    // Bodies first, so that the colliders built next find them.
    for (size_t i = 0; i < pendingBodies.size(); ++i) BuildBody(*pendingBodies[i]);
    pendingBodies.clear();
    for (size_t i = 0; i < pendingColliders.size(); ++i) Build(*pendingColliders[i]);
    pendingColliders.clear();
    ApplyPendingKicks();
    TransformChanges::Drain([this](SceneObject& o) { Follow(o); });
    if (refilter) {
        refilter = false;
        for (ColliderBinding* c : colliders)
            for (const auto& part : c->parts)
                if (part.child == 0 && part.solid) part.solid->Refilter();
    }
    syncing = false;
}

void Box2dBackend::Follow(SceneObject& o) {
    const ObjectBinding* links = o.physicsBinding;
    if (!links || !o.ActiveInHierarchy()) return;  // nothing in the world, or it has left already
    for (size_t i = 0; i < links->bodies.size(); ++i)
        if (links->bodies[i]->body) FollowBody(*links->bodies[i]);
    for (size_t i = 0; i < links->colliders.size(); ++i)
        if (!links->colliders[i]->pending) FollowCollider(*links->colliders[i]);
}

void Box2dBackend::FollowBody(BodyBinding& b) {
    Transform& tr = b.object->GetTransform();
    if (tr.version == b.syncedVersion) return;  // only the physics step itself moved it
    b.syncedVersion = tr.version;
    b2Transform pose = Affine2::PoseOf(tr);
    if (!Affine2::IsFinite(pose)) {
        ReportNotFinite(*b.object);
        return;
    }
    if (SamePose(pose, b.body->GetTransform())) return;
    b.syncedAngle = b.baseAngle = pose.q.GetAngle();
    b.baseRotation = tr.Rotation();
    b.body->SetTransform(pose.p, b.syncedAngle);
    if (b.body->GetType() != b2_staticBody) b.body->SetAwake(true);
    for (ColliderBinding* c : b.colliders) UpdateProxies(*c);
}

void Box2dBackend::FollowCollider(ColliderBinding& b) {
    SceneObject& o = b.collider->Object();
    Transform& tr = o.GetTransform();
    BodyBinding* wanted = NearestBody(o);
    bool onRigidbody = !b.staticHost;
    // Re-parented onto or off a body, moved to another layer, or back from nowhere: build afresh.
    if (!b.body || wanted != (onRigidbody ? b.body : nullptr) || Layers::Sanitize(o.layer) != b.layer) {
        Build(b);
        return;
    }
    if (onRigidbody) {
        // The body follows its own object; here only the offset from that object can have changed.
        if (b.body->object == &o && Unturned(b, tr)) return;
        Affine2 rel = Affine2::Of(tr).RelativeTo(Affine2::PoseOf(b.body->object->GetTransform()));
        if (!rel.NearlyEquals(b.baked)) {
            Build(b);
            return;
        }
        Checked(b, tr);
        return;
    }
    BodyBinding& host = *b.staticHost;
    if (tr.version == host.syncedVersion) return;
    host.syncedVersion = tr.version;
    b2Transform pose;
    Vec3 p = tr.Position();
    if (Unturned(b, tr) && std::isfinite(p.x) && std::isfinite(p.y)) {
        // Only moved: the angle is the one worked out last time.
        pose = b2Transform(b2Vec2(p.x, p.y), host.hostPose.q);
    } else {
        b2Transform rigid = Affine2::PoseOf(tr);
        if (!Affine2::Of(tr).RelativeTo(rigid).NearlyEquals(b.baked)) {  // scaled or mirrored
            Build(b);
            return;
        }
        Checked(b, tr);
        // As Box2D would hold it: it keeps an angle and works the rotation out of that.
        host.syncedAngle = rigid.q.GetAngle();
        pose = b2Transform(rigid.p, b2Rot(host.syncedAngle));
    }
    if (SamePose(pose, host.hostPose)) return;
    host.hostPose = pose;
    if (host.staleIndex < 0) {
        host.staleIndex = static_cast<int>(staleHosts.size());
        staleHosts.push_back(&host);
    }
    UpdateProxies(b);
}

bool Box2dBackend::Unturned(const ColliderBinding& b, const Transform& tr) {
    return SameBits(tr.Rotation(), b.checkedRotation) && SameBits(tr.LossyScale(), b.checkedScale);
}

void Box2dBackend::Checked(ColliderBinding& b, const Transform& tr) {
    b.checkedRotation = tr.Rotation();
    b.checkedScale = tr.LossyScale();
}

bool Box2dBackend::SolidDynamicBodies() const {
    for (const BodyBinding* b : moving)
        if (b->body->GetType() == b2_dynamicBody)
            for (const ColliderBinding* c : b->colliders)
                if (!c->isTrigger) return true;
    return false;
}

void Box2dBackend::CatchUpStaticHosts() {
    for (BodyBinding* host : staleHosts) {
        host->body->SetTransform(host->hostPose.p, host->syncedAngle);
        host->staleIndex = -1;
    }
    staleHosts.clear();
}

void Box2dBackend::ReportNotFinite(const SceneObject& o) {
    Log::Error("\"" + o.name + "\" has a position, rotation or scale that is not a finite number; physics " +
               "leaves it where it was until it is moved somewhere real");
}

// ---- stepping ----------------------------------------------------------------------------------------

void Box2dBackend::Step(float dt) {
    Sync();
    // A moved static host matters to Box2D only through contacts with solid dynamic bodies (sensors
    // make none, and triggers are tracked on the layer trees): until one is about, its body may lag.
    if (!staleHosts.empty() && SolidDynamicBodies()) CatchUpStaticHosts();
    world.SetGravity({settings.gravity.x, settings.gravity.y});
    world.Step(dt, velocityIterations, positionIterations);
    for (size_t i = 0; i < moving.size(); ++i)
        if (moving[i]->body->IsAwake()) WriteBack(*moving[i]);
    triggers.Step(triggerList, trees, settings);
}

void Box2dBackend::WriteBack(BodyBinding& b) {
    Transform& tr = b.object->GetTransform();
    b2Vec2 p = b.body->GetPosition();
    float angle = b.body->GetAngle();
    Vec3 current = tr.Position();
    bool moved = p.x != current.x || p.y != current.y;
    bool turned = angle != b.syncedAngle;
    if (!moved && !turned) return;
    if (moved) tr.SetPosition({p.x, p.y, current.z});
    if (turned) {
        // Turn about the view axis only, so that a mirrored object (facing right) stays mirrored.
        tr.SetRotation(Quat::AngleAxisZ((angle - b.baseAngle) * math::Rad2Deg) * b.baseRotation);
        b.syncedAngle = angle;
    }
    b.syncedVersion = tr.version;
    for (ColliderBinding* c : b.colliders) UpdateProxies(*c);
}

}  // namespace engine
