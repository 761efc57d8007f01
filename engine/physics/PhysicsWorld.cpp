/*
 * Owns the Box2D backend, publishes itself as the current world, and steps the backend on each
 * fixed step.
 */
#include "engine/physics/PhysicsWorld.h"

#include "engine/loop/Engine.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/box2d/Box2dBackend.h"

namespace engine {
PhysicsWorld::PhysicsWorld() : backend(std::make_unique<Box2dBackend>()) {
    current = this;
}

PhysicsWorld::~PhysicsWorld() {
    // A world constructed later may have taken over the pointer, and destroying this one must not
    // clear it.
    if (current == this) current = nullptr;
}

PhysicsWorld& PhysicsWorld::Install(Engine& engine) {
    // Returning early also keeps a second Install from registering the live components again.
    if (auto* existing = engine.GetSystem<PhysicsWorld>()) return *existing;
    PhysicsWorld& world = engine.AddSystem<PhysicsWorld>();
    // Objects made before the world existed join now, as if they had just been enabled.
    for (Component* c : engine.LiveComponents()) {
        // Disabled components are skipped, since they register themselves once they are enabled.
        if (!c || !c->IsActiveAndEnabled()) continue;
        if (auto* rb = dynamic_cast<Rigidbody2D*>(c))
            world.Backend().Register(*rb);
        else if (auto* col = dynamic_cast<Collider2D*>(c))
            world.Backend().Register(*col);
    }
    return world;
}

void PhysicsWorld::FixedStep(float dt) {
    backend->Step(dt);
}

}  // namespace engine
