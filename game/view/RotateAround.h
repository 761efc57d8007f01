#pragma once
#include "engine/Engine.h"
#include "game/core/IListener.h"

namespace game {

/// A spinning decoration (a windmill's sails, a sun's rays): turns about its own z axis by `speed`
/// degrees every frame, clockwise or counter-clockwise. It stands still while the level is paused and
/// once the level has ended (the turn is per frame, not per scaled second, so a pause alone would not
/// hold it), and between the stop-moving events of the level's broadcast. The turn is per frame, so
/// it spins faster at higher frame rates.
class RotateAround : public engine::Component, public IListener {
    FORTRESS_COMPONENT(RotateAround)
  public:
    enum class Type { Clk = 0, CClk = 1 };

    Type rotateType = Type::Clk;
    /// Degrees per frame; the sign is ignored, `rotateType` gives the direction.
    float speed = 0.5f;

    void VisitFields(engine::FieldVisitor& v) override;
    void Update() override;

    bool IsStopped() const { return isStop; }

    void IPlay() override {}
    void ISuccess() override { isStop = true; }
    void IPause() override { isStop = true; }
    void IUnPause() override { isStop = false; }
    void IGameOver() override { isStop = true; }
    void IOnRespawn() override {}
    void IOnStopMovingOn() override;
    void IOnStopMovingOff() override;

  private:
    bool isStop = false;
};

}  // namespace game
