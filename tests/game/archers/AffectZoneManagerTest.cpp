#include "game/archers/AffectZoneManager.h"

#include "tests/game/archers/PowerFixture.h"

using namespace engine;
using game::AffectZone;
using game::AffectZoneType;

namespace {

class AffectZoneManagerTest : public testutil::PowerTest {
  protected:
    AffectZone* zones[3] = {};
    PowerButton button{};

    void SetUp() override {
        PowerTest::SetUp();
        for (int i = 0; i < 3; ++i)
            zones[i] = &Zone("Zone " + std::to_string(i + 1), {-4.0f + 4.0f * static_cast<float>(i), 0});
        button = Button(AffectZoneType::Frozen);
        Steps(1);
    }
    std::vector<bool> Shown() const {
        std::vector<bool> out;
        for (const AffectZone* z : zones) out.push_back(z->Object().ActiveSelf());
        return out;
    }
    void Press() {
        button.button->Click();
        ASSERT_TRUE(manager->isChecking);
    }
};

using Flags = std::vector<bool>;

TEST_F(AffectZoneManagerTest, APickShowsEveryZoneAndATapOnOneMakesItWork) {
    EXPECT_EQ(Shown(), Flags({false, false, false})) << "hidden until a power is pressed";
    Press();
    EXPECT_EQ(Shown(), Flags({true, true, true}));

    TapAt({-6, 3});  // the sky over no zone
    EXPECT_TRUE(manager->isChecking) << "a tap elsewhere does nothing and the pick goes on";
    EXPECT_EQ(Shown(), Flags({true, true, true}));
    EXPECT_FALSE(button.power->AllowWork());

    TapAt({4.5f, 0.5f});
    EXPECT_FALSE(manager->isChecking);
    EXPECT_TRUE(manager->isAffectZoneWorking);
    EXPECT_EQ(Shown(), Flags({false, false, true}));
    EXPECT_TRUE(zones[2]->IsWorking());
    EXPECT_EQ(zones[2]->ZoneType(), AffectZoneType::Frozen);
    EXPECT_FLOAT_EQ(button.power->CoolDownCounter(), button.power->coolDown - step)
        << "the cool-down began with the pick";
    RunSeconds(0.2f);
    EXPECT_EQ(Shown(), Flags({false, false, false})) << "an empty frozen zone ends after its one pass";
    EXPECT_FALSE(manager->isAffectZoneWorking);
}

// The pick looks for a zone under the finger, whatever else stands there: a crowd of units over a
// zone must not hide it.
TEST_F(AffectZoneManagerTest, ATapOnAZoneCrowdedWithUnitsPicksIt) {
    for (int i = 0; i < 6; ++i) Unit("Unit " + std::to_string(i), {0.1f * static_cast<float>(i), 0.2f});
    Scenery("Banner", {0.2f, 0.2f}, {2, 2}, 0);
    Steps(1);
    Press();
    TapAt({0.2f, 0.2f});
    EXPECT_TRUE(zones[1]->IsWorking());
    EXPECT_FALSE(manager->isChecking);
}

// The pick is made when a press ends without having turned into a drag, so that a player can drag
// the battlefield to a far zone while the pick is open.
TEST_F(AffectZoneManagerTest, APressThatBecomesADragPicksNothing) {
    Press();
    Input::QueuePointerButton(0, true, Screen({-4, 0}));
    Steps(1);
    Input::QueuePointerMove(Screen({-2, 0}));
    Steps(1);
    Input::QueuePointerButton(0, false, Screen({0, 0}));
    Steps(1);
    EXPECT_TRUE(manager->isChecking) << "a drag that ends over a zone picks nothing either";
    EXPECT_EQ(Shown(), Flags({true, true, true}));

    // A finger that wobbles a few pixels still taps.
    Input::QueuePointerButton(0, true, Screen({0, 0}));
    Steps(1);
    Input::QueuePointerMove(Screen({0, 0}) + Vec2{4, 3});
    Steps(1);
    Input::QueuePointerButton(0, false, Screen({0, 0}) + Vec2{4, 3});
    Steps(1);
    EXPECT_FALSE(manager->isChecking);
    EXPECT_TRUE(zones[1]->IsWorking());
}

TEST_F(AffectZoneManagerTest, ASecondPickIsRefusedWhileOneIsOpenOrAZoneWorks) {
    EXPECT_TRUE(manager->ActiveZone(AffectZoneType::Lighting, nullptr));
    EXPECT_FALSE(manager->ActiveZone(AffectZoneType::Poison, nullptr));
    EXPECT_EQ(manager->PickingType(), AffectZoneType::Lighting);
    manager->Pick(*zones[0]);
    EXPECT_FALSE(manager->ActiveZone(AffectZoneType::Poison, nullptr));
    EXPECT_FALSE(manager->PickAt({4, 0})) << "no pick is open";
    EXPECT_EQ(Shown(), Flags({true, false, false}));
}

// A zone switched off while it works (not by its own stop) still frees the powers.
TEST_F(AffectZoneManagerTest, AWorkingZoneSwitchedOffFreesThePowers) {
    Press();
    manager->Pick(*zones[0]);
    ASSERT_TRUE(manager->isAffectZoneWorking);
    zones[0]->Object().SetActive(false);
    EXPECT_FALSE(manager->isAffectZoneWorking);
    Steps(1);
    EXPECT_TRUE(manager->ActiveZone(AffectZoneType::Poison, nullptr));
}

}  // namespace
