#include "engine/render/TextCache.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {
constexpr uint64_t kKeepFrames = 120;
constexpr size_t kMaxEntries = 1024;
}  // namespace

TextCache::TextCache(RenderDevice& d, FontRasterizer& f) : device(d), fonts(f) {}

TextCache::~TextCache() {
    for (auto& [k, e] : entries) device.DestroyTexture(e.image.texture);
}

Bitmap TextCache::Dilate(const Bitmap& src, int radius) {
    const int w = src.Width() + 2 * radius, h = src.Height() + 2 * radius;
    Bitmap out(w, h, Pixel{255, 255, 255, 0});
    if (src.Empty()) return out;
    // Weights of the disc, with a one-pixel soft rim.
    const int side = 2 * radius + 1;
    std::vector<float> weight;
    weight.reserve(static_cast<size_t>(side) * side);
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            weight.push_back(math::Clamp01(radius + 0.5f - std::sqrt(static_cast<float>(dx * dx + dy * dy))));
    // Each covered pixel stamps its disc on the result. A pixel whose four neighbours are all at
    // least as opaque adds nothing but its own place: every other place its disc reaches, the
    // neighbour on that side is nearer to and reaches at least as strongly. So only the glyphs'
    // edges stamp whole discs.
    const int sw = src.Width(), sh = src.Height();
    auto alpha = [&](int x, int y) { return x < 0 || y < 0 || x >= sw || y >= sh ? 0 : src.At(x, y).a; };
    std::vector<float> best(static_cast<size_t>(w) * h, 0.0f);
    for (int sy = 0; sy < sh; ++sy)
        for (int sx = 0; sx < sw; ++sx) {
            const uint8_t a = src.At(sx, sy).a;
            if (a == 0) continue;
            const float value = a;
            if (alpha(sx - 1, sy) >= a && alpha(sx + 1, sy) >= a && alpha(sx, sy - 1) >= a && alpha(sx, sy + 1) >= a) {
                float& own = best[static_cast<size_t>(sy + radius) * w + sx + radius];
                own = std::max(own, value * weight[weight.size() / 2]);
                continue;
            }
            const float* wrow = weight.data();
            for (int dy = 0; dy < side; ++dy, wrow += side) {
                float* row = best.data() + static_cast<size_t>(sy + dy) * w + sx;
                for (int dx = 0; dx < side; ++dx) row[dx] = std::max(row[dx], value * wrow[dx]);
            }
        }
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            out.At(x, y).a = static_cast<uint8_t>(std::min(255.0f, best[static_cast<size_t>(y) * w + x] + 0.5f));
    return out;
}

const TextImage* TextCache::Get(std::string_view text, const TextStyle& style, int outlinePx) {
    if (text.empty() || style.pixelSize <= 0 || failed) return nullptr;
    outlinePx = std::clamp(outlinePx, 0, 16);
    key.assign(text);
    key += '\x1f';
    key += std::to_string(style.pixelSize) + ',' + (style.bold ? 'b' : 'r') + ',' +
           std::to_string(style.wrapWidth) + ',' + std::to_string(static_cast<int>(style.align)) + ',' +
           std::to_string(outlinePx);
    auto it = entries.find(key);
    if (it != entries.end()) {
        it->second.lastUsed = frame;
        return it->second.image.texture ? &it->second.image : nullptr;
    }
    Bitmap glyphs;
    if (!fonts.Rasterize(text, style, glyphs)) {
        failed = true;  // no font: say so once (the rasteriser does) and stop trying every frame
        return nullptr;
    }
    Entry e;
    e.lastUsed = frame;
    if (!glyphs.Empty()) {
        int m = outlinePx;
        int w = glyphs.Width() + 2 * m, h = glyphs.Height() + 2 * m;
        Bitmap both(2 * w, h, Pixel{255, 255, 255, 0});
        both.Blit(glyphs, m, m);
        both.Blit(Dilate(glyphs, m), w, 0);
        e.image = {device.CreateTexture(both, false, true), w, h, m};
    }
    auto [pos, ok] = entries.emplace(key, e);
    return pos->second.image.texture ? &pos->second.image : nullptr;
}

void TextCache::EndFrame() {
    ++frame;
    bool full = entries.size() > kMaxEntries;
    for (auto it = entries.begin(); it != entries.end();) {
        uint64_t idle = frame - it->second.lastUsed;
        if (idle > kKeepFrames || (full && idle > 1)) {
            device.DestroyTexture(it->second.image.texture);
            it = entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
