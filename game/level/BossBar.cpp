/*
 * Shows a boss's name and health from the moment `Track` is called. `Update` then refreshes the
 * bar each frame until the boss dies, turns inactive or its reference empties, and hides the
 * panel.
 */
#include "game/level/BossBar.h"

#include "engine/localization/LocalizeStringEvent.h"
#include "engine/scene/SceneObject.h"
#include "game/enemies/Enemy.h"
#include "game/level/UI_UI.h"
#include "game/level/SoundManager.h"

namespace game {

void BossBar::Awake() {
    instance = this;
    if (panel) panel->SetActive(false);
}

void BossBar::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

void BossBar::Track(Enemy& enemy, const std::string& nameKey) {
    // This test has to come before the assignment below, which would make it false every time.
    if (!boss) SoundManager::PlaySfx(arrivalSound);  // a boss replacing another needs no new call
    boss = &enemy;
    if (nameTxt) engine::LocalizeStringEvent::Bind(*nameTxt, nameKey, {});
    if (healthSlider) healthSlider->SetValueWithoutNotify(Fraction());
    if (panel) panel->SetActive(true);
}

float BossBar::Fraction() const {
    if (!boss) return 0;
    return UI_UI::Fraction(static_cast<float>(boss->currentHealth), static_cast<float>(boss->health));
}

bool BossBar::Showing() const {
    return panel && panel->ActiveSelf();
}

void BossBar::Update() {
    if (!boss) {
        if (panel && panel->ActiveSelf()) panel->SetActive(false);
        return;
    }
    const bool gone = boss->IsDead() || !boss->Object().ActiveInHierarchy();
    // A boss that was deactivated with health left also ends on an empty bar.
    if (healthSlider) healthSlider->SetValueWithoutNotify(gone ? 0 : Fraction());
    if (gone) {
        // Letting go of the boss here lets the next `Track` play the arrival sound again.
        boss = nullptr;
        if (panel) panel->SetActive(false);
    }
}

}  // namespace game
