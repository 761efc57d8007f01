#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

/// The splash: the title alone for `delay` scaled seconds, then the loading panel with its bar while
/// the game does its start-up work and loads `sceneLoad` (the main menu) asynchronously; the engine
/// switches to it by itself when it is ready.
///
/// The start-up work (`startupSteps`, set by the scene's builder) runs one step a frame behind the bar,
/// so the bar shows real progress and the menu that follows finds everything made. Each step counts
/// as much as the scene load; without steps the bar is the scene load's alone.
class FlashScene : public engine::Component {
    FORTRESS_COMPONENT(FlashScene)
  public:
    std::string sceneLoad = "scene name";
    float delay = 2;
    engine::Ref<engine::SceneObject> LoadingObj;
    engine::Ref<engine::Slider> slider;
    engine::Ref<engine::Text> progressText;
    /// Run-time only (not a field): filled by the builder.
    std::vector<std::function<void()>> startupSteps;

    void VisitFields(engine::FieldVisitor& v) override;
    void Start() override;

    /// The bar's fraction with `stepsDone` of `steps` start-up steps done and the scene load at
    /// `loadProgress` (0..0.9 while loading).
    static float Progress(int stepsDone, int steps, float loadProgress);
    /// What the bar shows now; 0 before the loading panel comes up.
    float Shown() const { return shown; }

  private:
    engine::TimedTask Loading();
    void ShowProgress(float fraction);

    float shown = 0;
};

}  // namespace game
