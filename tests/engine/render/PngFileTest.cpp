/*
 * Checks the PNG writer by encoding pictures in memory and reading them back with an independent
 * decoder, then checks that saving to a file reports failure properly. The round trip compares all
 * four channels, so colours under fully transparent pixels must survive too.
 */
#include "engine/render/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

namespace {

/// Reads PNG bytes back through SDL_image (libpng underneath): the picture, or an empty one.
engine::Bitmap Decode(const std::string& png) {
    // The stream reads straight from the string's memory without copying it, so png has to outlive
    // the stream.
    SDL_RWops* stream = SDL_RWFromConstMem(png.data(), static_cast<int>(png.size()));
    SDL_Surface* loaded = stream ? IMG_LoadPNG_RW(stream) : nullptr;
    // The PNG loader leaves the stream open, so it is closed here whether or not loading worked.
    if (stream) SDL_RWclose(stream);
    if (!loaded) return {};
    // Whatever layout the file had, this gives bytes in the order r, g, b, a, which the row copies
    // below rely on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return {};
    engine::Bitmap out(rgba->w, rgba->h);
    // Copied row by row because a surface's pitch may be larger than its width × 4.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&out.At(0, y), static_cast<const char*>(rgba->pixels) + y * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_FreeSurface(rgba);
    return out;
}

}  // namespace

TEST(PngFile, WhatIsWrittenReadsBackPixelForPixel) {
    // Odd sizes, a single pixel, pictures large enough to be packed in several bands; see-through
    // pictures with every byte value in every channel (written as RGBA), and opaque ones (RGB).
    for (auto [w, h] : {std::pair{1, 1}, {3, 2}, {257, 5}, {640, 360}, {1280, 720}})
        for (bool opaque : {false, true}) {
            engine::Bitmap picture(w, h);
            // The casts wrap modulo 256: at (100, 0) red is 700, stored as 188.
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    picture.At(x, y) = {static_cast<uint8_t>(x * 7 + y), static_cast<uint8_t>(y * 13 + x / 3),
                                        static_cast<uint8_t>((x ^ y) * 29),
                                        opaque ? uint8_t{255} : static_cast<uint8_t>(255 - x - y * 3)};
            const engine::Bitmap back = Decode(engine::EncodePng(picture));
            // A failed decode comes back as an empty picture and stops here, before any pixel is
            // read.
            ASSERT_EQ(back.Width(), w) << IMG_GetError();
            ASSERT_EQ(back.Height(), h);
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    ASSERT_EQ(back.At(x, y), picture.At(x, y))
                        << w << "x" << h << (opaque ? " opaque" : "") << " at " << x << "," << y;
        }
}

TEST(PngFile, AFileThatCannotBeWrittenOrAnEmptyPictureIsAFailure) {
    const auto dir = std::filesystem::temp_directory_path() / ("png-file-test-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const engine::Bitmap picture(4, 4, {1, 2, 3, 255});
    // Succeeding here first shows the directory is writable, so the failures below come from the
    // missing folder and the empty picture.
    EXPECT_TRUE(engine::SavePng(picture, (dir / "ok.png").string()));
    EXPECT_TRUE(std::filesystem::exists(dir / "ok.png"));
    EXPECT_FALSE(engine::SavePng(picture, (dir / "missing" / "x.png").string()));
    EXPECT_FALSE(engine::SavePng(engine::Bitmap{}, (dir / "empty.png").string()));
    EXPECT_FALSE(std::filesystem::exists(dir / "empty.png"));
    std::filesystem::remove_all(dir);
}
