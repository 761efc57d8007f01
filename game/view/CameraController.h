#pragma once
#include "engine/Engine.h"

namespace engine {
class Camera;
}

namespace game {

/// Lets the player drag the battlefield view sideways between two world-space limits. It sits on the
/// main camera of a level scene and eases the camera towards a target that the drag sets.
///
/// The drag is absolute from where it began: moving the pointer right by p pixels puts the target
/// p × `UnitsPerPixel()` × `distanceScale` world units left of where the camera stood when the drag
/// began. The pixels are converted through the camera, so at gain 1 the world point under the finger
/// stays under it on every screen size and shape. The limits are the edges of the visible area: the
/// camera centre stays within [`limitLeft` + half width, `limitRight` − half width], and on a strip
/// narrower than the view it rests at the left one.
///
/// Drags start and follow only while the level is being played (a level controller in `Playing`, or
/// no level controller at all) and the clock runs (not behind the pause panel); a press on a button
/// or a panel starts none. The easing runs in every state, pause included. A drag ends as soon as the
/// pointer is no longer held, so a press and release in one frame is a tap and a release during a
/// pause does not leave the camera following a pointer nobody holds.
class CameraController : public engine::Component {
    FORTRESS_COMPONENT(CameraController)
  public:
    float limitLeft = -6;
    float limitRight = 1000;
    float moveSpeed = 2;
    /// Drag gain: at 1 the battlefield moves exactly with the pointer.
    float distanceScale = 1;

    /// Half the visible world width: the main camera's orthographic size × the screen's aspect. A
    /// screen without area (a minimised window) gives the last sound value instead of infinity.
    float CameraHalfWidth() const;
    /// The camera centre's lowest and highest x for the current view.
    float MinCameraX() const { return limitLeft + CameraHalfWidth(); }
    float MaxCameraX() const { return limitRight - CameraHalfWidth(); }
    /// World units one screen pixel spans: 2 × the orthographic size ÷ the screen height. A screen
    /// without height gives the last sound value.
    float UnitsPerPixel() const;
    /// `x` kept inside the limits; the left bound wins when they cross.
    float ClampX(float x) const;

    bool IsDragging() const { return isDragging; }
    bool IsWorking() const { return allowWorking; }
    engine::Vec3 Target() const { return target; }

    void VisitFields(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

  private:
    engine::TimedTask BeginWorking();
    engine::Camera* ViewCamera() const;
    static bool DragAllowed();

    float beginX = 0;
    float beginCamreaPosX = 0;
    bool isDragging = false;
    engine::Vec3 target{-1, 0, 0};
    bool allowWorking = false;
    mutable float lastHalfWidth = 0;
    mutable float lastUnitsPerPixel = 0.01f;
};

}  // namespace game
