/*
 * Tests an enemy's health bar against the clock: clear at first, shown in full when health
 * changes, held for a second, faded over half a second, and switched off when nothing is left.
 * Create builds a bar from the registered "HealthBar" resource, apart from the unit but following
 * it, and UpdateValue sets the fill's scale and restarts the timing. Fading changes the colours'
 * alpha while the end changes the object's active state, so the tests check the two separately.
 */
#include "game/enemies/HealthBarEnemyNew.h"

#include <cmath>

#include "content/level/HealthBarTemplate.h"
#include "game/GameFixture.h"

using namespace engine;
using game::HealthBarEnemyNew;

namespace {

class HealthBarEnemyNewTest : public testutil::GameTest {
  protected:
    SceneObject* unit = nullptr;
    HealthBarEnemyNew* bar = nullptr;
    Rgba designedFill{};

    void SetUp() override {
        content::RegisterHealthBar(engine);
        // Read from the resource, because a new bar starts out clear and no longer shows its
        // designed alpha.
        designedFill = Resources::Load("HealthBar")->GetComponent<HealthBarEnemyNew>()->barImage->color;
        unit = &scene().CreateObject("unit");
        unit->GetTransform().SetLocalPosition({2, 1, 0});
        bar = HealthBarEnemyNew::Create(*unit, {0, 1.5f, 0});
        ASSERT_NE(bar, nullptr);
        Frames(1);
    }
    float FillAlpha() const { return bar->barImage->color.a; }
    float BackAlpha() const { return bar->backgroundImage->color.a; }
    float FillScale() const { return bar->healthBar->GetTransform().LocalScale().x; }
    // Runs on to t seconds after t0, measured from the current time, so overshoot from earlier
    // waits does not add up. If t0 is 2 and the time is 2.98, a t of 1.25 runs 0.27 s.
    void RunUntil(float t0, float t) { engine.RunFor(t0 + t - Time::time); }
};

}  // namespace

TEST_F(HealthBarEnemyNewTest, InvisibleUntilTheFirstChangeThenShownForASecondAndFadedOverHalfASecond) {
    EXPECT_EQ(FillAlpha(), 0.0f);
    EXPECT_EQ(BackAlpha(), 0.0f);
    EXPECT_EQ(FillScale(), 1.0f);
    EXPECT_EQ(bar->healthBar->GetTransform().LocalScale().z, 0.0f);

    bar->UpdateValue(70, 100);  // 100 health, 30 damage
    const float hit = Time::time;
    EXPECT_FLOAT_EQ(FillScale(), 0.7f);
    EXPECT_EQ(bar->barImage->color, designedFill);
    EXPECT_EQ(BackAlpha(), 1.0f);

    // The fade lasts from 1.0 to 1.5 s after the hit: 0.98 is just before it, 1.25 halfway and
    // 1.55 just past it.
    RunUntil(hit, 0.98f);
    EXPECT_EQ(FillAlpha(), designedFill.a) << "fully visible for the whole second";
    RunUntil(hit, 1.25f);
    EXPECT_GT(FillAlpha(), 0.0f);
    EXPECT_LT(FillAlpha(), designedFill.a);
    EXPECT_LT(BackAlpha(), 1.0f);
    RunUntil(hit, 1.55f);
    EXPECT_EQ(FillAlpha(), 0.0f);
    EXPECT_EQ(BackAlpha(), 0.0f);
    EXPECT_TRUE(bar->Object().ActiveSelf()) << "faded, not switched off";
    EXPECT_EQ(bar->barImage->color.r, designedFill.r) << "the designed colour, clear";
}

TEST_F(HealthBarEnemyNewTest, ARepeatedHitHoldsTheBarVisibleAndAHitDuringTheFadeRestoresIt) {
    bar->UpdateValue(0.9f);
    const float first = Time::time;
    RunUntil(first, 0.8f);
    bar->UpdateValue(0.8f);
    // The second hit at 0.8 s moves the fade to between 1.8 and 2.3 s, so 1.7 is still fully
    // visible and 2.05 is halfway through.
    RunUntil(first, 1.7f);
    EXPECT_EQ(FillAlpha(), designedFill.a) << "one second after the second hit, not the first";
    RunUntil(first, 2.05f);
    EXPECT_LT(FillAlpha(), designedFill.a) << "fading";
    bar->UpdateValue(0.6f);
    EXPECT_EQ(FillAlpha(), designedFill.a) << "a hit in the fade shows the bar in full at once";
    // This passes the moment the interrupted fade would have ended, yet stays inside the new
    // one-second hold.
    engine.RunFor(0.9f);
    EXPECT_EQ(FillAlpha(), designedFill.a) << "and the stopped fade does not come back";
    EXPECT_FLOAT_EQ(FillScale(), 0.6f);
}

TEST_F(HealthBarEnemyNewTest, NothingLeftSwitchesTheBarOffForGood) {
    struct Case {
        const char* name;
        float current, maximum;
    };
    // Besides zero and negative health, values that give no usable fraction, such as a zero
    // maximum, a NaN or an infinity, count as nothing left.
    const Case cases[] = {{"killing blow below zero", -30, 100},
                          {"exactly zero", 0, 100},
                          {"no maximum", 50, 0},
                          {"negative maximum", 50, -10},
                          {"not a number", std::nanf(""), 100},
                          {"infinite", INFINITY, 1}};
    for (const Case& c : cases) {
        // A fresh bar for each case, since one that is off stays off and would pass the later
        // cases whatever they did.
        auto* b = HealthBarEnemyNew::Create(*unit, {0, 1.5f, 0});
        Frames(1);
        b->UpdateValue(c.current, c.maximum);
        EXPECT_FALSE(b->Object().ActiveSelf()) << c.name;
        // Even on a hidden bar the scale must stay finite and not negative, so a bad ratio never
        // reaches the transform.
        EXPECT_GE(b->healthBar->GetTransform().LocalScale().x, 0.0f) << c.name;
        EXPECT_TRUE(std::isfinite(b->healthBar->GetTransform().LocalScale().x)) << c.name;
        b->UpdateValue(0.5f);  // a poison tick on the dead
        EXPECT_FALSE(b->Object().ActiveSelf()) << c.name << ": never switched on again";
    }
}

TEST_F(HealthBarEnemyNewTest, FollowsItsUnitAndKeepsItsPlaceWhenTheUnitIsGone) {
    // The unit at {2, 1} plus the offset {0, 1.5} gives {2, 2.5}.
    EXPECT_EQ(bar->GetTransform().Position(), (Vec3{2, 2.5f, 0}));
    EXPECT_EQ(bar->GetTransform().Parent(), nullptr) << "not the unit's child";
    unit->GetTransform().SetPosition({-1, 0, 0});
    Frames(1);
    EXPECT_EQ(bar->GetTransform().Position(), (Vec3{-1, 1.5f, 0}));
    Destroy(*unit);
    // Gives the bar updates to run once its unit is gone; it must keep the last place and not fall
    // back to the origin.
    Frames(2);
    EXPECT_EQ(bar->GetTransform().Position(), (Vec3{-1, 1.5f, 0}));
}

// Uses a bare engine, because the fixture above registers a working resource and would hide both
// faults.
TEST(HealthBarEnemyNewResource, AMissingOrEmptyHealthBarResourceIsAnErrorLineAndNoBar) {
    Engine engine;
    SceneObject& unit = engine.ActiveScene().CreateObject("unit");
    {
        LogCapture log;
        EXPECT_EQ(HealthBarEnemyNew::Create(unit, {0, 1, 0}), nullptr);
        EXPECT_TRUE(log.Contains("there is no \"HealthBar\" resource", LogLevel::Error));
    }
    engine.RegisterResource("HealthBar", [](SceneObject& root) { root.CreateChild("just a picture"); });
    LogCapture log;
    EXPECT_EQ(HealthBarEnemyNew::Create(unit, {0, 1, 0}), nullptr);
    EXPECT_TRUE(log.Contains("has no HealthBarEnemyNew", LogLevel::Error));
}
