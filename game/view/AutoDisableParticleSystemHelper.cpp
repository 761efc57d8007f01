#include "game/view/AutoDisableParticleSystemHelper.h"

#include "engine/render/ParticleSystem.h"

namespace game {

void AutoDisableParticleSystemHelper::OnEnable() {
    StartTask(WatchParticles());
}

engine::TimedTask AutoDisableParticleSystemHelper::WatchParticles() {
    for (;;) {
        co_await engine::WaitSeconds(kCheckInterval);
        bool alive = false;
        for (const engine::ParticleSystem* particles :
             Object().GetComponentsInChildren<engine::ParticleSystem>())
            alive = alive || particles->IsAlive(false);
        if (alive) continue;
        if (OnlyDeactivate || Object().isPooled)
            Object().SetActive(false);
        else
            engine::Destroy(Object());
        co_return;
    }
}

}  // namespace game
