#pragma once
#include "engine/Engine.h"
#include "engine/render/Camera.h"

namespace game {

/// The drag hint: during play, once the main camera has stood still for more than
/// `showHelperIfCameraIdle` seconds, `helperObj` shows, once per level scene. A camera movement
/// or leaving play hides it, and it does not come back in that scene. `DontShowAgain()` (the
/// hint's dismiss button) stores "DontShowAgain" and it never shows again, in any level.
class Helper_Swipe : public engine::Component {
    FORTRESS_COMPONENT(Helper_Swipe)
  public:
    float showHelperIfCameraIdle = 5;
    engine::Ref<engine::SceneObject> helperObj;

    void VisitFields(engine::FieldVisitor& v) override;
    void DeclareOperations(engine::Operations& ops) override;
    void Awake() override;
    void Start() override;

    void CheckingIdle();
    /// Bound to the hint's dismiss button.
    void DontShowAgain();

    bool IsShown() const { return isShown; }

  private:
    void Hide();

    engine::Ref<engine::Camera> cameraMain;  // the main camera, whose x is watched
    float cameraLastPos = 0;
    float lastMoveTime = 0;
    bool isShown = false;
    bool removed = false;  // dismissed for good; its removal is under way
};

}  // namespace game
