#pragma once
#include "engine/Engine.h"
#include "engine/ui/Text.h"

namespace content {

/// The ads demo scene's handlers: end a level (for the interstitial cadence), toggle the banner,
/// and the coin balance the rewarded videos pay into.
class AdsDemoController : public engine::Component {
    FORTRESS_COMPONENT(AdsDemoController)
  public:
    engine::Ref<engine::Text> coins;
    engine::Ref<engine::Text> counter;

    void VisitFields(engine::FieldVisitor& v) override;
    void DeclareOperations(engine::Operations& ops) override;
    void Update() override;

    void EndLevel();
    void ToggleBanner();

  private:
    bool bannerShown = true;
};

}  // namespace content
