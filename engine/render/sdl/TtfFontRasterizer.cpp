/*
 * Turns UTF-8 text into a bitmap of white glyphs through SDL_ttf. Rasterize takes its font from a
 * cache keyed by pixel size and weight, which fills on demand from the two paths found at
 * construction. Its result reports on the font rather than the picture: text that leaves nothing
 * to draw gives true and an empty bitmap.
 */
#include "engine/render/sdl/TtfFontRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/sdl/FontFiles.h"

namespace engine {

TtfFontRasterizer::TtfFontRasterizer() {
    // TTF_Init counts its callers, so every rasteriser pairs it with its own TTF_Quit.
    if (TTF_Init() != 0) {
        Log::Error(std::string("cannot start the font library: ") + TTF_GetError());
        return;
    }
    ready = true;
    paths[0] = FontFiles::Find(false);
    paths[1] = FontFiles::Find(true);
}

TtfFontRasterizer::~TtfFontRasterizer() {
    // Fonts have to be closed before TTF_Quit. The map can hold nulls, left by fonts that did not
    // open.
    for (auto& [key, font] : fonts)
        if (font) TTF_CloseFont(font);
    if (ready) TTF_Quit();
}

TTF_Font* TtfFontRasterizer::FontFor(int pixelSize, bool bold) {
    auto key = std::make_pair(pixelSize, bold);
    if (auto it = fonts.find(key); it != fonts.end()) return it->second;
    const std::string& path = paths[bold ? 1 : 0];
    TTF_Font* font = path.empty() ? nullptr : TTF_OpenFont(path.c_str(), pixelSize);
    if (!font && !reported) {
        reported = true;
        Log::Error(path.empty()
                       ? std::string("no font found (install fonts-dejavu-core or set FORTRESS_FONT); "
                                     "texts are not drawn")
                       : "cannot open the font " + path + ": " + TTF_GetError());
    }
    // Light hinting snaps every glyph to whole pixels, which at small sizes opens one-pixel gaps
    // inside words ("Wa ves"); placing glyphs at subpixel positions keeps their spacing even.
#if SDL_TTF_VERSION_ATLEAST(2, 0, 18)
    if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT_SUBPIXEL);
#else
    if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
#endif
    // A failed open is stored as null too, so later calls for this size and weight do not try the
    // file again.
    fonts[key] = font;
    return font;
}

bool TtfFontRasterizer::Rasterize(std::string_view utf8, const TextStyle& style, Bitmap& out) {
    out = Bitmap();
    if (!ready) return false;
    // Clamping comes before the cache lookup, so sizes 600 and 900 share the one font of size 512.
    TTF_Font* font = FontFor(std::clamp(style.pixelSize, 1, 512), style.bold);
    if (!font) return false;
    if (utf8.empty()) return true;
    TTF_SetFontWrappedAlign(font, style.align == TextAlignH::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                  : style.align == TextAlignH::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                     : TTF_WRAPPED_ALIGN_LEFT);
    // SDL_ttf needs a terminated string, which a string_view does not promise.
    std::string text(utf8);
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                         static_cast<Uint32>(std::max(style.wrapWidth, 0)));
    if (!glyphs) return true;  // nothing to draw (only spaces, say): not a failure of the font
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(glyphs);
    if (!rgba) return true;
    out = Bitmap(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Rows are copied one at a time because the surface's pitch may be wider than its pixels.
    for (int y = 0; y < rgba->h; ++y) {
        const auto* row = static_cast<const Pixel*>(
            static_cast<const void*>(static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch));
        std::copy(row, row + rgba->w, &out.At(0, y));
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace engine
