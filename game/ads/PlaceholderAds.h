#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace game {

/// Stands for a second ad network that the game does not integrate: every show does nothing and
/// nothing is ever ready. It keeps one instance across scene loads.
class PlaceholderAds : public engine::Component {
    FORTRESS_COMPONENT(PlaceholderAds)
  public:
    static PlaceholderAds* Instance() { return instance.Get(); }

    std::string PLACEHOLDER_ANDROID_ID = "100000001";
    std::string PLACEHOLDER_IOS_ID = "100000002";
    bool isTestMode = true;

    void Awake() override;
    void VisitFields(engine::FieldVisitor& v) override;

    void ShowNormalAd() {}
    void ShowRewardVideo() {}
    void ShowRewardedAd() {}
    bool ForceShowNormalAd() { return false; }
    bool isRewardedAdReady() { return false; }

  private:
    bool allowWatch = true;
    static inline engine::Ref<PlaceholderAds> instance;
};

}  // namespace game
