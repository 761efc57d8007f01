/*
 * Checks a weapon record field by field and stops at the first fault, so the caller learns of one
 * problem at a time; on success `field` and `reason` keep what they held.
 */
#include "game/archers/WeaponEffect.h"

namespace game {
namespace {
bool Fault(std::string& field, std::string& reason, const char* name, const char* why) {
    field = name;
    reason = why;
    return false;
}
}  // namespace

bool WeaponEffect::IsValid(std::string& field, std::string& reason) const {
    int effect = static_cast<int>(effectType);
    if (effect < 0 || effect > static_cast<int>(WEAPON_EFFECT::LIGHTING))
        return Fault(field, reason, "effectType",
                     "expected 0 (none), 1 (poison), 2 (freeze) or 3 (lightning)");
    if (normalDamageMin < 0) return Fault(field, reason, "normalDamageMin", "must not be negative");
    // The minimum is known to be 0 or more here, so this also rules out a negative maximum. Equal
    // ends, such as 30 and 30, are accepted.
    if (normalDamageMax < normalDamageMin)
        return Fault(field, reason, "normalDamageMax", "must not be below normalDamageMin");
    // Written as a negated range so that NaN, which fails both comparisons, is rejected too.
    if (!(poisonChance >= 0 && poisonChance <= 1))
        return Fault(field, reason, "poisonChance", "must be a chance between 0 and 1");
    if (poisonTime < 0) return Fault(field, reason, "poisonTime", "must not be negative");
    if (poisonDamagePerSec < 0) return Fault(field, reason, "poisonDamagePerSec", "must not be negative");
    if (!(freezeChance >= 0 && freezeChance <= 1))
        return Fault(field, reason, "freezeChance", "must be a chance between 0 and 1");
    if (freezeTime < 0) return Fault(field, reason, "freezeTime", "must not be negative");
    return true;
}

}  // namespace game
