#pragma once
#include <box2d/b2_world.h>

#include <cstdint>
#include <vector>

#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/box2d/BindingShelf.h"
#include "engine/physics/box2d/BodyBinding.h"
#include "engine/physics/box2d/Box2dQueries.h"
#include "engine/physics/box2d/ColliderBinding.h"
#include "engine/physics/box2d/LayerContactFilter.h"
#include "engine/physics/box2d/LayerTrees.h"
#include "engine/physics/box2d/ObjectBinding.h"
#include "engine/physics/box2d/TriggerTracker.h"

namespace engine {

class Collider2D;
class ObjectBinding;
class Rigidbody2D;
class SceneObject;
class Transform;

/// The Box2D world behind `PhysicsWorld`: keeps a binding for every registered collider and body,
/// builds fixtures lazily (a component enabled now is built at the next step or query, when its
/// object is in place and its siblings are enabled too), follows moved transforms through the
/// engine's list of changed transforms (never by walking every body), writes moving bodies back
/// after each step and feeds the trigger tracker.
///
/// Nothing here runs game code except the trigger callbacks, which come after the Box2D step, when
/// the world is unlocked, so callbacks may create, move, disable and destroy freely.
class Box2dBackend {
  public:
    Box2dBackend();
    ~Box2dBackend();
    Box2dBackend(const Box2dBackend&) = delete;
    Box2dBackend& operator=(const Box2dBackend&) = delete;

    // Called by the components.
    void Register(Collider2D& collider);
    /// With `notify`, the collider's trigger contacts end now and both sides hear of it.
    void Unregister(Collider2D& collider, bool notify);
    void ShapeChanged(Collider2D& collider);
    void Register(Rigidbody2D& body);
    void Unregister(Rigidbody2D& body);
    /// Body type, mass or rotation freeze changed.
    void BodySettingsChanged(Rigidbody2D& body);

    /// Builds what is pending and follows moved transforms, when there is anything to do.
    void SyncIfNeeded();
    void Sync();
    void Step(float dt);

    PhysicsSettings& Settings() { return settings; }
    void CollisionMatrixChanged() { refilter = true; }
    Box2dQueries& Queries() { return queries; }
    const LayerTrees& Trees() const { return trees; }
    b2World& World() { return world; }
    int TriggerContactCount() const { return triggers.Count(); }

  private:
    void BuildBody(BodyBinding& body);
    b2Body* CreateTwin(const b2BodyDef& def);
    void Build(ColliderBinding& collider);
    void MarkPending(ColliderBinding& collider);
    void ClearParts(ColliderBinding& collider, bool destroyFixtures);
    void Detach(ColliderBinding& collider);
    void CreateProxies(ColliderBinding& collider);
    void UpdateProxies(ColliderBinding& collider);
    void ApplyMass(BodyBinding& body);
    void UpdateMoving(BodyBinding& body);
    void ApplyPendingKicks();
    ObjectBinding& Bind(SceneObject& object);
    /// Forgets the object's record once it holds nothing (or in any case, with `always`).
    void Unbind(SceneObject& object, bool always);
    BodyBinding* NearestBody(SceneObject& object) const;
    void Follow(SceneObject& object);
    void FollowBody(BodyBinding& body);
    void FollowCollider(ColliderBinding& collider);
    /// The collider's object has the world rotation and scale its shape was last checked against.
    static bool Unturned(const ColliderBinding& collider, const Transform& transform);
    static void Checked(ColliderBinding& collider, const Transform& transform);
    bool SolidDynamicBodies() const;
    void CatchUpStaticHosts();
    void WriteBack(BodyBinding& body);
    void SetTrigger(ColliderBinding& collider, bool trigger);
    static void ReportNotFinite(const SceneObject& object);

    // Declared first, so that they outlive everything that hands bindings back to them.
    BindingShelf<ColliderBinding> colliderShelf;
    BindingShelf<BodyBinding> bodyShelf;
    BindingShelf<ObjectBinding> objectShelf;
    PhysicsSettings settings;
    b2World world;
    LayerContactFilter filter;
    LayerTrees trees;
    Box2dQueries queries;
    TriggerTracker triggers;

    std::vector<ColliderBinding*> colliders;  // every registered collider (owned)
    std::vector<BodyBinding*> bodies;         // every registered rigid body (owned)
    std::vector<ColliderBinding*> triggerList;
    std::vector<BodyBinding*> moving;  // built bodies that are not static
    std::vector<ColliderBinding*> pendingColliders;
    std::vector<BodyBinding*> pendingBodies;
    std::vector<Collider2D*> below;  // scratch of BuildBody, kept between builds
    std::vector<BodyBinding*> staleHosts;  // static hosts moved since their Box2D body last followed
    std::vector<BodyBinding*> kicks;                   // new bodies with forces that waited for them
    const std::vector<SceneObject*>& movedTransforms;  // the engine's list, looked at before every query
    uint32_t nextId = 1;
    bool refilter = false;
    bool syncing = false;
};

}  // namespace engine
