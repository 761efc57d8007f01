#pragma once
#include <vector>

#include "engine/Engine.h"

namespace game {

/// The tutorial's teacher: shows one step's hint at a time and moves on when the player has done
/// what it asks, then goes back to the menu. The steps, in order:
/// - `watchHint`: watch the archers; done `watchSeconds` after the first arrow flies;
/// - `dragHint`: drag the battlefield; done once the camera has moved `dragDistance` units;
/// - `boostHint`: press a boost; done while any boost runs;
/// - `powerHint`: use an area power; done once one strikes or cools down;
/// - `archerHint`: place an extra archer; done once one stands;
/// - `doneHint`: well done; after `doneSeconds` the menu loads.
/// A step without its hint is skipped. The level ending early (won or lost) also ends the lesson.
class TutorialGuide : public engine::Component {
    FORTRESS_COMPONENT(TutorialGuide)
  public:
    enum class Step { Watch, Drag, Boost, Power, Archer, Done };

    engine::Ref<engine::SceneObject> watchHint, dragHint, boostHint, powerHint, archerHint, doneHint;
    float watchSeconds = 4;
    float dragDistance = 1.5f;
    float doneSeconds = 3;

    void VisitFields(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    Step Current() const { return step; }

  private:
    engine::SceneObject* Hint(Step s) const;
    void Enter(Step s);
    bool StepDone();
    float CameraX() const;

    Step step = Step::Watch;
    float stepStart = 0;    // game time the step began
    float firstShot = -1;   // game time of the first arrow seen
    float cameraStart = 0;  // camera x when the drag step began
    bool leaving = false;
};

}  // namespace game
