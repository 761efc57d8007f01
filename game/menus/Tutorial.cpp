/*
 * Hides the hint at start, then runs two timers: one looks for an arrow every 0.1 seconds, the
 * other reveals the hint after the delay.
 */
#include "game/menus/Tutorial.h"

#include "game/archers/ArrowProjectile.h"

namespace game {

void Tutorial::VisitFields(engine::FieldVisitor& v) {
    v.Field("delayShow", delayShow);
    v.Field("canvasG", canvasG);
}

void Tutorial::DeclareOperations(engine::Operations& ops) {
    ops.Add("CheckFireOrNot", &Tutorial::CheckFireOrNot);
    ops.Add("ShowTutorial", &Tutorial::ShowTutorial);
}

void Tutorial::Start() {
    if (auto* group = canvasG.Get()) group->alpha = 0;
    InvokeRepeating("CheckFireOrNot", 0, 0.1f);
    Invoke("ShowTutorial", delayShow);
}

void Tutorial::CheckFireOrNot() {
    if (!engine::FindObjectOfType<ArrowProjectile>()) return;
    // Stops the repeating check and also a reveal that is still pending.
    CancelInvoke();
    Object().SetActive(false);
}

void Tutorial::ShowTutorial() {
    if (auto* group = canvasG.Get()) group->alpha = 1;
}

}  // namespace game
