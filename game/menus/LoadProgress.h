#pragma once
#include <string>

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace game {

/// The arithmetic of every loading bar: the splash's, the menu's level loading and the level's own
/// loading screen. A scene load reports 0..0.9 until it switches, so 0.9 and above fill the bar.
class LoadProgress {
  public:
    /// clamp(progress ÷ 0.9, 0, 1); NaN counts as 0.
    static float Fraction(float progress);
    /// The whole percent of a fraction, truncated: "45%" for 0.456, "100%" for 1 and above.
    static std::string PercentText(float fraction);
    /// Puts a fraction on a bar and its label; either may be missing.
    static void Show(engine::Slider* slider, engine::Text* label, float fraction);
};

}  // namespace game
