/*
 * Keeps nothing of the bought progress in memory: the getters and setters pass through to
 * `GlobalValue` under the type's `ID`, and the remaining methods build on them. A purchase reads
 * the current step, adds its gains to the stored totals and moves the index on.
 */
#include "game/archers/UpgradedCharacterParameter.h"

#include "game/level/GlobalValue.h"

namespace game {

int UpgradedCharacterParameter::CurrentUpgrade() const {
    int stored = GlobalValue::UpgradeHealthCurrent(ID);  // never below 0
    // With three steps, stored values 0 to 2 are returned as they are, and 3 or more gives -1.
    return stored < static_cast<int>(UpgradeSteps.size()) ? stored : -1;
}

void UpgradedCharacterParameter::SetCurrentUpgrade(int nextStep) {
    GlobalValue::SetUpgradeHealthCurrent(ID, nextStep);
}

const UpgradeStep* UpgradedCharacterParameter::NextStep() const {
    int current = CurrentUpgrade();
    return current < 0 ? nullptr : &UpgradeSteps[static_cast<size_t>(current)];
}

int UpgradedCharacterParameter::UpgradeRangeDamage() const {
    return GlobalValue::UpgradeRangeDamage(ID);
}

void UpgradedCharacterParameter::SetUpgradeRangeDamage(int damage) {
    GlobalValue::SetUpgradeRangeDamage(ID, damage);
}

float UpgradedCharacterParameter::UpgradeCriticalDamage() const {
    return GlobalValue::UpgradeCriticalDamage(ID, criticalDamagePercent);
}

void UpgradedCharacterParameter::SetUpgradeCriticalDamage(float percent) {
    GlobalValue::SetUpgradeCriticalDamage(ID, percent);
}

std::string UpgradedCharacterParameter::DamageRange() const {
    const int bonus = UpgradeRangeDamage();
    return std::to_string(GlobalValue::SaturatingAdd(weaponEffect.normalDamageMin, bonus)) + "~" +
           std::to_string(GlobalValue::SaturatingAdd(weaponEffect.normalDamageMax, bonus));
}

// The index moves last, after `step` has been applied. A chance still at the default 10 with a
// `criticalStep` of 5 is stored as 15, a total and not a difference.
void UpgradedCharacterParameter::UpgradeCharacter() {
    int current = CurrentUpgrade();
    if (current < 0) return;
    const UpgradeStep& step = UpgradeSteps[static_cast<size_t>(current)];
    SetUpgradeRangeDamage(GlobalValue::SaturatingAdd(UpgradeRangeDamage(), step.rangeDamageStep));
    SetUpgradeCriticalDamage(UpgradeCriticalDamage() + static_cast<float>(step.criticalStep));
    SetCurrentUpgrade(current + 1);
}

}  // namespace game
