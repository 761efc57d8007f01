/*
 * Checks how a level button gets its look and what a press on it does. The first test calls the
 * static LookFor with plain numbers; the others store progress in GlobalValue, build a map, open
 * it and read the faces, the page and the scene. Progress is stored before the map opens, because
 * that is when the buttons are set up. A press goes through the main menu, which loads the level.
 */
#include "game/menus/Level.h"

#include <gtest/gtest.h>

#include <climits>

#include "MapFixture.h"
#include "engine/ui/Button.h"
#include "game/level/GlobalValue.h"

using namespace engine;
using game::GlobalValue;
using game::Level;
using Face = game::Level::Face;

// With 5 levels won, level 5 is passed, 6 is open and 7 is locked, unless isUnlock gives it the
// passed face. Stars light only on a passed face and stay within 0 to 3, so a stored 7 lights
// three and -2 none. At the int limit there is no number after the last, so level INT_MAX reads as
// the next one to play.
TEST(LevelLookTest, LocksOpenFacesAndStarsFollowTheLevelsWon) {
    struct Case {
        int levelPass, level;
        bool isUnlock;
        int stored;
        bool open;
        Face face;
        int stars;
    } cases[] = {
        {0, 1, false, 0, true, Face::Open, 0},                    // a fresh install: level 1 is next
        {0, 2, false, 0, false, Face::Lock, 0},
        {5, 3, false, 2, true, Face::Pass, 2},                    // won, with its stars
        {5, 5, false, 3, true, Face::Pass, 3},
        {5, 6, false, 0, true, Face::Open, 0},                    // the next to play
        {5, 7, false, 3, false, Face::Lock, 0},                   // stale stars of a locked level stay dark
        {5, 9, true, 0, true, Face::Pass, 0},                     // unlocked ahead: passed, no stars
        {5, 4, false, 7, true, Face::Pass, 3},                    // a damaged count lights three at most
        {5, 4, false, -2, true, Face::Pass, 0},
        {INT_MAX, 30, false, 1, true, Face::Pass, 1},             // no wrap at the int limit
        {INT_MAX, INT_MAX, false, 0, true, Face::Open, 0},
        {INT_MAX - 1, INT_MAX, false, 0, true, Face::Open, 0},
        {1000 + 12, 30, false, 0, true, Face::Pass, 0},           // the developer unlock opens all
    };
    for (const Case& c : cases) {
        Level::Look look = Level::LookFor(c.levelPass, c.level, c.isUnlock, c.stored);
        EXPECT_EQ(look.open, c.open) << "won " << c.levelPass << ", level " << c.level;
        EXPECT_EQ(look.face, c.face) << "won " << c.levelPass << ", level " << c.level;
        EXPECT_EQ(look.stars, c.stars) << "won " << c.levelPass << ", level " << c.level;
    }
}

namespace {
class LevelTest : public testutil::MapTest {};
}  // namespace

TEST_F(LevelTest, ButtonsShowTheStoredProgressOnceTheMapFirstOpens) {
    GlobalValue::SetLevelPass(2);
    GlobalValue::LevelStar(1, 3);
    GlobalValue::LevelStar(2, 1);
    // Each entry is a world and a level, and the fifth also has the unlock flag: with 2 levels won
    // it would otherwise be locked like level 4.
    Build({{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5, true}});
    EXPECT_EQ(faces[0].number->text, "") << "nothing is set up while the map is hidden";
    OpenMap();

    struct Want {
        bool lock, open, pass;
        int stars;
    } want[] = {{false, false, true, 3}, {false, false, true, 1}, {false, true, false, 0},
                {true, false, false, 0}, {false, false, true, 0}};
    for (size_t i = 0; i < buttons.size(); ++i) {
        const auto& f = faces[i];
        SCOPED_TRACE("level " + std::to_string(buttons[i]->level));
        EXPECT_EQ(f.number->text, std::to_string(buttons[i]->level));
        EXPECT_EQ(f.lock->ActiveSelf(), want[i].lock);
        EXPECT_EQ(f.open->ActiveSelf(), want[i].open);
        EXPECT_EQ(f.pass->ActiveSelf(), want[i].pass);
        EXPECT_EQ(f.stars->ActiveSelf(), want[i].pass) << "the star frame goes with the passed face";
        // Stars light from the left: a count of 1 lights the first and leaves two dark.
        for (int s = 0; s < 3; ++s) EXPECT_EQ(f.star[s]->ActiveSelf(), s < want[i].stars) << "star " << s + 1;
        EXPECT_EQ(buttons[i]->GetComponent<engine::Button>()->interactable, !want[i].lock);
    }
}

TEST_F(LevelTest, ButtonsPastTheCampaignHideAndTheNextLevelTurnsTheMapToItsWorld) {
    // With 12 won the next level is 13, which lies in world 2. Pages count from 0, so that is page
    // 1, with the strip moved left by one page of 720.
    GlobalValue::SetLevelPass(12);
    Build({{1, 1}, {2, 13}, {2, 14}, {3, 21}}, 14);
    OpenMap();
    EXPECT_FALSE(buttons[3]->Object().ActiveSelf()) << "level 21 is past the 14 levels there are";
    EXPECT_TRUE(buttons[2]->Object().ActiveSelf());
    EXPECT_EQ(map->CurrentPage(), 1);
    EXPECT_EQ(label->text, "2/3");
    EXPECT_FLOAT_EQ(strip->anchoredPosition.x, -720);
}

TEST_F(LevelTest, PressingAnOpenLevelLoadsItAndASecondPressDuringTheLoadChangesNothing) {
    // Both levels can be played with 5 won, so the second press below is refused only because a
    // load is under way.
    GlobalValue::SetLevelPass(5);
    Build({{1, 3}, {1, 6}});
    OpenMap();
    // Forgets the sounds of opening the map, so the click found below belongs to the press.
    device->ClearPlays();
    buttons[1]->Play();
    EXPECT_EQ(GlobalValue::levelPlaying, 6);
    EXPECT_TRUE(Played("Click"));
    EXPECT_TRUE(home->Loading->ActiveSelf());
    buttons[0]->Play();
    EXPECT_EQ(GlobalValue::levelPlaying, 6) << "the first press holds";
    Frames(3);
    EXPECT_EQ(scene().Name(), "Playing");
    EXPECT_EQ(GlobalValue::levelPlaying, 6);
}

TEST_F(LevelTest, WithoutAMainMenuAPressLogsAndLoadsNothing) {
    Build({{1, 1}});
    OpenMap();
    Destroy(home->Object());
    // The frame lets the destruction take effect before the press.
    Frames(1);
    LogCapture log;
    // Differs from the button's level 4, so a press that got through would show in the value.
    GlobalValue::levelPlaying = 1;
    buttons[0]->level = 4;
    buttons[0]->Play();
    Frames(2);
    EXPECT_EQ(GlobalValue::levelPlaying, 1);
    EXPECT_EQ(scene().Name(), "Menu");
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
}
