#include "game/level/UI_UI.h"

#include <cmath>

#include "engine/ui/UiBuilder.h"
#include "game/GameFixture.h"
#include "game/level/GameManager.h"
#include "game/level/GlobalValue.h"

using namespace engine;
using game::GlobalValue;
using game::UI_UI;

namespace {

class UI_UITest : public testutil::GameTest {
  protected:
    UI_UI* hud = nullptr;
    Slider* healthBar = nullptr;
    Slider* waveBar = nullptr;
    Text* healthText = nullptr;
    Text* coins = nullptr;
    Text* exp = nullptr;
    Text* title = nullptr;

    /// A HUD on a canvas, not started yet.
    void SetUp() override {
        SceneObject& canvas = UiBuilder::CreateCanvas(scene(), "canvas").Object();
        healthBar =
            &UiBuilder::CreateSlider(canvas, "health", UiAnchor::TopLeft, {0, 0}, {200, 30}, {}, {}, {}, {});
        waveBar =
            &UiBuilder::CreateSlider(canvas, "wave", UiAnchor::TopLeft, {0, -40}, {200, 30}, {}, {}, {}, {});
        auto text = [&](const char* name) {
            return &UiBuilder::CreateText(canvas, name, UiAnchor::Top, {0, 0}, {100, 30}, "", 20,
                                          TextAnchor::MiddleCenter);
        };
        healthText = text("healthText");
        coins = text("coins");
        exp = text("exp");
        title = text("title");
        hud = &canvas.AddComponent<UI_UI>();
        hud->healthSlider = healthBar;
        hud->enemyWavePercentSlider = waveBar;
        hud->health = healthText;
        hud->coinTxt = coins;
        hud->expTxt = exp;
        hud->levelName = title;
    }
};

}  // namespace

TEST_F(UI_UITest, HealthReportsSetTheBarTargetAndTheWholeNumbers) {
    struct Case {
        float current, maximum, target;
        const char* text;
    };
    const Case cases[] = {
        {960, 1200, 0.8f, "960/1200"},
        {-5, 1200, 0, "-5/1200"},
        {1500, 1200, 1, "1500/1200"},
        {12.7f, 100.9f, 12.7f / 100.9f, "12/100"},
        {-0.9f, 10, 0, "0/10"},  // towards zero, not down
        {5, 0, 0, "5/0"},        // no wall health to lose: an empty bar, not a division by zero
        {5, -10, 0, "5/-10"},
        {std::nanf(""), 100, 0, "0/100"},
        {1e12f, 1e12f, 1, "2147483647/2147483647"},
        {-1e12f, 1e12f, 0, "-2147483648/2147483647"},
    };
    for (const Case& c : cases) {
        hud->UpdateHealthbar(c.current, c.maximum);
        EXPECT_FLOAT_EQ(hud->HealthTarget(), c.target) << c.text;
        EXPECT_EQ(healthText->text, c.text);
    }
}

TEST_F(UI_UITest, WaveReportsSetTheWaveTargetInsideZeroToOne) {
    struct Case {
        float spawned, total, target;
    };
    for (const Case& c : {Case{3, 12, 0.25f}, Case{12, 12, 1}, Case{14, 12, 1}, Case{-1, 12, 0},
                          Case{3, 0, 0}, Case{3, -4, 0}}) {
        hud->UpdateEnemyWavePercent(c.spawned, c.total);
        EXPECT_FLOAT_EQ(hud->WaveTarget(), c.target) << c.spawned << "/" << c.total;
    }
}

TEST_F(UI_UITest, BarsStartFullAndEmptyThenEaseOnScaledTimeAndHoldWhilePaused) {
    GlobalValue::levelPlaying = 7;
    Frames(1);
    EXPECT_EQ(title->text, "Level 7");
    EXPECT_FLOAT_EQ(healthBar->Value(), 1);
    EXPECT_FLOAT_EQ(waveBar->Value(), 0);

    hud->lerpSpeed = 3;
    hud->UpdateHealthbar(600, 1200);
    hud->UpdateEnemyWavePercent(1, 2);
    Frames(1);
    const float t = 3.0f / 60.0f;
    EXPECT_NEAR(healthBar->Value(), 1 + (0.5f - 1) * t, 1e-5f);
    EXPECT_NEAR(waveBar->Value(), 0.5f * t, 1e-5f);

    Time::timeScale = 0;
    float h = healthBar->Value(), w = waveBar->Value();
    Frames(30);
    EXPECT_EQ(healthBar->Value(), h);
    EXPECT_EQ(waveBar->Value(), w);

    Time::timeScale = 1;
    hud->lerpSpeed = 1000;  // t clamps at 1: one frame lands on the target, no overshoot
    Frames(1);
    EXPECT_FLOAT_EQ(healthBar->Value(), 0.5f);
    EXPECT_FLOAT_EQ(waveBar->Value(), 0.5f);
}

TEST_F(UI_UITest, AWallReportMadeBeforeTheHudStartsIsKept) {
    hud->UpdateHealthbar(300, 1200);
    Frames(1);
    EXPECT_FLOAT_EQ(hud->HealthTarget(), 0.25f);
    EXPECT_EQ(healthText->text, "300/1200");
    float current = 0, maximum = 0;
    EXPECT_TRUE(hud->LastReportedHealth(current, maximum));
    EXPECT_EQ(current, 300);
    EXPECT_EQ(maximum, 1200);
}

TEST_F(UI_UITest, CountersShowTheStoredCoinsAndTheLevelsExperienceEveryFrame) {
    auto& gm = scene().CreateObject("gm").AddComponent<game::GameManager>();
    gm.currentExp = 150;
    Frames(1);
    EXPECT_EQ(coins->text, "200") << "a fresh store's balance";
    EXPECT_EQ(exp->text, "150");
    GlobalValue::AddCoins(7);
    gm.AddExp(5);
    Frames(1);
    EXPECT_EQ(coins->text, "207");
    EXPECT_EQ(exp->text, "155");
    Destroy(gm.Object());  // at the end of the frame
    Frames(2);
    EXPECT_EQ(exp->text, "0") << "no controller, no experience";
}
