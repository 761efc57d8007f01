/*
 * Fades a canvas group by setting its starting alpha at once and handing the rest to an `MMFade`
 * task. Showing and hiding look up missing references themselves, so neither depends on `Start`
 * having run.
 */
#include "game/level/BlackScreenUI.h"

#include "game/view/MMFade.h"

namespace game {

void BlackScreenUI::Start() {
    instance = this;
    Find();
}

void BlackScreenUI::OnDestroy() {
    // Another instance may have registered since, and its reference must survive this one's
    // removal.
    if (instance.Get() == this) instance = nullptr;
}

void BlackScreenUI::Find() {
    if (!canvas) canvas = GetComponentInParent<engine::CanvasGroup>();
    if (!image) image = GetComponent<engine::Image>();
}

void BlackScreenUI::Show(float timer, engine::Rgba color) {
    Find();
    if (auto* img = image.Get()) img->color = color;
    if (auto* group = canvas.Get()) {
        group->alpha = 0;
        StartTask(MMFade::FadeCanvasGroup(canvas, timer, 1));
    }
}

void BlackScreenUI::Show(float timer) {
    Show(timer, engine::Rgba{0, 0, 0, 1});
}

void BlackScreenUI::Hide(float timer) {
    Find();
    if (auto* group = canvas.Get()) {
        group->alpha = 1;
        StartTask(MMFade::FadeCanvasGroup(canvas, timer, 0));
    }
}

}  // namespace game
