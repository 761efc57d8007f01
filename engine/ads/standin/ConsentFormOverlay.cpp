/*
 * The first answer wins: it removes the form's object, then goes to `onAnswer`.
 */
#include "engine/ads/standin/ConsentFormOverlay.h"

#include "engine/loop/Engine.h"
#include "engine/scene/SceneObject.h"

namespace engine {

void ConsentFormOverlay::Answer(bool agreed) {
    if (answered) return;
    answered = true;
    Destroy(Object());
    if (onAnswer) onAnswer(agreed);
}

}  // namespace engine
