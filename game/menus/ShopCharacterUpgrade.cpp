/*
 * Fills one character's row in the shop from its upgrade record and sells the next step. `Start`
 * sets the weapon icons and builds one dot per step, then `UpdateParameter` writes the numbers,
 * price and dots. `Buy` pays, upgrades the record and calls `UpdateParameter` again, so the record
 * is the single source of what the row shows. A record without a next step means fully upgraded.
 */
#include "game/menus/ShopCharacterUpgrade.h"

#include <charconv>

#include "engine/localization/LocalizeStringEvent.h"
#include "engine/ui/RectTransform.h"

#include "game/level/SoundManager.h"
#include "game/menus/ShopPurchase.h"

namespace game {

void ShopCharacterUpgrade::VisitFields(engine::FieldVisitor& v) {
    ShopRow::VisitFields(v);
    v.Field("characterID", characterID);
    v.Field("currentRangeDamage", currentRangeDamage);
    v.Field("upgradeRangeDamageStep", upgradeRangeDamageStep);
    v.Field("currentCritical", currentCritical);
    v.Field("upgradeCriticleStep", upgradeCriticleStep);
    v.Field("price", price);
    v.Field("dot", dot);
    v.Field("dotHoder", dotHoder);
    v.Field("dotSpacing", dotSpacing);
    v.Field("dotImageOn", dotImageOn);
    v.Field("dotImageOff", dotImageOff);
    v.Field("doubleArrow", doubleArrow);
    v.Field("poisonFX", poisonFX);
    v.Field("freezeFX", freezeFX);
}

void ShopCharacterUpgrade::DeclareOperations(engine::Operations& ops) {
    ops.Add("Upgrade", &ShopCharacterUpgrade::Upgrade);
}

// Gives the shortest text that reads back as the same float, so 12.5 becomes "12.5" without
// trailing zeros. `to_chars` writes no terminating null, which is why the string is built from the
// two pointers.
std::string ShopCharacterUpgrade::ShortDecimal(float value) {
    char text[32];
    auto [end, error] = std::to_chars(text, text + sizeof text, value);
    return error == std::errc{} ? std::string(text, end) : std::string("?");
}

int ShopCharacterUpgrade::NextPrice() const {
    const UpgradeStep* step = characterID ? characterID->NextStep() : nullptr;
    // -1 stands for "nothing to buy", both when the row has no record and when every step is
    // bought; a caller must not take it for a price.
    return step ? step->price : -1;
}

void ShopCharacterUpgrade::Start() {
    if (const UpgradedCharacterParameter* record = characterID.Get()) {
        if (doubleArrow) doubleArrow->SetActive(record->numberOfArrow == NumberArrow::Double);
        if (poisonFX) poisonFX->SetActive(record->weaponEffect.effectType == WEAPON_EFFECT::POISON);
        if (freezeFX) freezeFX->SetActive(record->weaponEffect.effectType == WEAPON_EFFECT::FREEZE);
    }
    // The dots must exist before `UpdateParameter`, which gives them their sprites.
    BuildDots();
    UpdateParameter();
}

void ShopCharacterUpgrade::BuildDots() {
    upgradeDots.clear();
    if (!dot) return;
    // The scene's own dot is the first entry and also the template, so the loop starts at 1. With
    // 4 steps it makes 3 copies, placed 1, 2 and 3 times `dotSpacing` to the right of the
    // original.
    upgradeDots.emplace_back(dot->GetComponent<engine::Image>());
    const size_t steps = characterID ? characterID->UpgradeSteps.size() : 0;
    // Without a holder the copies go beside the original, under the same parent, so that their
    // anchored positions are measured alike.
    engine::Transform* holder = dotHoder ? &dotHoder->GetTransform() : dot->GetTransform().Parent();
    const auto* first = dot->GetComponent<engine::RectTransform>();
    for (size_t i = 1; i < steps; ++i) {
        engine::SceneObject& copy = engine::Instantiate(*dot, {}, {}, holder);
        copy.name = dot->name + " " + std::to_string(i + 1);
        if (auto* rect = copy.GetComponent<engine::RectTransform>(); rect && first)
            rect->anchoredPosition = first->anchoredPosition + engine::Vec2{dotSpacing * static_cast<float>(i), 0};
        upgradeDots.emplace_back(copy.GetComponent<engine::Image>());
    }
}

void ShopCharacterUpgrade::UpdateParameter() {
    const UpgradedCharacterParameter* record = characterID.Get();
    if (!record) return;
    using engine::LocalizeStringEvent;
    if (currentRangeDamage) LocalizeStringEvent::Bind(*currentRangeDamage, "shop.damage", {record->DamageRange()});
    if (currentCritical)
        LocalizeStringEvent::Bind(*currentCritical, "shop.crit", {ShortDecimal(record->UpgradeCriticalDamage())});

    const int next = record->CurrentUpgrade();  // -1 or an index inside the list
    const UpgradeStep* step = record->NextStep();
    if (price) {
        if (step)
            LocalizeStringEvent::Plain(*price, std::to_string(step->price));
        else
            LocalizeStringEvent::Bind(*price, "shop.max");
    }
    if (upgradeRangeDamageStep) {
        // The step labels are hidden as whole objects when no step is left, since there is no gain
        // to announce.
        upgradeRangeDamageStep->Object().SetActive(step != nullptr);
        if (step) upgradeRangeDamageStep->text = "+" + std::to_string(step->rangeDamageStep);
    }
    if (upgradeCriticleStep) {
        upgradeCriticleStep->Object().SetActive(step != nullptr);
        if (step) upgradeCriticleStep->text = "+" + std::to_string(step->criticalStep);
    }
    // Dots before the next step's index count as bought: with an index of 2, dots 0 and 1 are on
    // and the rest off. A negative index means every step is bought and lights them all.
    for (size_t i = 0; i < upgradeDots.size(); ++i)
        if (engine::Image* d = upgradeDots[i].Get())
            d->sprite = next < 0 || static_cast<int>(i) < next ? dotImageOn : dotImageOff;
}

bool ShopCharacterUpgrade::Buy() {
    UpgradedCharacterParameter* record = characterID.Get();
    const UpgradeStep* step = record ? record->NextStep() : nullptr;
    if (!step) return false;  // every step bought
    // The upgrade is handed to `Pay` as a callback instead of being run here, so payment and
    // upgrade are handled in one place. Any outcome but `Bought` leaves without the sound or a
    // refresh.
    if (ShopPurchase::Pay(step->price, [&] { record->UpgradeCharacter(); }) != ShopPurchase::Outcome::Bought)
        return false;
    if (SoundManager* sound = SoundManager::Instance()) SoundManager::PlaySfx(sound->soundUpgrade);
    // The record has moved on to its next step, so the price, gains and dots have to be read from
    // it again.
    UpdateParameter();
    return true;
}

}  // namespace game
