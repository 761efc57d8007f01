#pragma once
#include "engine/Engine.h"

namespace game {

/// Removes its object a set time after each enabling: one frame, then `destroyAfterTime` scaled
/// seconds. It only deactivates when `onlyDisactive` is set or when the object is a pooled copy,
/// because the pool hands its copies out again and a destroyed copy would leave a hole in it.
class AutoDestroy : public engine::Component {
    FORTRESS_COMPONENT(AutoDestroy)
  public:
    bool onlyDisactive = false;
    float destroyAfterTime = 3;

    /// Sets the lifetime; call it before the object is enabled.
    void Init(float delay) { destroyAfterTime = delay; }

    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("onlyDisactive", onlyDisactive);
        v.Field("destroyAfterTime", destroyAfterTime);
    }
    void OnEnable() override;

  private:
    engine::TimedTask RemoveLater();
};

}  // namespace game
