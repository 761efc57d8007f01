/*
 * Tests how the autopilot chooses a zone and a power when it strikes by itself. Each case places
 * two zones, one power still cooling down and one ready, then fills the zones through Crowd() and
 * calls TryUse() once. The autopilot learns of units from the wave manager's spawn list, so
 * Crowd() has to enter them there as well as put them in the scene.
 */
#include "game/archers/AffectZoneAutopilot.h"

#include "game/level/LevelEnemyManager.h"
#include "tests/game/archers/PowerFixture.h"

using namespace engine;
using game::AffectZone;
using game::AffectZoneType;

namespace {

class AffectZoneAutopilotTest : public testutil::PowerTest {
  protected:
    game::LevelEnemyManager* waves = nullptr;
    void SetUp() override {
        PowerTest::SetUp();
        waves = &scene().CreateObject("Waves").AddComponent<game::LevelEnemyManager>();
    }
    /// `living` units and `dead` ones standing in the zone centred at `x`, as spawned by the waves.
    void Crowd(float x, int living, int dead) {
        // Units stand 0.3 apart from one left of the centre, so the largest crowd here, six, spans
        // x - 1 to x + 0.5.
        for (int i = 0; i < living + dead; ++i) {
            testutil::ZoneTarget& u = Unit("Unit", {x - 1 + 0.3f * static_cast<float>(i), 0}, 5);
            waves->listEnemySpawned.emplace_back(&u.Object());
            if (i >= living) {
                // A unit gets one step to start up before it is struck down. It stays in the spawn
                // list afterwards, so the dead must be told apart by their state.
                Steps(1);
                u.TakeDamage(10, {0, 0}, {0, 0}, nullptr, game::BODYPART::NONE, nullptr, game::WEAPON_EFFECT::NONE);
            }
        }
    }
};

// With a power ready, the autopilot strikes the zone holding the most living units, once one holds
// at least four; the first ready power is the one it uses.
TEST_F(AffectZoneAutopilotTest, StrikesTheZoneWithTheMostLivingUnitsOnceOneHoldsFour) {
    struct Case {
        const char* name;
        int leftLiving, leftDead, rightLiving;
        int picked;  // -1: none
    };
    // In the last case the left zone holds six bodies but only three living units, so the right
    // one wins with four.
    const Case cases[] = {
        {"three in each", 3, 0, 3, -1},
        {"four on the right", 3, 0, 4, 1},
        {"more on the left", 6, 0, 4, 0},
        {"the dead do not count", 3, 3, 4, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AffectZone& left = Zone("Left", {-4, 0});
        AffectZone& right = Zone("Right", {4, 0});
        // Made first but with a start delay of 5, so it is not ready after two steps and the
        // autopilot has to pass over it.
        Button(AffectZoneType::Lighting, 5);
        PowerButton ice = Button(AffectZoneType::Frozen);
        Crowd(-4, c.leftLiving, c.leftDead);
        Crowd(4, c.rightLiving, 0);
        Steps(2);
        game::AffectZoneAutopilot pilot;
        EXPECT_EQ(pilot.TryUse(), c.picked >= 0);
        AffectZone* zones[2] = {&left, &right};
        for (int i = 0; i < 2; ++i) EXPECT_EQ(zones[i]->IsWorking(), i == c.picked) << i;
        if (c.picked >= 0) {
            EXPECT_EQ(zones[c.picked]->ZoneType(), AffectZoneType::Frozen) << "the lightning is not ready yet";
            // Still the full cool-down, since no frame has run since the strike.
            EXPECT_FLOAT_EQ(ice.power->CoolDownCounter(), ice.power->coolDown);
            EXPECT_FALSE(pilot.TryUse()) << "one power at a time";
        }
        // Clears what the case put in the scene but keeps the fixture's own objects and the pooled
        // ones, which the next case uses again.
        for (const auto& root : scene().Roots())
            if (root->name != "Waves" && root->name != "Area Powers" && root->name != "Pool" &&
                root->name != "SoundManager" && root->name != "Main Camera" && !root->isPooled)
                Destroy(*root);
        for (const auto& zone : manager->affectZoneList)
            if (zone) Destroy(zone->Object());
        manager->affectZoneList.clear();
        // Reset by hand, since a flag left set by this case's strike would make the next TryUse()
        // refuse.
        manager->isAffectZoneWorking = manager->isChecking = false;
        waves->listEnemySpawned.clear();
        Steps(1);
    }
}

}  // namespace
