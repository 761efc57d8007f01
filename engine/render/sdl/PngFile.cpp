#include "engine/render/sdl/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/core/Log.h"

namespace engine {

bool SavePng(const Bitmap& picture, const std::string& path) {
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(picture.Data()), picture.Width(),
                                           picture.Height(), 32, picture.Width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        Log::Error(std::string("cannot save ") + path + ": " + SDL_GetError());
        return false;
    }
    int rc = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    if (rc != 0) {
        Log::Error("cannot save " + path + ": " + IMG_GetError());
        return false;
    }
    return true;
}

}  // namespace engine
