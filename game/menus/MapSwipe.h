#pragma once
#include "engine/Engine.h"

namespace game {

/// Turns the world map's page with a swipe: a press and release that travelled sideways by more
/// than `minimumFraction` of the screen width, and more sideways than up or down, turns to the next
/// page (swiped left) or the page before (swiped right) through the map's own arrows, so a swipe
/// during a page change is ignored just as a press of an arrow is. Sits on the MapControllerUI's
/// object and reads the pointer itself, so a swipe that starts on a level button counts too.
class MapSwipe : public engine::Component {
    FORTRESS_COMPONENT(MapSwipe)
  public:
    float minimumFraction = 0.08f;

    void VisitFields(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void Update() override;

    /// -1 for a swipe to the left (the next page), +1 to the right (the page before), 0 for none,
    /// with the pointer's travel in pixels on a screen `screenWidth` pixels wide.
    static int Direction(engine::Vec2 travel, float screenWidth, float minimumFraction);

  private:
    bool pressed = false;
    engine::Vec2 start{};
};

}  // namespace game
