#pragma once
#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

/// The stand-in network's interstitial or rewarded video on screen: its countdown runs on the
/// unscaled clock (a paused game does not stop an ad); a rewarded video earns its reward when the
/// countdown ends, and either kind shows its close button then.
class FullScreenAdOverlay : public Component {
    FORTRESS_COMPONENT(FullScreenAdOverlay)
  public:
    float closeAfter = 3;
    bool rewarded = false;

    Ref<Text> countdown;
    Ref<SceneObject> closeButton;
    Ref<RectTransform> progressFill;

    std::function<void()> onReward;
    std::function<void()> onClose;
    std::function<void()> onClick;

    void Update() override;
    /// Bound to the close button.
    void Close();
    void Click();
    float Elapsed() const { return elapsed; }
    bool CanClose() const { return elapsed >= closeAfter; }

  private:
    void Refresh();
    float elapsed = 0;
    bool rewardGiven = false;
    bool closed = false;
};

}  // namespace engine
