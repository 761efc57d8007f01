#pragma once
#include "engine/Engine.h"

namespace engine {
class Camera;
class SpriteRenderer;
}  // namespace engine

namespace game {

/// Scrolls up to three background layers by their texture offsets: by time (`autoScrolling`), or
/// following how far the main camera has moved since the start, each layer at its own rate, so
/// layers that hang still in front of the camera seem to drift by at different depths.
///
/// A layer's offset is x × its speed, wrapped into (−1, 1) by a remainder that keeps the sign of
/// x (so a camera left of its start gives offsets in (−1, 0]); the offset's y is left alone.
class BackGroundControllerX : public engine::Component {
    FORTRESS_COMPONENT(BackGroundControllerX)
  public:
    enum class Follow { FixedStep = 0, FrameStep = 1 };

    bool autoScrolling = true;
    float autoScrollingSpeed = 1;
    Follow timeBase = Follow::FixedStep;
    engine::Ref<engine::SpriteRenderer> Background;
    engine::Ref<engine::SpriteRenderer> Midground;
    engine::Ref<engine::SpriteRenderer> Forceground;
    float speedBG = 0.1f;
    float speedMG = 0.2f;
    float speedFG = 0.3f;

    void VisitFields(engine::FieldVisitor& v) override;
    void Start() override;
    void FixedUpdate() override;
    void Update() override;

    /// The scroll position the layers were last set from.
    float ScrollPosition() const { return x; }

  private:
    void Step(float dt);
    void Place(engine::SpriteRenderer* layer, float speed) const;

    engine::Ref<engine::Camera> target;
    float startPosX = 0;
    float x = 0;
};

}  // namespace game
