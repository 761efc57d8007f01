#include "game/archers/AffectZoneButton.h"

#include <cmath>
#include <string>

#include "game/archers/AffectZoneManager.h"
#include "game/level/SoundManager.h"

namespace game {

void AffectZoneButton::VisitFields(engine::FieldVisitor& v) {
    v.Field("affectType", affectType);
    v.Field("ownBtn", ownBtn);
    v.Field("delayOnStart", delayOnStart);
    v.Field("coolDown", coolDown);
    v.Field("image", image);
    v.Field("timerTxt", timerTxt);
    v.Field("canvasGroup", canvasGroup);
}

void AffectZoneButton::DeclareOperations(engine::Operations& ops) {
    ops.Add("OnBtnClick", &AffectZoneButton::OnBtnClick);
    ops.Add("ActiveLighting", &AffectZoneButton::ActiveLighting);
    ops.Add("ActiveFrozen", &AffectZoneButton::ActiveFrozen);
    ops.Add("ActivePoison", &AffectZoneButton::ActivePoison);
    ops.Add("StartCountingDown", &AffectZoneButton::StartCountingDown);
}

void AffectZoneButton::Start() {
    if (!ownBtn) ownBtn = GetComponent<engine::Button>();
    if (ownBtn) ownBtn->onClick.AddPersistentCall(*this, "OnBtnClick");
    if (!image) image = GetComponent<engine::Image>();
    if (!canvasGroup) canvasGroup = GetComponent<engine::CanvasGroup>();
    allowWork = false;
    allowCounting = true;
    coolDownCounter = delayOnStart;
}

bool AffectZoneButton::Usable() const {
    if (coolDownCounter > 0) return false;
    if (canvasGroup && !canvasGroup->blocksRaycasts) return false;
    const AffectZoneManager* manager = AffectZoneManager::Instance();
    return !manager || !(manager->isAffectZoneWorking || manager->isChecking);
}

void AffectZoneButton::Update() {
    if (!allowWork && allowCounting) {
        coolDownCounter -= engine::Time::deltaTime;
        if (coolDownCounter <= 0) allowWork = true;
    }
    if (engine::Image* fill = image.Get()) {
        float ratio = (coolDown - coolDownCounter) / coolDown;
        fill->fillAmount = std::isnan(ratio) ? 0.0f : engine::math::Clamp01(ratio);
    }
    if (engine::Text* timer = timerTxt.Get()) {
        // Truncated toward zero; a counter past the end shows nothing rather than "-0".
        int seconds = static_cast<int>(std::trunc(coolDownCounter));
        timer->text = seconds == 0 || !std::isfinite(coolDownCounter) ? "" : std::to_string(seconds);
    }
    canUse = Usable();
    if (canvasGroup) canvasGroup->interactable = canUse;
}

void AffectZoneButton::OnBtnClick() {
    if (!canUse || !allowWork) return;
    if (!RequestPick(affectType)) return;
    // The counter stays where it is until the pick finds its zone.
    allowWork = false;
    allowCounting = false;
}

bool AffectZoneButton::RequestPick(AffectZoneType type) {
    AffectZoneManager* manager = AffectZoneManager::Instance();
    bool taken = manager && manager->ActiveZone(type, this);
    SoundManager::Click();
    return taken;
}

void AffectZoneButton::ActiveLighting() {
    RequestPick(AffectZoneType::Lighting);
}
void AffectZoneButton::ActiveFrozen() {
    RequestPick(AffectZoneType::Frozen);
}
void AffectZoneButton::ActivePoison() {
    RequestPick(AffectZoneType::Poison);
}

void AffectZoneButton::StartCountingDown() {
    // A button that was still ready (its pick asked for by name, not by a click) must count down
    // too: a ready button does not count, and its counter would hold it disabled for good.
    allowWork = false;
    allowCounting = true;
    coolDownCounter = coolDown;
}

}  // namespace game
