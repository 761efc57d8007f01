#pragma once
#include "engine/Engine.h"

namespace game {

/// Sizes the main camera before its first frame, and again whenever the screen changes size or
/// shape (a resized window, a phone turned), so that every screen shape sees the same world width:
/// the width the run settings' reference resolution gives at `orthographicSize` (3.8 at
/// 1280 × 720 shows 6.756 units either side). Taller screens see more sky and ground, wider ones
/// less height.
///
/// Without run settings (`GameMode`), a level scene started directly, the camera keeps the size it
/// was built with; a reference resolution or a screen without area leaves it alone too.
class FixedCamera : public engine::Component {
    FORTRESS_COMPONENT(FixedCamera)
  public:
    /// The visible half-width that is enforced; written before the first frame.
    float fixedWidth = 0;
    /// Orthographic size wanted at the reference resolution.
    float orthographicSize = 3.8f;

    void VisitFields(engine::FieldVisitor& v) override;
    void Start() override;
    /// Refits when the screen's size differs from the one last fitted to.
    void Update() override;
    /// Fits the main camera now; false when it was left as it was.
    bool Fit();

  private:
    int fittedWidth = 0;
    int fittedHeight = 0;
};

}  // namespace game
