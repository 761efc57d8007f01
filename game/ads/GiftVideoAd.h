#pragma once
#include "engine/scene/Handle.h"
#include "engine/ui/Text.h"
#include "game/ads/RewardedVideoButton.h"

namespace game {

/// A gift button that pays coins for a rewarded video. After a press it stays hidden for two scaled
/// seconds, and shows again only while a video is ready.
class GiftVideoAd : public RewardedVideoButton {
    FORTRESS_COMPONENT(GiftVideoAd)
  public:
    engine::Ref<engine::Text> rewardedTxt;
    engine::Ref<engine::SceneObject> button;

    void VisitFields(engine::FieldVisitor& v) override;
    void DeclareOperations(engine::Operations& ops) override;
    void Start() override;
    void Update() override;

    void WatchVideoAd();
    void AllowShow() { allowShow = true; }

  private:
    bool allowShow = true;
};

}  // namespace game
