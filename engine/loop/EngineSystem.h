#pragma once

namespace engine {

/// A service plugged into the frame loop (physics, rendering, audio). Each hook runs at its place in
/// the frame; see docs/architecture.md for the order.
class EngineSystem {
public:
    virtual ~EngineSystem() = default;
    /// After Start and before the fixed steps: input dispatch (the UI event system), so that a click
    /// is handled before any component's FixedUpdate or Update reads the same frame's pointer.
    virtual void EarlyUpdate() {}
    /// After the fixed-update hooks of one fixed step (physics steps the world and reports contacts).
    virtual void FixedStep(float /*dt*/) {}
    /// After LateUpdate: draw the frame.
    virtual void Render() {}
    /// Once the old scene's objects are gone and before the new scene wakes up.
    virtual void OnSceneSwitch() {}
};

}  // namespace engine
