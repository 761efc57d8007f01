#pragma once
#include <map>
#include <string>
#include <utility>

#include "engine/render/FontRasterizer.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

/// Text through SDL2_ttf, with the sans-serif font FontFiles finds. One open font per size and weight.
class TtfFontRasterizer final : public FontRasterizer {
  public:
    TtfFontRasterizer();
    ~TtfFontRasterizer() override;
    TtfFontRasterizer(const TtfFontRasterizer&) = delete;
    TtfFontRasterizer& operator=(const TtfFontRasterizer&) = delete;

    bool Rasterize(std::string_view utf8, const TextStyle& style, Bitmap& out) override;

  private:
    TTF_Font* FontFor(int pixelSize, bool bold);

    bool ready = false;
    bool reported = false;
    std::string paths[2];
    std::map<std::pair<int, bool>, TTF_Font*> fonts;
};

}  // namespace engine
