/*
 * Follows one pointer press from button down to button up and judges only the distance between the
 * two points, so the path in between does not matter. `Update` records, `Direction` decides, and
 * the map's `Next` or `Pre` acts.
 */
#include "game/menus/MapSwipe.h"

#include <cmath>

#include "engine/input/Input.h"
#include "game/menus/MapControllerUI.h"

namespace game {

void MapSwipe::VisitFields(engine::FieldVisitor& v) {
    v.Field("minimumFraction", minimumFraction);
}

void MapSwipe::OnEnable() {
    // A press that began before the map opened (the Play button's) is not a swipe.
    pressed = false;
}

// On a screen 1000 wide with a fraction of 0.08 the threshold is 80: a travel of (-100, 30) gives
// -1, (60, 0) is too short, and (100, 100) is not more sideways than vertical, so both give 0.
int MapSwipe::Direction(engine::Vec2 travel, float screenWidth, float minimumFraction) {
    if (!(screenWidth > 0)) return 0;
    if (std::fabs(travel.x) < minimumFraction * screenWidth || std::fabs(travel.x) <= std::fabs(travel.y)) return 0;
    return travel.x < 0 ? -1 : 1;
}

void MapSwipe::Update() {
    if (engine::Input::GetMouseButtonDown(0)) {
        pressed = true;
        start = engine::Input::MousePosition();
        return;
    }
    if (!pressed || !engine::Input::GetMouseButtonUp(0)) return;
    pressed = false;
    const int direction = Direction(engine::Input::MousePosition() - start,
                                    static_cast<float>(engine::Screen::width), minimumFraction);
    MapControllerUI* map = GetComponent<MapControllerUI>();
    if (!map || direction == 0) return;
    if (direction < 0)
        map->Next();
    else
        map->Pre();
}

}  // namespace game
