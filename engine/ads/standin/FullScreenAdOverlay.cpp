/*
 * Counts an ad's time on screen and decides when it may be closed. `Update` adds the frame's time,
 * gives a rewarded ad's reward once, and lets `Refresh` bring the widgets in line.
 */
#include "engine/ads/standin/FullScreenAdOverlay.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ads/standin/AdTexts.h"
#include "engine/core/Time.h"
#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void FullScreenAdOverlay::Update() {
    if (closed) return;
    elapsed += Time::unscaledDeltaTime;
    if (rewarded && !rewardGiven && CanClose()) {
        rewardGiven = true;
        if (onReward) onReward();
    }
    Refresh();
}

void FullScreenAdOverlay::Refresh() {
    bool done = CanClose();
    if (SceneObject* button = closeButton.Get()) button->SetActive(done);
    if (Text* t = countdown.Get()) {
        // Rounds up, so 2.5 seconds left reads "3" and the count shows "1" until the end.
        std::string seconds = std::to_string(static_cast<int>(std::ceil(std::max(0.0f, closeAfter - elapsed))));
        if (!done)
            t->text = AdTexts::Get(rewarded ? "ads.reward_in" : "ads.close_in", seconds);
        else
            t->text = rewarded ? AdTexts::Get("ads.reward_earned") : "";
    }
    // A zero length shows a full bar instead of dividing by zero.
    if (RectTransform* fill = progressFill.Get())
        fill->anchorMax.x = closeAfter > 0 ? std::clamp(elapsed / closeAfter, 0.0f, 1.0f) : 1.0f;
}

void FullScreenAdOverlay::Close() {
    if (closed || !CanClose()) return;
    // Set first, so a repeated close or a late click does nothing.
    closed = true;
    Destroy(Object());
    if (onClose) onClose();
}

void FullScreenAdOverlay::Click() {
    if (!closed && onClick) onClick();
}

}  // namespace engine
