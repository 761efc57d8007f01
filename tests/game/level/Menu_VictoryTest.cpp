#include "game/level/Menu_Victory.h"

#include "game/level/GlobalValue.h"
#include "game/level/LevelMenuFixture.h"

using namespace engine;
using game::GlobalValue;
using game::Menu_Victory;

namespace {

class Menu_VictoryTest : public testutil::LevelMenuTest {
  protected:
    /// Starts the level, wins it with the wall at current/max and runs until the panel shows.
    void WinWith(float current, float maximum) {
        StartLevel();
        Menu().UpdateHealthbar(current, maximum);
        Gm().Victory();
        engine.RunFor(1.5f);
        ASSERT_TRUE(Shown("Victory Panel"));
        shownAt = Time::time;
    }
    int StarsShown() { return Shown("Star 1") + Shown("Star 2") + Shown("Star 3"); }
    bool ButtonsShown() { return Shown("Victory Menu Button") && Shown("Victory Restart Button"); }
    float shownAt = 0;
};

}  // namespace

TEST_F(Menu_VictoryTest, StarsFollowTheWallsHealthWithStrictThresholds) {
    struct Case {
        float fraction;
        int stars;
    };
    for (const Case& c : {Case{1, 3}, Case{0.81f, 3}, Case{0.8f, 2}, Case{0.51f, 2}, Case{0.5f, 1},
                          Case{0.001f, 1}, Case{0, 0}, Case{-0.2f, 0}, Case{std::nanf(""), 0}})
        EXPECT_EQ(Menu_Victory::StarsFor(c.fraction), c.stars) << c.fraction;
}

TEST_F(Menu_VictoryTest, ThreeStarsRevealSixTenthsApartThenTheButtonsAndTheStarsAreStored) {
    GlobalValue::levelPlaying = 2;
    WinWith(972, 1200);  // 81 %
    EXPECT_EQ(StarsShown(), 0);
    EXPECT_FALSE(ButtonsShown());
    Frames(1);  // the reveal starts with the panel's first frame
    EXPECT_EQ(PlaysOf("VictoryStinger"), 1);

    // Each moment lands within a frame of its time after the panel came up.
    struct Moment {
        float at;
        int stars;
        bool buttons;
    };
    for (const Moment& m : {Moment{0.58f, 0, false}, Moment{0.64f, 1, false}, Moment{1.18f, 1, false},
                            Moment{1.24f, 2, false}, Moment{1.78f, 2, false}, Moment{1.84f, 3, false},
                            Moment{2.28f, 3, false}, Moment{2.34f, 3, true}}) {
        engine.RunFor(shownAt + m.at - Time::time);
        EXPECT_EQ(StarsShown(), m.stars) << m.at;
        EXPECT_EQ(ButtonsShown(), m.buttons) << m.at;
    }
    EXPECT_EQ(PlaysOf("Star1") + PlaysOf("Star2") + PlaysOf("Star3"), 3);
    EXPECT_EQ(Gm().levelStarGot, 3);
    EXPECT_EQ(GlobalValue::LevelStar(2), 3);
    EXPECT_TRUE(Shown("Next Button"));
}

TEST_F(Menu_VictoryTest, StarsStoredForEachHealthAndNextOnlyWhenAnotherLevelFollows) {
    struct Case {
        int level;
        float current;
        int stars;
        bool next;
    };
    const Case cases[] = {
        {1, 600, 1, true},    // exactly half: one star
        {2, 960, 2, true},    // exactly 80 %: two
        {3, 1200, 3, false},  // the final level has no Next
        {4, 1200, 3, false},  // a level without data neither
    };
    for (const Case& c : cases) {
        GlobalValue::levelPlaying = c.level;
        Menu().RestarLevel();
        Frames(3);
        WinWith(c.current, 1200);
        engine.RunFor(2.5f);
        EXPECT_EQ(StarsShown(), c.stars) << c.level;
        EXPECT_EQ(GlobalValue::LevelStar(c.level), c.stars) << c.level;
        EXPECT_TRUE(ButtonsShown()) << c.level;
        EXPECT_EQ(Shown("Next Button"), c.next) << c.level;
    }
}

TEST_F(Menu_VictoryTest, TheStarsAreStoredTheMomentTheLevelIsWonSoLeavingDuringTheRevealKeepsThem) {
    GlobalValue::levelPlaying = 2;
    GlobalValue::LevelStar(2, 1);
    StartLevel();
    Menu().UpdateHealthbar(1100, 1200);
    Gm().Victory();
    EXPECT_EQ(GlobalValue::LevelStar(2), 3) << "before any panel";
    engine.RunFor(2.2f);  // the panel is up and the first star is out
    ASSERT_EQ(StarsShown(), 1);
    Menu().LoadHomeMenuScene();  // gone before the reveal is over
    engine.RunFor(1.0f);
    ASSERT_EQ(menuBuilds, 1);
    EXPECT_EQ(GlobalValue::LevelStar(2), 3);
}

TEST_F(Menu_VictoryTest, ABlowOnTheWallAfterVictoryChangesNeitherTheStarsShownNorStored) {
    GlobalValue::levelPlaying = 1;
    StartLevel();
    Menu().UpdateHealthbar(1200, 1200);
    Gm().Victory();
    // A bullet still in the air lands: the wall reports its new health to the HUD.
    Menu().UpdateHealthbar(100, 1200);
    engine.RunFor(1.5f + 2.5f);
    EXPECT_EQ(StarsShown(), 3);
    EXPECT_EQ(GlobalValue::LevelStar(1), 3);
    EXPECT_EQ(Gm().levelStarGot, 3);
}

TEST_F(Menu_VictoryTest, AWinWithoutAWallReportEarnsNoStarsAndShowsTheButtonsHalfASecondLater) {
    GlobalValue::levelPlaying = 1;
    GlobalValue::LevelStar(1, 2);
    StartLevel();
    Gm().Victory();
    engine.RunFor(1.5f);
    ASSERT_TRUE(Shown("Victory Panel"));
    engine.RunFor(0.45f);
    EXPECT_FALSE(ButtonsShown());
    engine.RunFor(0.1f);
    EXPECT_TRUE(ButtonsShown());
    EXPECT_EQ(StarsShown(), 0);
    EXPECT_EQ(GlobalValue::LevelStar(1), 2) << "no invented stars stored over the last win's";
    EXPECT_FALSE(Menu_Victory::WallHealthFraction().has_value());
}
