#pragma once

namespace game {

/// Receiver of the level controller's game events, in this order of declaration.
class IListener {
  public:
    virtual ~IListener() = default;
    virtual void IPlay() = 0;
    virtual void ISuccess() = 0;
    virtual void IPause() = 0;
    virtual void IUnPause() = 0;
    virtual void IGameOver() = 0;
    virtual void IOnRespawn() = 0;
    virtual void IOnStopMovingOn() = 0;
    virtual void IOnStopMovingOff() = 0;
};

}  // namespace game
