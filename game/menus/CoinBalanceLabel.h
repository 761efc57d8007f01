#pragma once
#include "engine/ui/Text.h"

namespace game {

/// Keeps a text label at the stored coin balance: the label changes on the frame the balance does,
/// whatever changed it (a purchase, a reward, a reset).
class CoinBalanceLabel : public engine::Component {
    FORTRESS_COMPONENT(CoinBalanceLabel)
  public:
    /// The label; the Text on the same object when not set.
    engine::Ref<engine::Text> label;

    void VisitFields(engine::FieldVisitor& v) override { v.Field("label", label); }
    void Start() override;
    void Update() override;

  private:
    bool shown = false;
    int shownCoins = 0;
};

}  // namespace game
