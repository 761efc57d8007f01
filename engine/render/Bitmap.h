#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Vec.h"

namespace engine {

/// One pixel, straight (not premultiplied) alpha, bytes in the order R, G, B, A.
struct Pixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Pixel&) const = default;
    /// Each channel clamped to 0..1 and rounded to the nearest byte, halves up (NaN gives 0).
    static Pixel From(Rgba c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }
    Rgba ToRgba() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

  private:
    // Rounds as std::lround does, without its library call: the fraction of a non-negative float
    // is exact, so comparing it with one half decides as lround would. Pictures are made of
    // millions of these.
    static uint8_t Byte(float v) {
        const float x = math::Clamp01(v) * 255.0f;
        if (!(x >= 0)) return 0;
        const int whole = static_cast<int>(x);
        return static_cast<uint8_t>(whole + (x - static_cast<float>(whole) >= 0.5f ? 1 : 0));
    }
};

/// A picture in memory: rows from the top down, as image files and textures store them.
class Bitmap {
  public:
    Bitmap() = default;
    Bitmap(int w, int h, Pixel fill = {});

    int Width() const { return width; }
    int Height() const { return height; }
    bool Empty() const { return width <= 0 || height <= 0; }
    Pixel& At(int x, int y) {
        return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
    const Pixel& At(int x, int y) const {
        return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
    Pixel* Data() { return pixels.data(); }
    const Pixel* Data() const { return pixels.data(); }
    /// Copies `src` with its top-left corner at (x, y); parts outside are dropped.
    void Blit(const Bitmap& src, int x, int y);

  private:
    int width = 0, height = 0;
    std::vector<Pixel> pixels;
};

}  // namespace engine
