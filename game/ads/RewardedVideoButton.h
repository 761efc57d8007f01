#pragma once
#include "engine/scene/Component.h"

namespace game {

/// What the watch buttons share: asking the ad front for a rewarded video, and being paid once
/// when it has been watched. A button subscribes just before it asks and unsubscribes when told,
/// or when it is destroyed first (a scene change), so a gone button is never called back.
class RewardedVideoButton : public engine::Component {
  public:
    void OnDestroy() override;
    void AdsManager_AdResult(bool isSuccess, int rewarded);

  protected:
    /// Click sound, subscription and the front's show; false when there is no ad front.
    bool RequestVideo();
};

}  // namespace game
