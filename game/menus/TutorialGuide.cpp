/*
 * Runs the lesson as a state machine driven by Update: StepDone tests the current step, and Enter
 * swaps the hints and records the time and camera position the next test measures from. Steps
 * advance in enum order, at most one per frame. The last step, or the level ending, leads to a
 * single scene change.
 */
#include "game/menus/TutorialGuide.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/archers/AffectZoneButton.h"
#include "game/archers/AffectZoneManager.h"
#include "game/archers/ArrowProjectile.h"
#include "game/archers/BoostItemUI.h"
#include "game/archers/BuyCharacterBtn.h"
#include "game/level/GameManager.h"
#include "game/level/MenuManager.h"

namespace game {

void TutorialGuide::VisitFields(engine::FieldVisitor& v) {
    v.Field("watchHint", watchHint);
    v.Field("dragHint", dragHint);
    v.Field("boostHint", boostHint);
    v.Field("powerHint", powerHint);
    v.Field("archerHint", archerHint);
    v.Field("doneHint", doneHint);
    v.Field("watchSeconds", watchSeconds);
    v.Field("dragDistance", dragDistance);
    v.Field("doneSeconds", doneSeconds);
}

void TutorialGuide::Start() {
    // Hints may have been left active in the scene, so all are hidden before the first one is
    // shown.
    for (Step s : {Step::Watch, Step::Drag, Step::Boost, Step::Power, Step::Archer, Step::Done})
        if (engine::SceneObject* hint = Hint(s)) hint->SetActive(false);
    Enter(Step::Watch);
}

engine::SceneObject* TutorialGuide::Hint(Step s) const {
    switch (s) {
        case Step::Watch: return watchHint.Get();
        case Step::Drag: return dragHint.Get();
        case Step::Boost: return boostHint.Get();
        case Step::Power: return powerHint.Get();
        case Step::Archer: return archerHint.Get();
        case Step::Done: return doneHint.Get();
    }
    return nullptr;
}

float TutorialGuide::CameraX() const {
    engine::Camera* camera = engine::Camera::main.Get();
    return camera ? camera->Object().GetTransform().Position().x : 0;
}

void TutorialGuide::Enter(Step s) {
    // The old hint has to be hidden before step is overwritten, because Hint looks it up by the
    // current step.
    if (engine::SceneObject* previous = Hint(step)) previous->SetActive(false);
    step = s;
    stepStart = engine::Time::time;
    cameraStart = CameraX();
    if (engine::SceneObject* hint = Hint(step)) hint->SetActive(true);
}

bool TutorialGuide::StepDone() {
    // A step with no hint counts as done at once. Done is exempt, so its closing wait of
    // doneSeconds applies even without a hint.
    if (step != Step::Done && !Hint(step)) return true;
    switch (step) {
        case Step::Watch:
            // The first sighting is kept, so the arrow may vanish during the wait: seen at 2 s
            // with watchSeconds 4, the step ends at 6 s. The value -1 means none seen yet, and
            // testing it first spares the search once one has been.
            if (firstShot < 0 && engine::FindObjectOfType<ArrowProjectile>()) firstShot = engine::Time::time;
            return firstShot >= 0 && engine::Time::time - firstShot >= watchSeconds;
        // Either direction counts: from x = 3, reaching 1.5 or 4.5 completes a distance of 1.5.
        case Step::Drag: return std::fabs(CameraX() - cameraStart) >= dragDistance;
        case Step::Boost: {
            BoostItemUI* boosts = BoostItemUI::Instance();
            if (!boosts) return true;  // a level without boosts has nothing to teach here
            using B = BoostItemUI::Boost;
            return boosts->IsRunning(B::DoubleArrow) || boosts->IsRunning(B::PoisonArrow) ||
                   boosts->IsRunning(B::FreezeArrow);
        }
        case Step::Power: {
            AffectZoneManager* zones = AffectZoneManager::Instance();
            if (!zones) return true;
            if (zones->isAffectZoneWorking) return true;
            // A button still cooling down shows that a power was used, even if its strike is
            // already over.
            for (AffectZoneButton* button : engine::FindObjectsOfType<AffectZoneButton>())
                if (button->CoolDownCounter() > 0) return true;
            return false;
        }
        case Step::Archer: {
            const auto buttons = engine::FindObjectsOfType<BuyCharacterBtn>();
            if (buttons.empty()) return true;
            for (BuyCharacterBtn* button : buttons)
                if (button->numberCharacterAlive() > 0) return true;
            return false;
        }
        case Step::Done: return engine::Time::time - stepStart >= doneSeconds;
    }
    return false;
}

void TutorialGuide::Update() {
    // Update can run again before the menu scene takes over, and the flag keeps it from asking for
    // the load twice.
    if (leaving) return;
    GameManager* gm = GameManager::Instance();
    const bool ended = gm && gm->LevelEnded();
    if (!ended && !StepDone()) return;
    if (step == Step::Done || ended) {
        // Back to the menu the way the level's own buttons go, behind the loading screen.
        leaving = true;
        if (MenuManager* menu = MenuManager::Instance())
            menu->LoadHomeMenuScene();
        else
            engine::SceneManager::LoadScene("Menu");
        return;
    }
    // Relies on the enum listing the steps in teaching order with Done last; Done itself has
    // returned above, so the increment stays within the enum.
    Enter(static_cast<Step>(static_cast<int>(step) + 1));
}

}  // namespace game
