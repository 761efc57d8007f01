#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vec.h"

namespace engine {

/// An immediate-mode text drawer for overlays and diagnostics: what is drawn this frame is shown
/// on top of everything at the end of the frame and then forgotten, so callers draw again each frame.
/// Positions are screen pixels from the top-left corner (y down) and sizes are screen pixels, not
/// reference pixels: the overlay keeps its size on any screen.
class DebugText {
  public:
    enum class Align { Left = 0, Center = 1, Right = 2 };
    struct Item {
        float x = 0, y = 0, width = 0;
        std::string text;
        int size = 14;
        Rgba colour;
        Align align = Align::Left;
    };

    static void Draw(float x, float y, std::string_view text, int size, Rgba colour);
    /// Within a line `width` pixels wide, aligned.
    static void Draw(float x, float y, float width, std::string_view text, int size, Rgba colour,
                     Align align);
    /// What was drawn this frame.
    static const std::vector<Item>& Items();

  private:
    static void Expire();
};

}  // namespace engine
