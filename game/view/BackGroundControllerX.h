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
/// Following the camera, a layer's offset is the camera's move × the layer's speed, wrapped into
/// (−1, 1) by a remainder that keeps the sign of the move (so a camera left of its start gives
/// offsets in (−1, 0]). Scrolling by time, each layer's offset advances by the step × its speed and
/// is wrapped at once, so it stays within one tile and keeps its precision over hours of play. The
/// offset's y is left alone.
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

  private:
    void Step(float dt);
    static void Place(engine::SpriteRenderer* layer, float offset);

    engine::Ref<engine::Camera> target;
    float startPosX = 0;
    /// The three layers' offsets, each within one tile.
    float shift[3] = {0, 0, 0};
};

}  // namespace game
