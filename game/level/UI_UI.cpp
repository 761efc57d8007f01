/*
 * Turns reported health and wave progress into bar targets, and eases the sliders towards them
 * every frame. UpdateHealthbar and UpdateEnemyWavePercent only store targets (health also writes
 * its text at once), while Update moves the sliders and polls the coin and experience counts. A
 * report may arrive before Start, which then leaves the health target alone.
 */
#include "game/level/UI_UI.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Time.h"
#include "engine/core/Vec.h"
#include "engine/localization/LocalizeStringEvent.h"
#include "game/level/GameManager.h"
#include "game/level/GlobalValue.h"

namespace game {

void UI_UI::VisitFields(engine::FieldVisitor& v) {
    v.Field("lerpSpeed", lerpSpeed);
    v.Field("healthSlider", healthSlider);
    v.Field("health", health);
    v.Field("enemyWavePercentSlider", enemyWavePercentSlider);
    v.Field("coinTxt", coinTxt);
    v.Field("expTxt", expTxt);
    v.Field("levelName", levelName);
}

float UI_UI::Fraction(float a, float b) {
    // Written as a negated test so that a NaN divisor also gives 0. For 960 and 1200 the result is
    // 0.8.
    if (!(b > 0)) return 0;
    float f = a / b;
    if (std::isnan(f)) return 0;
    return engine::math::Clamp01(f);
}

int UI_UI::WholePart(float v) {
    if (std::isnan(v)) return 0;
    constexpr float lo = static_cast<float>(std::numeric_limits<int>::min());
    constexpr float hi = 2147483520.0f;  // the largest float below 2^31
    // Converting a float outside the int range is undefined behaviour, so both ends are caught
    // before the cast.
    if (v <= lo) return std::numeric_limits<int>::min();
    if (v >= hi) return std::numeric_limits<int>::max();
    return static_cast<int>(v);
}

void UI_UI::Start() {
    // The wall may have reported before the HUD was first shown; its report stands.
    if (!reported) healthValue = 1;
    enemyWaveValue = 0;
    if (auto* s = healthSlider.Get()) s->SetValueWithoutNotify(1);
    if (auto* s = enemyWavePercentSlider.Get()) s->SetValueWithoutNotify(0);
    if (auto* t = levelName.Get())
        engine::LocalizeStringEvent::Bind(*t, "hud.level", {std::to_string(GlobalValue::levelPlaying)});
}

void UI_UI::Update() {
    // Capped at 1 so a long frame lands on the target instead of overshooting. With a step of 0.1,
    // a bar at 1 heading for 0.5 moves to 0.95.
    float t = engine::math::Clamp01(lerpSpeed * engine::Time::deltaTime);
    if (auto* s = healthSlider.Get()) {
        float v = s->Value();
        s->SetValueWithoutNotify(v + (healthValue - v) * t);
    }
    if (auto* s = enemyWavePercentSlider.Get()) {
        float w = s->Value();
        s->SetValueWithoutNotify(w + (enemyWaveValue - w) * t);
    }
    int coins = GlobalValue::SavedCoins();
    GameManager* gm = GameManager::Instance();
    int exp = gm ? gm->currentExp : 0;
    // countersShown forces the first write, since a real count of 0 would match the initial
    // shownCoins.
    if (!countersShown || coins != shownCoins) {
        if (auto* c = coinTxt.Get()) c->text = std::to_string(coins);
    }
    if (!countersShown || exp != shownExp) {
        if (auto* e = expTxt.Get()) e->text = std::to_string(exp);
    }
    shownCoins = coins;
    shownExp = exp;
    countersShown = true;
}

void UI_UI::UpdateHealthbar(float currentHealth, float maxHealth) {
    reported = true;
    reportedCurrent = currentHealth;
    reportedMax = maxHealth;
    healthValue = Fraction(currentHealth, maxHealth);
    if (auto* t = health.Get()) {
        // Written in place: the wall reports every hit, and the label keeps its buffer.
        char buffer[32];
        // An int takes at most 11 characters, so two of them and the slash need 23 of the 32
        // bytes.
        char* end = std::to_chars(buffer, buffer + 15, WholePart(currentHealth)).ptr;
        *end++ = '/';
        end = std::to_chars(end, buffer + sizeof buffer, WholePart(maxHealth)).ptr;
        t->text.assign(buffer, end);
    }
}

void UI_UI::UpdateEnemyWavePercent(float currentSpawn, float maxValue) {
    enemyWaveValue = Fraction(currentSpawn, maxValue);
}

bool UI_UI::LastReportedHealth(float& current, float& maximum) const {
    // Both outputs are written even when the result is false; before any report they are 0.
    current = reportedCurrent;
    maximum = reportedMax;
    return reported;
}

}  // namespace game
