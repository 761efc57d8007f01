/*
 * Polls an effect's particle systems from a task started on each enabling, and removes the object
 * at the first check that finds none alive.
 */
#include "game/view/AutoDisableParticleSystemHelper.h"

#include "engine/render/ParticleSystem.h"

namespace game {

void AutoDisableParticleSystemHelper::OnEnable() {
    StartTask(WatchParticles());
}

engine::TimedTask AutoDisableParticleSystemHelper::WatchParticles() {
    for (;;) {
        co_await engine::WaitSeconds(kCheckInterval);
        // Gathered anew at each check, so no pointer from before the wait is used after it.
        particles.clear();
        Object().GetComponentsInChildren(particles);
        bool alive = false;
        for (const engine::ParticleSystem* p : particles) alive = alive || p->IsAlive(false);
        if (alive) continue;
        if (OnlyDeactivate || Object().isPooled)
            Object().SetActive(false);
        else
            engine::Destroy(Object());
        co_return;
    }
}

}  // namespace game
