#pragma once
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/archers/UpgradedCharacterParameter.h"

namespace game {

/// A read-only card of an archer type: its experience cost in a level, its damage range with the
/// bought bonus, and which special abilities it has (lit icons; the others dark). Filled once,
/// before its first frame.
class ArcherInformation : public engine::Component {
    FORTRESS_COMPONENT(ArcherInformation)
  public:
    engine::Ref<UpgradedCharacterParameter> upgradedCharacterID;
    engine::Ref<engine::Text> priceTxt, damageTxt;
    engine::Ref<engine::Image> doubleIco, iceIco, poisonIco;

    static constexpr engine::Rgba kHas{1, 1, 1, 1};
    static constexpr engine::Rgba kLacks{0, 0, 0, 0.25f};

    void VisitFields(engine::FieldVisitor& v) override;
    void Start() override;
};

}  // namespace game
