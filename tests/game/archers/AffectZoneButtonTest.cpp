#include "game/archers/AffectZoneButton.h"

#include "engine/core/Log.h"
#include "tests/game/archers/PowerFixture.h"

using namespace engine;
using game::AffectZoneType;

namespace {

class AffectZoneButtonTest : public testutil::PowerTest {
  protected:
    static constexpr float dt = 0.25f;  // exact in binary, so counters land on whole numbers

    void SetUp() override {
        PowerTest::SetUp();
        sound->soundClick = testutil::TestClip("Click");
    }
    void Quarter(int n) { Frames(n, dt); }
    int Clicks() const {
        int n = 0;
        for (const std::string& clip : Played()) n += clip == "Click";
        return n;
    }
};

// The first frame starts the counter at the start delay and counts one frame off it; the fill is
// the recharged share of `coolDown`, clamped, and the timer the whole seconds left.
TEST_F(AffectZoneButtonTest, TheCoolDownStartsAtTheStartDelayAndShowsItsShareAndWholeSeconds) {
    struct Case {
        float delay, coolDown;
        int frames;
        float fill;
        const char* timer;
        bool ready;
    };
    const Case cases[] = {
        {2, 3, 1, 1.25f / 3, "1", false},  // 1.75 s left
        {2, 3, 8, 1, "", true},            // counted down to exactly 0
        {2, 3, 20, 1, "", true},           // and it stays there
        {0, 3, 1, 1, "", true},            // no delay: ready at once, the counter a little past 0
        {5, 3, 1, 0, "4", false},          // more left than a whole cool-down: no negative share
        {2, 0, 1, 0, "1", false},          // no cool-down at all: an undefined share shows empty
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "delay " << c.delay << ", cool-down " << c.coolDown << ", "
                                        << c.frames << " frames");
        PowerButton b = Button(AffectZoneType::Lighting, c.delay, c.coolDown);
        Quarter(c.frames);
        EXPECT_NEAR(b.fill->fillAmount, c.fill, 1e-5f);
        EXPECT_EQ(b.timer->text, c.timer);
        EXPECT_EQ(b.power->AllowWork(), c.ready);
        EXPECT_EQ(b.power->CanUse(), c.ready);
        Destroy(b.power->Object());
        Quarter(1);
    }
}

// A ready button may be pressed only while nothing blocks its canvas group and no pick or zone is
// running; its canvas group's interactable flag shows the same.
TEST_F(AffectZoneButtonTest, CanUseOnlyWhenReadyUnblockedAndNoPowerIsBusy) {
    Zone("Zone", {0, 0});
    PowerButton b = Button(AffectZoneType::Frozen);
    Quarter(1);
    ASSERT_TRUE(b.power->CanUse());
    struct Case {
        const char* name;
        std::function<void(bool)> set;
    };
    const Case cases[] = {
        {"cooling down", [&](bool on) { on ? b.power->StartCountingDown() : Quarter(12); }},
        {"raycasts blocked", [&](bool on) { b.group->blocksRaycasts = !on; }},
        {"a pick is open", [&](bool on) { manager->isChecking = on; }},
        {"a zone works", [&](bool on) { manager->isAffectZoneWorking = on; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(true);
        Quarter(1);
        EXPECT_FALSE(b.power->CanUse());
        EXPECT_FALSE(b.group->interactable);
        const bool checking = manager->isChecking;
        b.button->Click();
        EXPECT_EQ(manager->isChecking, checking) << "the press is ignored";
        EXPECT_EQ(Clicks(), 0);
        c.set(false);
        Quarter(1);
        EXPECT_TRUE(b.power->CanUse());
        EXPECT_TRUE(b.group->interactable);
    }
}

// Pressed, the button waits with its counter where it was; the cool-down starts from `coolDown` when
// a zone is picked, and the button comes back when it is over and the zone has stopped.
TEST_F(AffectZoneButtonTest, APressOpensAPickAndTheCoolDownStartsWithTheZone) {
    game::AffectZone& zone = Zone("Zone", {0, 0});
    PowerButton b = Button(AffectZoneType::Poison, 0, 3);
    Quarter(1);
    b.button->Click();
    EXPECT_TRUE(manager->isChecking);
    EXPECT_EQ(manager->PickingType(), AffectZoneType::Poison);
    EXPECT_EQ(Clicks(), 1);
    const float held = b.power->CoolDownCounter();
    Quarter(8);
    EXPECT_FLOAT_EQ(b.power->CoolDownCounter(), held) << "no counting while the pick is open";
    EXPECT_FALSE(b.power->CanUse());

    manager->Pick(zone);
    EXPECT_FLOAT_EQ(b.power->CoolDownCounter(), 3);
    Quarter(1);
    EXPECT_EQ(b.timer->text, "2");
    EXPECT_NEAR(b.fill->fillAmount, 0.25f / 3, 1e-5f);
    Quarter(11);
    EXPECT_TRUE(b.power->AllowWork());
    EXPECT_FALSE(b.power->CanUse()) << "the poison zone still works";
    Quarter(2);
    EXPECT_FALSE(zone.IsWorking());
    EXPECT_TRUE(b.power->CanUse());
}

// A press the manager refuses must not leave the button waiting for a pick that never comes: it
// stays ready and can be pressed again once the power is free.
TEST_F(AffectZoneButtonTest, ARefusedPressLeavesTheButtonReady) {
    {
        SCOPED_TRACE("two powers pressed in the same frame");
        game::AffectZone& zone = Zone("Zone", {0, 0});
        PowerButton first = Button(AffectZoneType::Lighting);
        PowerButton second = Button(AffectZoneType::Frozen);
        Quarter(1);
        first.button->Click();
        second.button->Click();
        EXPECT_EQ(manager->PickingType(), AffectZoneType::Lighting);
        EXPECT_FALSE(first.power->AllowWork());
        EXPECT_TRUE(second.power->AllowWork());
        manager->Pick(zone);
        zone.Stop();
        Quarter(1);
        EXPECT_TRUE(second.power->CanUse());
        second.button->Click();
        EXPECT_TRUE(manager->isChecking);
        EXPECT_EQ(manager->PickingType(), AffectZoneType::Frozen);
        manager->Pick(zone);
        zone.Stop();
        for (auto* o : {&zone.Object(), &first.power->Object(), &second.power->Object()}) Destroy(*o);
        manager->affectZoneList.clear();
        Quarter(1);
    }
    {
        SCOPED_TRACE("a level without zones");
        LogCapture log;
        PowerButton b = Button(AffectZoneType::Poison);
        Quarter(1);
        b.button->Click();
        EXPECT_FALSE(manager->isChecking) << "nothing waits for a tap";
        EXPECT_TRUE(b.power->AllowWork());
        Quarter(1);
        EXPECT_TRUE(b.power->CanUse());
        EXPECT_TRUE(log.Contains("no zone", LogLevel::Warning));
    }
}

}  // namespace
