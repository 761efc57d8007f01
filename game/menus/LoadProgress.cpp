/*
 * Converts a scene load's progress into a bar fraction and a percent label, keeping NaN and
 * out-of-range values away from both results.
 */
#include "game/menus/LoadProgress.h"

#include <cmath>

namespace game {

float LoadProgress::Fraction(float progress) {
    // A progress of 0.45 gives 0.5, which PercentText turns into "50%".
    float p = progress / 0.9f;
    return std::isnan(p) ? 0.0f : engine::math::Clamp01(p);
}

std::string LoadProgress::PercentText(float fraction) {
    // Clamping before the cast keeps the number within what an int can hold.
    float f = std::isnan(fraction) ? 0.0f : engine::math::Clamp01(fraction);
    return std::to_string(static_cast<int>(f * 100)) + "%";
}

void LoadProgress::Show(engine::Slider* slider, engine::Text* label, float fraction) {
    if (slider) slider->SetValue(fraction);
    if (label) label->text = PercentText(fraction);
}

}  // namespace game
