/*
 * Checks the pages of the level map: their label and offset, the arrows, the jump to a world, the
 * music and the developer unlock. The fixture's map has three pages of 720 units, so its strip
 * stands at 0, -720 or -1440. An arrow press starts a turn that takes a moment and ignores other
 * presses meanwhile, so the tests let the engine run before reading the result, while a jump to a
 * world is done at once.
 */
#include "game/menus/MapControllerUI.h"

#include <gtest/gtest.h>

#include <climits>

#include "MapFixture.h"
#include "game/level/GlobalValue.h"

using namespace engine;
using game::GlobalValue;
using game::MapControllerUI;

// Positions count from 0 and labels from 1. The last offset is one page less than the strip is
// long: 3 pages of 720 give -1440. Zero pages count as one, which gives 0 and not a positive
// offset.
TEST(MapPagesTest, TheLabelIsThePageNumberOverThePages) {
    struct Case {
        int currentPos, pages;
        const char* label;
    } cases[] = {{0, 3, "1/3"}, {1, 3, "2/3"}, {2, 3, "3/3"}, {0, 1, "1/1"}, {9, 10, "10/10"}};
    for (const Case& c : cases) EXPECT_EQ(MapControllerUI::PageLabel(c.currentPos, c.pages), c.label);
    EXPECT_FLOAT_EQ(MapControllerUI::LastOffset(720, 3), -1440);
    EXPECT_FLOAT_EQ(MapControllerUI::LastOffset(720, 1), 0);
    EXPECT_FLOAT_EQ(MapControllerUI::LastOffset(720, 0), 0) << "no pages reads as one";
}

namespace {
class MapControllerUITest : public testutil::MapTest {
  protected:
    /// A press of the right arrow (`next`) or the left one, run to its end.
    void Turn(bool next) {
        if (next)
            map->Next();
        else
            map->Pre();
        // Lets the turn finish, since a press that came during it would be ignored.
        engine.RunFor(0.2f);
    }
};
}  // namespace

TEST_F(MapControllerUITest, ArrowsTurnAPageAtATimeBetweenTheEndsAndClickEvenThere) {
    Build({{1, 1}});
    OpenMap();
    EXPECT_EQ(label->text, "1/3") << "a fresh install stays on the first page";
    // Starts with a left press on the first page and presses right once more on the last; at both
    // ends the page and the strip stay where they are.
    struct Step {
        bool next;
        int page;
        float x;
    } steps[] = {{false, 0, 0},     {true, 1, -720},  {true, 2, -1440}, {true, 2, -1440},
                 {false, 1, -720},  {false, 0, 0},    {false, 0, 0}};
    for (const Step& s : steps) {
        // Cleared for each step, so the click must come from this press, even where no page turns.
        device->ClearPlays();
        Turn(s.next);
        SCOPED_TRACE(std::string(s.next ? "Next" : "Pre") + " to page " + std::to_string(s.page + 1));
        EXPECT_TRUE(Played("Click"));
        EXPECT_EQ(map->CurrentPage(), s.page);
        EXPECT_FLOAT_EQ(map->TargetX(), s.x);
        EXPECT_FLOAT_EQ(strip->anchoredPosition.x, s.x);
        EXPECT_EQ(label->text, MapControllerUI::PageLabel(s.page, 3));
        EXPECT_TRUE(map->AllowPressButton());
    }
}

TEST_F(MapControllerUITest, APageTurnsUnderAShortFlashAndIgnoresPressesUntilItHas) {
    Build({{1, 1}});
    OpenMap();
    map->Next();
    Frames(1);
    EXPECT_GT(blackGroup->alpha, 0.0f) << "the flash is on";
    EXPECT_FLOAT_EQ(strip->anchoredPosition.x, 0) << "the strip moves under the flash";
    // Both presses fall within the turn begun above.
    map->Next();
    map->Pre();
    engine.RunFor(0.3f);
    EXPECT_EQ(map->CurrentPage(), 1) << "the second press was ignored";
    EXPECT_EQ(label->text, "2/3");
    EXPECT_FLOAT_EQ(strip->anchoredPosition.x, -720);
    EXPECT_EQ(blackGroup->alpha, 0.0f) << "and the screen is clear again";
}

TEST_F(MapControllerUITest, SetCurrentWorldTurnsAtOnceRelativeToThePageShownWithinTheStrip) {
    Build({{1, 1}});
    OpenMap();
    // The jump is by world minus one from the page shown: world 3 moves two pages, from 0 to 2.
    // World 1 moves none, so the call below stays on page 2 instead of going back to the first.
    map->SetCurrentWorld(3);
    EXPECT_EQ(map->CurrentPage(), 2);
    EXPECT_FLOAT_EQ(strip->anchoredPosition.x, -1440);
    EXPECT_EQ(blackGroup->alpha, 0.0f) << "no flash";
    map->SetCurrentWorld(1);
    EXPECT_EQ(map->CurrentPage(), 2) << "world 1 is no turn at all";
}

TEST_F(MapControllerUITest, TheMapPlaysItsMusicWhileOpenAndTheMenusWhenClosed) {
    Build({{1, 1}});
    // Must exist before the map opens, because the warning is written at that moment. The text is
    // matched letter for letter, so it has to stay spelled as the map logs it.
    LogCapture log;
    OpenMap();
    EXPECT_TRUE(log.Contains("ON ENALBE", LogLevel::Warning));
    ASSERT_NE(game::SoundManager::Instance(), nullptr);
    EXPECT_EQ(game::SoundManager::Instance()->MusicSource()->Clip().Name(), "BattleTheme");
    home->OpenMap(false);
    // The panel closes a little after the call, so the frames have to pass before it is checked.
    Frames(3);
    EXPECT_FALSE(mapPanel->ActiveSelf());
    EXPECT_EQ(game::SoundManager::Instance()->MusicSource()->Clip().Name(), "MenuTheme");
    home->OpenMap(true);
    Frames(3);
    EXPECT_EQ(map->CurrentPage(), 0) << "reopening keeps the page";
}

TEST_F(MapControllerUITest, TheDeveloperUnlockOpensAThousandLevelsMoreAndReloadsTheMenu) {
    Build({{1, 1}});
    GlobalValue::SetLevelPass(3);
    OpenMap();
    map->UnlockAllLevels();
    EXPECT_EQ(GlobalValue::LevelPass(), 1003);
    Frames(3);
    EXPECT_EQ(scene().Name(), "Menu");
    EXPECT_FALSE(mapPanel->ActiveSelf()) << "a fresh menu, built anew";
    // Adding 1000 here would overflow an int, so the sum has to stop at INT_MAX.
    GlobalValue::SetLevelPass(INT_MAX - 10);
    // The reload left a new menu with its map closed, so it is opened again before the second
    // unlock.
    OpenMap();
    map->UnlockAllLevels();
    EXPECT_EQ(GlobalValue::LevelPass(), INT_MAX) << "stops at the limit";
}
