/*
 * Fills the card once from the archer record; with no record the card keeps its scene contents,
 * and an unset label or icon is skipped.
 */
#include "game/menus/ArcherInformation.h"

namespace game {

void ArcherInformation::VisitFields(engine::FieldVisitor& v) {
    v.Field("upgradedCharacterID", upgradedCharacterID);
    v.Field("priceTxt", priceTxt);
    v.Field("damageTxt", damageTxt);
    v.Field("doubleIco", doubleIco);
    v.Field("iceIco", iceIco);
    v.Field("poisonIco", poisonIco);
}

void ArcherInformation::Start() {
    const UpgradedCharacterParameter* record = upgradedCharacterID.Get();
    if (!record) return;
    if (priceTxt) priceTxt->text = "EXP = " + std::to_string(record->price);
    if (damageTxt) damageTxt->text = "Damage = " + record->DamageRange();
    const WEAPON_EFFECT effect = record->weaponEffect.effectType;
    // The arrow count is separate from the weapon effect, so the double icon can light beside ice
    // or poison, but those two never light together.
    if (doubleIco) doubleIco->color = record->numberOfArrow == NumberArrow::Double ? kHas : kLacks;
    if (iceIco) iceIco->color = effect == WEAPON_EFFECT::FREEZE ? kHas : kLacks;
    if (poisonIco) poisonIco->color = effect == WEAPON_EFFECT::POISON ? kHas : kLacks;
}

}  // namespace game
