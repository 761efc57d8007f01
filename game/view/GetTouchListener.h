#pragma once
#include <array>
#include <vector>

#include "engine/Engine.h"
#include "game/core/ICanTakeDamage.h"

namespace game {

/// Turns a tap on the battlefield into `TouchEvent()` on every tapped object that implements
/// `IGetTouchEvent`: the archer spawn points and the wall's slots. A tap is the press itself.
///
/// Every receiver under the pointer hears it, not only the top one, and each receiver once per tap
/// even when its object has several colliders there. Only a receiver on the collider's own object
/// counts, not one on a parent or child, and only while it is still active when its turn comes: one
/// that an earlier receiver of the same tap deactivated, disabled or destroyed is skipped, so one
/// tap never places two archers. A press on a UI widget that catches the pointer (a HUD
/// button) stays with the UI. Beyond that the listener applies no condition: the game state, and
/// whether the press goes on into a camera drag, are for each receiver to judge.
class GetTouchListener : public engine::Component {
    FORTRESS_COMPONENT(GetTouchListener)
  public:
    /// World radius of the tap probe.
    static constexpr float kTapRadius = 0.01f;

    void Awake() override { receivers.reserve(hits.size()); }
    void Update() override;
    /// Calls every receiver under a world point; returns how many heard it.
    int Dispatch(engine::Vec2 worldPoint);

  private:
    // Filled before any receiver runs: a receiver may query physics (reusing the engine's result
    // buffer) or destroy what was tapped.
    std::array<engine::RaycastHit2D, 64> hits;
    std::vector<engine::Ref<engine::Component>> receivers;
};

}  // namespace game
