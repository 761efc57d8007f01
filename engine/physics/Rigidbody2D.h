#pragma once
#include "engine/core/Vec.h"
#include "engine/scene/Component.h"

namespace engine {

class BodyBinding;

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
/// `Force` acts over one physics step (scaled by the step length and the mass); `Impulse` changes
/// the velocity at once by impulse / mass.
enum class ForceMode2D { Force = 0, Impulse = 1 };

/// Makes its object a physics body. Dynamic bodies fall under gravity, take forces and are moved by
/// the physics step, which writes their pose back to the transform after every step; kinematic
/// bodies move only by their velocity; static ones not at all. Colliders on the object and on its
/// children (down to the next body) belong to it.
///
/// Every operation works before the body first takes part (right after Instantiate, while the
/// physics world has not built it yet): values are kept and forces wait for the next step.
class Rigidbody2D : public Component {
    FORTRESS_COMPONENT(Rigidbody2D)
  public:
    ~Rigidbody2D() override;

    RigidbodyType2D BodyType() const { return bodyType; }
    void SetBodyType(RigidbodyType2D type);
    bool IsKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
    /// true: kinematic; false: dynamic.
    void SetKinematic(bool kinematic);

    /// Units per second.
    Vec2 Velocity() const;
    void SetVelocity(Vec2 v);
    /// Degrees per second, counter-clockwise positive.
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    float GravityScale() const { return gravityScale; }
    void SetGravityScale(float scale);
    /// 1 unless the template sets another; values of zero or less count as a tiny mass.
    float Mass() const { return mass; }
    void SetMass(float m);
    bool FreezeRotation() const { return freezeRotation; }
    void SetFreezeRotation(bool freeze);
    float LinearDrag() const { return linearDrag; }
    void SetLinearDrag(float drag);
    float AngularDrag() const { return angularDrag; }
    void SetAngularDrag(float drag);

    /// A force lasts for the next physics step only; forces of one step add up.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    /// Counter-clockwise positive; like forces, for one step.
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    /// World position and rotation (degrees) of the body as physics sees it.
    Vec2 Position() const;
    float Rotation() const;
    bool IsAwake() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(FieldVisitor& v) override;

  private:
    friend class Box2dBackend;
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float mass = 1;
    float gravityScale = 1;
    bool freezeRotation = false;
    float linearDrag = 0;
    float angularDrag = 0.05f;

    // Run-time state kept while no body exists.
    Vec2 velocity{};
    float angularVelocity = 0;  // degrees per second
    Vec2 pendingForce{};
    Vec2 pendingImpulse{};
    float pendingTorque = 0;
    float pendingAngularImpulse = 0;
    BodyBinding* binding = nullptr;  // owned by the physics world while registered
};

}  // namespace engine
