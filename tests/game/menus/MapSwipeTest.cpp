/*
 * Checks how a pointer drag becomes a page change: first the bare arithmetic of
 * MapSwipe::Direction, then queued input on a map built by the fixture.
 */
#include "game/menus/MapSwipe.h"

#include <gtest/gtest.h>

#include "MapFixture.h"
#include "engine/input/Input.h"

using namespace engine;
using game::MapSwipe;

TEST(MapSwipeDirectionTest, OnlyALongMostlySidewaysSwipeTurnsThePage) {
    struct Case {
        Vec2 travel;
        // The limit is a share of the screen width: 1280 * 0.075 = 96, so 100 units turn the page
        // and 90 do not. Equal travel both ways, as in {150, -150}, is not sideways enough.
        int direction;
    } cases[] = {{{-200, 0}, -1}, {{200, 10}, 1},  {{-100, 0}, -1}, {{-90, 0}, 0},  {{0, 0}, 0},
                 {{-200, 250}, 0}, {{150, -150}, 0}, {{300, -100}, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(MapSwipe::Direction(c.travel, 1280, 0.075f), c.direction) << c.travel.x << ", " << c.travel.y;
    EXPECT_EQ(MapSwipe::Direction({-500, 0}, 0, 0.075f), 0) << "a screen without width";
}

namespace {
class MapSwipeTest : public testutil::MapTest {
  protected:
    // Press, move and release each get a frame of their own, then 0.3 seconds pass before the page
    // is read.
    void Swipe(Vec2 from, Vec2 to) {
        Input::QueuePointerButton(0, true, from);
        Frames(1);
        Input::QueuePointerMove(to);
        Frames(1);
        Input::QueuePointerButton(0, false, to);
        Frames(1);
        engine.RunFor(0.3f);
    }
};
}  // namespace

TEST_F(MapSwipeTest, SwipingLeftShowsTheNextPageAndRightThePageBefore) {
    Build({{1, 1}});
    mapPanel->AddComponent<MapSwipe>();
    OpenMap();
    Swipe({900, 300}, {500, 300});
    EXPECT_EQ(map->CurrentPage(), 1);
    Swipe({900, 300}, {500, 300});
    EXPECT_EQ(map->CurrentPage(), 2);
    Swipe({400, 300}, {900, 320});
    EXPECT_EQ(map->CurrentPage(), 1);
    Swipe({400, 300}, {420, 300});
    EXPECT_EQ(map->CurrentPage(), 1) << "a tap is not a swipe";
}
