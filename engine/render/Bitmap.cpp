#include "engine/render/Bitmap.h"

#include <algorithm>
#include <cmath>

namespace engine {

Pixel Pixel::From(Rgba c) {
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(math::Clamp01(v) * 255.0f)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

Bitmap::Bitmap(int w, int h, Pixel fill)
    : width(std::max(w, 0)), height(std::max(h, 0)), pixels(static_cast<size_t>(width) * height, fill) {}

void Bitmap::Blit(const Bitmap& src, int x, int y) {
    for (int sy = 0; sy < src.Height(); ++sy) {
        int dy = y + sy;
        if (dy < 0 || dy >= height) continue;
        for (int sx = 0; sx < src.Width(); ++sx) {
            int dx = x + sx;
            if (dx >= 0 && dx < width) At(dx, dy) = src.At(sx, sy);
        }
    }
}

}  // namespace engine
