#pragma once
#include <memory>

#include "engine/loop/EngineSystem.h"

namespace engine {

class Engine;
class Box2dBackend;

/// The 2D physics world as a system of the frame loop: after the FixedUpdate hooks of each fixed
/// step it brings bodies up to date with moved transforms, steps the simulation, writes dynamic and
/// kinematic bodies back to their transforms and reports trigger contacts (enter, stay, exit).
///
/// Install it once per engine (the app and the tests do); colliders and bodies register themselves
/// when enabled, and those already live at installation are picked up. Game code uses `Physics2D`.
class PhysicsWorld : public EngineSystem {
  public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    /// Adds the world to `engine` (or returns the one it has).
    static PhysicsWorld& Install(Engine& engine);
    /// The installed world, or nullptr.
    static PhysicsWorld* Current() { return current; }

    void FixedStep(float dt) override;

    /// The Box2D side, for the physics classes (and benchmarks that compare against raw Box2D).
    Box2dBackend& Backend() { return *backend; }

  private:
    static inline PhysicsWorld* current = nullptr;  // read by every query: kept inline
    std::unique_ptr<Box2dBackend> backend;
};

}  // namespace engine
