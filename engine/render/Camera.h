#pragma once
#include "engine/core/Vec.h"
#include "engine/render/Rect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace engine {

/// An orthographic camera looking down the z axis at its object's x and y. It fills the whole
/// screen: the view is 2 × `orthographicSize` world units high and as wide as the screen's aspect
/// makes it. Screen points are pixels with the origin at the bottom left, like the pointer's.
///
/// `Camera::main` is the enabled camera tagged "MainCamera" (or, when none is tagged, the first
/// one enabled); it reads as empty when there is no camera.
class Camera : public Component {
    FORTRESS_COMPONENT(Camera)
  public:
    static inline Ref<Camera> main;

    /// Half the view height in world units.
    float orthographicSize = 5;
    Rgba backgroundColor = Rgba::Hex(0x1D3557);

    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(FieldVisitor& v) override;

    int PixelWidth() const;
    int PixelHeight() const;
    /// Width ÷ height of the screen.
    float Aspect() const;
    /// Screen pixels per world unit.
    float PixelsPerUnit() const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    /// The visible world rectangle.
    Rect ViewRect() const;

  private:
    static void ChooseMain();
};

}  // namespace engine
