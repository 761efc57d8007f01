#pragma once
#include "engine/Engine.h"
#include "engine/ui/CanvasGroup.h"

namespace game {

/// The first-shot hint: `canvasG` fades in `delayShow` scaled seconds into the level and the hint's
/// object goes away for the rest of the level as soon as an arrow is in flight (an active
/// ArrowProjectile; the pool's idle copies do not count). A level whose first arrow flies before
/// `delayShow` never shows it.
class Tutorial : public engine::Component {
    FORTRESS_COMPONENT(Tutorial)
  public:
    float delayShow = 3;
    engine::Ref<engine::CanvasGroup> canvasG;

    void VisitFields(engine::FieldVisitor& v) override;
    void DeclareOperations(engine::Operations& ops) override;
    void Start() override;

    /// Ends the hint for good when an arrow is in flight.
    void CheckFireOrNot();
    void ShowTutorial();
};

}  // namespace game
