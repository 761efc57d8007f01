/*
 * Encodes a bitmap as PNG into a string through a custom SDL stream, then writes the finished
 * bytes to the path in one call. An encoding that fails returns before the target file is touched.
 */
#include "engine/render/sdl/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/WholeFile.h"

namespace engine {

namespace {

// An SDL stream that collects what is written to it, so that the picture is encoded in memory and
// written to its file in one checked step.
size_t AppendToString(SDL_RWops* stream, const void* bytes, size_t size, size_t count) {
    auto* out = static_cast<std::string*>(stream->hidden.unknown.data1);
    out->append(static_cast<const char*>(bytes), size * count);
    // SDL expects the number of objects written, not bytes; a smaller count would mean a failed
    // write.
    return count;
}

int CloseStream(SDL_RWops* stream) {
    SDL_FreeRW(stream);
    return 0;
}

}  // namespace

bool SavePng(const Bitmap& picture, const std::string& path) {
    // The surface borrows the bitmap's pixels, so the bitmap must outlive it. A row is four bytes
    // a pixel: 100 pixels give a pitch of 400.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Pixel*>(picture.Data()), picture.Width(),
                                           picture.Height(), 32, picture.Width() * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_RWops* stream = s ? SDL_AllocRW() : nullptr;
    if (!stream) {
        if (s) SDL_FreeSurface(s);
        Log::Error(std::string("cannot save ") + path + ": " + SDL_GetError());
        return false;
    }
    std::string encoded;
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->write = &AppendToString;
    stream->close = &CloseStream;
    stream->hidden.unknown.data1 = &encoded;
    // The final 1 hands over the stream, which is closed through CloseStream and must not be used
    // afterwards.
    int rc = IMG_SavePNG_RW(s, stream, 1);
    SDL_FreeSurface(s);
    if (rc != 0) {
        Log::Error("cannot save " + path + ": " + IMG_GetError());
        return false;
    }
    std::string error;
    if (!WriteWholeFile(path, encoded, error)) {
        Log::Error("cannot save " + path + ": " + error);
        return false;
    }
    return true;
}

}  // namespace engine
