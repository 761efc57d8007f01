#pragma once
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "game/archers/UpgradeStep.h"
#include "game/archers/WeaponEffect.h"
#include "game/core/GameEnums.h"

namespace game {

/// The tuning of one archer type, as the data files give it.
struct UpgradedCharacterData {
    /// Prefix of the type's stored keys; every type needs its own.
    std::string ID = "unique ID";
    /// Experience points that one archer of this type costs during a level.
    int price = 50;
    /// Critical chance in percent before any upgrade.
    float criticalDamagePercent = 10;
    NumberArrow numberOfArrow = NumberArrow::Single;
    WeaponEffect weaponEffect;
    /// In the order they are bought.
    std::vector<UpgradeStep> UpgradeSteps;

    void VisitFields(engine::FieldVisitor& v) {
        v.Field("ID", ID);
        v.Field("price", price);
        v.Field("criticalDamagePercent", criticalDamagePercent);
        v.Field("numberOfArrow", numberOfArrow);
        v.Field("weaponEffect", weaponEffect);
        v.Field("UpgradeSteps", UpgradeSteps);
    }
};

/// An archer type's upgrade record: its weapon, its purchasable steps and what has been bought of
/// them, which lives in the progress store under the type's `ID` followed directly by a suffix
/// ("upgradeHealthCurrent", "UpgradeRangeDamage", "UpgradeCriticalDamage"). Every read and write goes
/// to the store at once, so two records of one ID always agree. The shop buys steps through it; the
/// archer reads it when it starts.
class UpgradedCharacterParameter : public engine::Component, public UpgradedCharacterData {
    FORTRESS_COMPONENT(UpgradedCharacterParameter)
  public:
    /// Index of the next step to buy, or -1 when every step is bought (or the stored index lies
    /// past the list). Never an index outside `UpgradeSteps`.
    int CurrentUpgrade() const;
    /// Stores the index as given.
    void SetCurrentUpgrade(int nextStep);
    /// The step that `CurrentUpgrade` names, or null when there is none left to buy.
    const UpgradeStep* NextStep() const;

    /// Total bought damage bonus, added to both ends of the weapon's damage range.
    int UpgradeRangeDamage() const;
    void SetUpgradeRangeDamage(int damage);
    /// Critical chance in percent including bought steps; `criticalDamagePercent` until a step is bought.
    float UpgradeCriticalDamage() const;
    void SetUpgradeCriticalDamage(float percent);

    /// The weapon's damage range with the bought bonus, as "35~55".
    std::string DamageRange() const;

    /// Applies the next step (damage, critical chance, index) without touching coins; nothing
    /// when every step is bought.
    void UpgradeCharacter();

    void VisitFields(engine::FieldVisitor& v) override { UpgradedCharacterData::VisitFields(v); }
};

}  // namespace game
