#pragma once
#include "engine/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace content {

/// Brings the UI demo scene to life: the fade-in from black, a cooling-down power button, the
/// scrolling hills, a pulsing coin, the frame-time overlay, and the handlers its buttons call by name.
class UiDemoController : public engine::Component {
    FORTRESS_COMPONENT(UiDemoController)
  public:
    engine::Ref<engine::CanvasGroup> blackScreen;
    engine::Ref<engine::Image> cooldownFill;
    engine::Ref<engine::Text> cooldownText;
    engine::Ref<engine::SpriteRenderer> hillsFar, hills, hillsNear;
    engine::Ref<engine::SpriteRenderer> pulsingCoin;
    engine::Ref<engine::ParticleSystem> fountain;
    engine::Ref<engine::Text> speedLabel;
    engine::Ref<engine::Slider> volume;
    engine::Ref<engine::Text> volumeLabel;
    engine::Ref<engine::SceneObject> boostPanel;
    float cooldown = 4;
    float scrollSpeed = 0.02f;

    void VisitFields(engine::FieldVisitor& v) override;
    void DeclareOperations(engine::Operations& ops) override;
    void Start() override;
    void Update() override;

    void Quit();
    void Burst();
    void ToggleSpeed();
    void TogglePause();
    void ToggleBoost();
    void ShowVolume();

  private:
    engine::TimedTask Pulse();
    float scroll = 0;
    float speed = 1;
    float pausedScale = 1;
    float smoothedFrame = 1.0f / 60.0f;
};

}  // namespace content
