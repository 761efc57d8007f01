#pragma once
#include <string_view>

#include "engine/render/Bitmap.h"

namespace engine {

enum class TextAlignH { Left = 0, Center = 1, Right = 2 };

/// How a string is rasterised: size in screen pixels, weight, the width at which lines wrap
/// (0: only at line breaks) and how wrapped lines align.
struct TextStyle {
    int pixelSize = 16;
    bool bold = false;
    int wrapWidth = 0;
    TextAlignH align = TextAlignH::Left;
    bool operator==(const TextStyle&) const = default;
};

/// Turns text into a picture of white glyphs whose alpha is their coverage (tinted when drawn).
/// The renderer caches what it returns, so it is asked once per distinct string and style.
class FontRasterizer {
  public:
    virtual ~FontRasterizer() = default;
    /// False when no font could be opened; an empty string gives an empty picture and true.
    virtual bool Rasterize(std::string_view utf8, const TextStyle& style, Bitmap& out) = 0;
};

}  // namespace engine
