#pragma once
#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/archers/UpgradedCharacterParameter.h"
#include "game/menus/ShopRow.h"

namespace game {

/// The shop's row for one archer type: its damage range and critical chance, what the next step
/// adds and costs, one dot per step, and badges for the type's special abilities. Buying goes
/// through the type's upgrade record. A purchase the coins do not cover is ignored without a sound.
class ShopCharacterUpgrade : public ShopRow {
    FORTRESS_COMPONENT(ShopCharacterUpgrade)
  public:
    engine::Ref<UpgradedCharacterParameter> characterID;
    engine::Ref<engine::Text> currentRangeDamage;
    engine::Ref<engine::Text> upgradeRangeDamageStep;
    engine::Ref<engine::Text> currentCritical;
    engine::Ref<engine::Text> upgradeCriticleStep;
    engine::Ref<engine::Text> price;
    /// The first step dot, also the template of the others, which are made under `dotHoder`.
    engine::Ref<engine::SceneObject> dot;
    engine::Ref<engine::SceneObject> dotHoder;
    /// Distance between neighbouring dots along x, in canvas units; each copy sits that much
    /// further right than the one before.
    float dotSpacing = 30;
    engine::SpriteRef dotImageOn, dotImageOff;
    engine::Ref<engine::SceneObject> doubleArrow, poisonFX, freezeFX;

    void VisitFields(engine::FieldVisitor& v) override;
    void DeclareOperations(engine::Operations& ops) override;
    void Start() override;

    /// Buys the type's next step when the coins cover it; nothing otherwise.
    void Upgrade() { Buy(); }
    bool Buy() override;
    /// Every label and dot from the record.
    void UpdateParameter();

    int NextPrice() const override;
    /// The step dots, one per step (the template dot alone for a type without steps).
    const std::vector<engine::Ref<engine::Image>>& Dots() const { return upgradeDots; }

    /// A float in its shortest decimal form ("10", "12.5").
    static std::string ShortDecimal(float value);

  private:
    void BuildDots();

    std::vector<engine::Ref<engine::Image>> upgradeDots;
};

}  // namespace game
