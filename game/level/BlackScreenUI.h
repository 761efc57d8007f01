#pragma once
#include "engine/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace game {

/// A full-screen picture over everything, faded in and out to hide panel switches. It sits on an
/// image inside a canvas group; fades run on scaled time (MMFade), so a paused game holds them.
/// Reached through `BlackScreenUI::Instance()`, which is set before its first frame.
class BlackScreenUI : public engine::Component {
    FORTRESS_COMPONENT(BlackScreenUI)
  public:
    static BlackScreenUI* Instance() { return instance.Get(); }

    engine::Ref<engine::CanvasGroup> canvas;
    engine::Ref<engine::Image> image;

    void Start() override;
    void OnDestroy() override;

    /// Colours the picture, then fades it in from clear over `timer` seconds.
    void Show(float timer, engine::Rgba color);
    /// Show in opaque black.
    void Show(float timer);
    /// Fades it out from opaque over `timer` seconds.
    void Hide(float timer);

  private:
    void Find();
    static inline engine::Ref<BlackScreenUI> instance;
};

}  // namespace game
