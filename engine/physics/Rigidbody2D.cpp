/*
 * Keeps a body's settings in the component and forwards changes to Box2D once a body exists.
 * OnEnable only registers the component; the backend builds the body at its next synchronisation
 * from the fields stored here, so a setter called earlier just stores its value. After that,
 * simple values go straight to the body, while type, mass and frozen rotation go through the
 * backend, which must recompute the mass. Getters for motion and pose prefer the live body, since
 * the stored copies go stale as it moves.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/b2_body.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/box2d/Box2dBackend.h"
#include "engine/scene/Fields.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {
// Null when there is no current world; callers then skip the backend call.
Box2dBackend* Backend() {
    PhysicsWorld* w = PhysicsWorld::Current();
    return w ? &w->Backend() : nullptr;
}

// The body, once the world has built it; before that the component keeps the values itself.
b2Body* BodyOf(const BodyBinding* binding) {
    return binding ? binding->body : nullptr;
}
}  // namespace

Rigidbody2D::~Rigidbody2D() {
    // Unregistering clears the binding, so a component already disabled does nothing here.
    if (binding)
        if (Box2dBackend* b = Backend()) b->Unregister(*this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (bodyType == type) return;
    bodyType = type;
    // A body still waiting to be built would otherwise start with the old speed if made dynamic
    // again.
    if (type == RigidbodyType2D::Static) {
        velocity = {};
        angularVelocity = 0;
    }
    if (BodyOf(binding))
        if (Box2dBackend* b = Backend()) b->BodySettingsChanged(*this);
}

void Rigidbody2D::SetKinematic(bool kinematic) {
    SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
}

Vec2 Rigidbody2D::Velocity() const {
    if (b2Body* body = BodyOf(binding)) {
        b2Vec2 v = body->GetLinearVelocity();
        return {v.x, v.y};
    }
    return velocity;
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    velocity = v;
    if (b2Body* body = BodyOf(binding)) body->SetLinearVelocity({v.x, v.y});
}

float Rigidbody2D::AngularVelocity() const {
    // Box2D works in radians: pi per second reads as 180 here.
    if (b2Body* body = BodyOf(binding)) return body->GetAngularVelocity() * math::Rad2Deg;
    return angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity = degreesPerSecond;
    if (b2Body* body = BodyOf(binding)) body->SetAngularVelocity(degreesPerSecond * math::Deg2Rad);
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityScale = scale;
    if (b2Body* body = BodyOf(binding)) {
        body->SetGravityScale(scale);
        // The solver skips sleeping bodies, so a resting one would ignore its new gravity.
        body->SetAwake(true);
    }
}

void Rigidbody2D::SetMass(float m) {
    mass = m;
    // The backend clamps what Box2D gets to 0.0001 and scales the inertia to match; Mass() still
    // returns the value set, so 0 stays 0.
    if (BodyOf(binding))
        if (Box2dBackend* b = Backend()) b->BodySettingsChanged(*this);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    freezeRotation = freeze;
    // Changing fixed rotation makes Box2D derive the mass from the shapes again, so the backend
    // must reapply ours afterwards.
    if (BodyOf(binding))
        if (Box2dBackend* b = Backend()) b->BodySettingsChanged(*this);
}

void Rigidbody2D::SetLinearDrag(float drag) {
    linearDrag = drag;
    if (b2Body* body = BodyOf(binding)) body->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    angularDrag = drag;
    if (b2Body* body = BodyOf(binding)) body->SetAngularDamping(drag);
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (b2Body* body = BodyOf(binding)) {
        if (mode == ForceMode2D::Force)
            body->ApplyForceToCenter({force.x, force.y}, true);
        else
            body->ApplyLinearImpulseToCenter({force.x, force.y}, true);
        return;
    }
    (mode == ForceMode2D::Force ? pendingForce : pendingImpulse) += force;
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (b2Body* body = BodyOf(binding)) {
        if (mode == ForceMode2D::Force)
            body->ApplyTorque(torque, true);
        else
            body->ApplyAngularImpulse(torque, true);
        return;
    }
    (mode == ForceMode2D::Force ? pendingTorque : pendingAngularImpulse) += torque;
}

Vec2 Rigidbody2D::Position() const {
    if (b2Body* body = BodyOf(binding)) return {body->GetPosition().x, body->GetPosition().y};
    Vec3 p = GetTransform().Position();
    return {p.x, p.y};
}

float Rigidbody2D::Rotation() const {
    // The body's angle is not wrapped: one and a half turns read as 540.
    if (b2Body* body = BodyOf(binding)) return body->GetAngle() * math::Rad2Deg;
    return GetTransform().EulerAngles().z;
}

bool Rigidbody2D::IsAwake() const {
    if (b2Body* body = BodyOf(binding)) return body->IsAwake();
    return true;
}

void Rigidbody2D::WakeUp() {
    if (b2Body* body = BodyOf(binding)) body->SetAwake(true);
}

void Rigidbody2D::OnEnable() {
    if (Box2dBackend* b = Backend()) b->Register(*this);
}

void Rigidbody2D::OnDisable() {
    // Unregistering copies the body's velocities back into the fields, so enabling again resumes
    // the motion.
    if (binding)
        if (Box2dBackend* b = Backend()) b->Unregister(*this);
}

void Rigidbody2D::VisitFields(FieldVisitor& v) {
    v.Field("bodyType", bodyType);
    v.Field("mass", mass);
    v.Field("gravityScale", gravityScale);
    v.Field("freezeRotation", freezeRotation);
    v.Field("linearDrag", linearDrag);
    v.Field("angularDrag", angularDrag);
}

}  // namespace engine
