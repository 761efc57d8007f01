/*
 * Starts a removal countdown on each enabling; `destroyAfterTime` is read only after the one-frame
 * wait, so a change before then counts.
 */
#include "game/view/AutoDestroy.h"

namespace game {

void AutoDestroy::OnEnable() {
    StartTask(RemoveLater());
}

engine::TimedTask AutoDestroy::RemoveLater() {
    co_await engine::NextFrame();
    co_await engine::WaitSeconds(destroyAfterTime);
    if (onlyDisactive || Object().isPooled)
        Object().SetActive(false);
    else
        engine::Destroy(Object());
}

}  // namespace game
