/*
 * Runs one archer's buy button in two steps. Update counts the cool-down and derives whether a
 * click may be used; OnBtnClick then only hands the button to the CharacterManager. When a spawn
 * point is tapped, the manager calls CanBuy, copies the archer and calls AddCharacter, which pays,
 * records the copy and restarts the cool-down. The recorded list feeds the alive count, which in
 * turn limits CanBuy.
 */
#include "game/archers/BuyCharacterBtn.h"

#include <algorithm>
#include <string>

#include "game/archers/CharacterManager.h"
#include "game/level/GameManager.h"
#include "game/level/SoundManager.h"

namespace game {

void BuyCharacterBtn::VisitFields(engine::FieldVisitor& v) {
    v.Field("characterID", characterID);
    v.Field("price", price);
    v.Field("max", max);
    v.Field("character", character);
    v.Field("lockIcon", lockIcon);
    v.Field("priceTxt", priceTxt);
    v.Field("numberTxt", numberTxt);
    v.Field("listCharacters", listCharacters);
    v.Field("delayOnStart", delayOnStart);
    v.Field("coolDown", coolDown);
    v.Field("image", image);
    v.Field("canvasGroup", canvasGroup);
    v.Field("poisonFX", poisonFX);
    v.Field("freezeFX", freezeFX);
}

// Start refers to both operations by these strings, so a renamed one must be changed there too.
void BuyCharacterBtn::DeclareOperations(engine::Operations& ops) {
    ops.Add("OnBtnClick", &BuyCharacterBtn::OnBtnClick);
    ops.Add("CheckAvailable", &BuyCharacterBtn::CheckAvailable);
}

void BuyCharacterBtn::Start() {
    button = GetComponent<engine::Button>();
    if (button) button->onClick.AddPersistentCall(*this, "OnBtnClick");
    const UpgradedCharacterParameter* type = characterID.Get();
    const WEAPON_EFFECT effect = type ? type->weaponEffect.effectType : WEAPON_EFFECT::NONE;
    if (poisonFX) poisonFX->SetActive(effect == WEAPON_EFFECT::POISON);
    if (freezeFX) freezeFX->SetActive(effect == WEAPON_EFFECT::FREEZE);
    listCharacters.clear();
    isUnlocked = true;
    if (priceTxt) priceTxt->text = std::to_string(price);
    CheckAvailable();
    InvokeRepeating("CheckAvailable", 0.1f, 0.1f);
    if (lockIcon) lockIcon->SetActive(false);
    if (!image) image = GetComponent<engine::Image>();
    if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
    // The level opens in a cool-down of delayOnStart, not coolDown; with 2 and 3 the fill starts
    // at a third.
    allowWork = false;
    coolDownCounter = delayOnStart;
}

bool BuyCharacterBtn::CanBuy() const {
    const GameManager* gm = GameManager::Instance();
    return gm && gm->currentExp >= price && numberCharacterAlive() < max;
}

void BuyCharacterBtn::CheckAvailable() {
    if (button) button->interactable = CanBuy();
}

int BuyCharacterBtn::numberCharacterAlive() const {
    // Entries of dead archers stay in the list, so empty references and inactive objects are
    // skipped here.
    return static_cast<int>(std::count_if(listCharacters.begin(), listCharacters.end(),
                                          [](const auto& c) { return c && c->ActiveInHierarchy(); }));
}

float BuyCharacterBtn::CoolDownFill(float coolDown, float counter) {
    // A cool-down of 0 would divide by zero; there is nothing to wait for, so it shows full.
    if (!(coolDown > 0)) return 1;
    // The clamp covers a counter outside the range: a start delay of 5 with a coolDown of 3 gives
    // 0, and a counter just below zero gives 1.
    return std::clamp((coolDown - counter) / coolDown, 0.0f, 1.0f);
}

void BuyCharacterBtn::ShowNumber() {
    const int alive = numberCharacterAlive();
    // Both shown values start at -1, so the first call writes the text; later ones rebuild it only
    // after a change.
    if (alive == shownAlive && max == shownMax) return;
    shownAlive = alive;
    shownMax = max;
    if (numberTxt) numberTxt->text = std::to_string(alive) + "/" + std::to_string(max);
}

void BuyCharacterBtn::Update() {
    ShowNumber();
    // The counter stops at its first value of zero or less and stays there until AddCharacter sets
    // it again.
    if (!allowWork) {
        coolDownCounter -= engine::Time::deltaTime;
        if (coolDownCounter <= 0) allowWork = true;
    }
    if (image) image->fillAmount = CoolDownFill(coolDown, coolDownCounter);
    const bool ready = coolDownCounter <= 0;
    if (canvasGroup) {
        canvasGroup->interactable = ready;
        canUse = canvasGroup->interactable && canvasGroup->blocksRaycasts;
    } else {
        canUse = ready;
    }
}

void BuyCharacterBtn::OnBtnClick() {
    SoundManager::Click();
    const GameManager* gm = GameManager::Instance();
    if (!canUse || !allowWork || !gm || gm->currentExp < price) return;
    if (CharacterManager* manager = CharacterManager::Instance()) manager->SpawnCharacter(this);
}

bool BuyCharacterBtn::AddCharacter(engine::SceneObject& placed) {
    GameManager* gm = GameManager::Instance();
    // Payment comes first, so a refusal leaves list and cool-down untouched and the manager
    // destroys the copy.
    if (!gm || !gm->SpendExp(price)) return false;
    listCharacters.emplace_back(&placed);
    allowWork = false;
    coolDownCounter = coolDown;
    return true;
}

}  // namespace game
