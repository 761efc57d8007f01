#pragma once
#include "engine/scene/Handle.h"
#include "engine/ui/Text.h"
#include "game/ads/RewardedVideoButton.h"

namespace game {

/// A shop or popup row that offers a rewarded video for coins: its watch button shows whenever a
/// video is ready, and its label says what the video pays, or that there is none now.
class WatchVideoItem : public RewardedVideoButton {
    FORTRESS_COMPONENT(WatchVideoItem)
  public:
    engine::Ref<engine::SceneObject> but;
    engine::Ref<engine::Text> rewardedTxt;

    void VisitFields(engine::FieldVisitor& v) override;
    void DeclareOperations(engine::Operations& ops) override;
    void Update() override;

    void WatchVideoAd();
};

}  // namespace game
