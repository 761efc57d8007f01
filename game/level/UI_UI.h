#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

/// The level's HUD: the wall's health bar and numbers, the wave-progress bar, the coin and experience
/// counters and the level title. The bars ease towards their targets on scaled time, so they hold
/// still while the game is paused.
///
/// The wall and the spawner report through MenuManager, which forwards here.
class UI_UI : public engine::Component {
    FORTRESS_COMPONENT(UI_UI)
  public:
    float lerpSpeed = 1;
    engine::Ref<engine::Slider> healthSlider;
    engine::Ref<engine::Text> health;
    engine::Ref<engine::Slider> enemyWavePercentSlider;
    engine::Ref<engine::Text> coinTxt;
    engine::Ref<engine::Text> expTxt;
    engine::Ref<engine::Text> levelName;

    void VisitFields(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    /// The bar's target becomes current ÷ max in 0..1 (0 when max is 0 or less, or either is not a
    /// number); the text shows both as whole numbers, "960/1200".
    void UpdateHealthbar(float currentHealth, float maxHealth);
    /// The wave bar's target becomes currentSpawn ÷ maxValue in 0..1 (0 when maxValue is 0 or less).
    void UpdateEnemyWavePercent(float currentSpawn, float maxValue);

    float HealthTarget() const { return healthValue; }
    float WaveTarget() const { return enemyWaveValue; }
    /// The last health the wall reported, as it reported it; false before any report.
    bool LastReportedHealth(float& current, float& maximum) const;

    /// a ÷ b clamped to 0..1; 0 when b is 0 or less or the result is not a number.
    static float Fraction(float a, float b);
    /// The whole-number part of v (towards zero), held inside the int range; 0 for not a number.
    static int WholePart(float v);

  private:
    float healthValue = 1;
    float enemyWaveValue = 0;
    bool reported = false;
    float reportedCurrent = 0;
    float reportedMax = 0;
    // Counters are rewritten only when their value changes, so a frame of HUD costs no strings.
    int shownCoins = 0;
    int shownExp = 0;
    bool countersShown = false;
};

}  // namespace game
