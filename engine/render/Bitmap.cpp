/*
 * Allocates a picture's pixels and copies one picture into another, clipped to the target.
 */
#include "engine/render/Bitmap.h"

#include <algorithm>
#include <cmath>

namespace engine {

// Negative sides become 0; `pixels` is sized from the members, which must be declared before it.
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
