/*
 * Tests the experience a dying unit adds to the GameManager's currentExp: five or six points, once
 * per life, with no sound, and just an error line when no manager exists. Switching the unit off
 * and on begins its next life.
 */
#include "game/enemies/GiveExpWhenDie.h"

#include <set>

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioDevice.h"
#include "game/GameFixture.h"
#include "game/level/GameManager.h"

using namespace engine;
using game::GiveExpWhenDie;

namespace {
class GiveExpWhenDieTest : public testutil::GameTest {
  protected:
    game::GameManager* gm = nullptr;
    GiveExpWhenDie* reward = nullptr;
    void SetUp() override {
        // The null device records plays, and the cast to NullAudioDevice in the first test relies
        // on it being in use.
        Audio::UseNull();
        gm = &scene().CreateObject("GameManager").AddComponent<game::GameManager>();
        reward = &scene().CreateObject("unit").AddComponent<GiveExpWhenDie>();
        Frames(1);
        gm->currentExp = 100;
    }
};
}  // namespace

TEST_F(GiveExpWhenDieTest, AddsFiveOrSixToTheLevelsPoolOncePerLifeWithoutTextOrSound) {
    Random::Seed(3);
    std::set<int> seen;
    auto& device = dynamic_cast<NullAudioDevice&>(Audio::Device());
    device.ClearPlays();
    int total = 0;
    for (int i = 0; i < 200; ++i) {
        reward->Object().SetActive(false);
        reward->Object().SetActive(true);
        int a = reward->GiveExp();
        EXPECT_EQ(reward->GiveExp(), 0) << "once per death";
        seen.insert(a);
        total += a;
    }
    EXPECT_EQ(seen, (std::set<int>{5, 6})) << "7 is the excluded bound";
    // The total holds the first payment of each life, so a hidden second payment would show up
    // here too.
    EXPECT_EQ(gm->currentExp, 100 + total);
    EXPECT_TRUE(device.Plays().empty());
}

TEST_F(GiveExpWhenDieTest, WithoutALevelControllerItIsAnErrorLineAndNothingBreaks) {
    Destroy(gm->Object());
    // Completes the destruction before the reward looks for its manager.
    Frames(1);
    LogCapture log;
    reward->GiveExp();
    EXPECT_TRUE(log.Contains("no GameManager", LogLevel::Error));
}
