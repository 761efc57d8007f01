#include "engine/render/TextCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace {

/// A font that draws every character as a 6×10 block and counts its work.
class BlockFont final : public engine::FontRasterizer {
  public:
    int calls = 0;
    bool Rasterize(std::string_view text, const engine::TextStyle& style, engine::Bitmap& out) override {
        ++calls;
        out = engine::Bitmap(static_cast<int>(text.size()) * 6, style.pixelSize, {255, 255, 255, 255});
        return true;
    }
};

class CountingDevice final : public engine::RenderDevice {
  public:
    std::set<engine::TextureId> live;
    engine::TextureId next = 1;
    int lastWidth = 0;
    int Width() const override { return 100; }
    int Height() const override { return 100; }
    engine::TextureId CreateTexture(const engine::Bitmap& b, bool, bool) override {
        lastWidth = b.Width();
        live.insert(next);
        return next++;
    }
    void DestroyTexture(engine::TextureId t) override { live.erase(t); }
    void Clear(engine::Rgba) override {}
    void DrawTriangles(engine::TextureId, const engine::Vertex2D*, int, const int*, int) override {}
    void Present() override {}
    bool ReadPixels(engine::Bitmap&) override { return false; }
};

}  // namespace

TEST(TextCache, TheSameTextIsRasterisedOnceAndAChangedOneAgain) {
    BlockFont font;
    CountingDevice device;
    engine::TextCache cache(device, font);
    engine::TextStyle style;
    const engine::TextImage* a = cache.Get("1250", style, 2);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->margin, 2);
    EXPECT_EQ(a->width, 4 * 6 + 4);
    EXPECT_EQ(device.lastWidth, 2 * a->width);  // glyphs and outline side by side
    EXPECT_EQ(cache.Get("1250", style, 2), a);
    EXPECT_EQ(font.calls, 1);
    cache.Get("1251", style, 2);
    style.bold = true;
    cache.Get("1251", style, 2);
    EXPECT_EQ(font.calls, 3);
    EXPECT_EQ(cache.Get("", style, 2), nullptr);
}

TEST(TextCache, EntriesNotDrawnForAWhileAreDroppedWithTheirTextures) {
    BlockFont font;
    CountingDevice device;
    {
        engine::TextCache cache(device, font);
        engine::TextStyle style;
        cache.Get("old", style, 0);
        for (int i = 0; i < 200; ++i) {
            cache.Get("kept", style, 0);
            cache.EndFrame();
        }
        EXPECT_EQ(cache.Size(), 1u);
        EXPECT_EQ(device.live.size(), 1u);
    }
    EXPECT_TRUE(device.live.empty());  // the cache gives back what it made
}

TEST(TextCache, TheOutlineGrowsTheGlyphsByItsWidth) {
    engine::Bitmap dot(1, 1, {255, 255, 255, 255});
    engine::Bitmap grown = engine::TextCache::Dilate(dot, 2);
    ASSERT_EQ(grown.Width(), 5);
    EXPECT_EQ(grown.At(2, 2).a, 255);
    EXPECT_EQ(grown.At(1, 2).a, 255);       // one pixel out: inside the outline
    EXPECT_NEAR(grown.At(0, 2).a, 128, 1);  // two pixels out: the soft rim
    EXPECT_EQ(grown.At(0, 0).a, 0);         // the corner lies beyond the radius
    EXPECT_GT(grown.At(1, 1).a, 0);
}

namespace {
/// The outline as its definition reads: each result pixel takes the strongest of the covered pixels
/// its disc reaches, weighted by the disc.
engine::Bitmap DilateByDefinition(const engine::Bitmap& src, int r) {
    engine::Bitmap out(src.Width() + 2 * r, src.Height() + 2 * r, {255, 255, 255, 0});
    for (int y = 0; y < out.Height(); ++y)
        for (int x = 0; x < out.Width(); ++x) {
            float best = 0;
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx) {
                    int sx = x - r + dx, sy = y - r + dy;
                    if (sx < 0 || sy < 0 || sx >= src.Width() || sy >= src.Height()) continue;
                    float w = std::clamp(r + 0.5f - std::sqrt(static_cast<float>(dx * dx + dy * dy)), 0.0f, 1.0f);
                    best = std::max(best, src.At(sx, sy).a * w);
                }
            out.At(x, y).a = static_cast<uint8_t>(std::min(255.0f, best + 0.5f));
        }
    return out;
}
}  // namespace

// Soft glyph edges, solid blocks with holes, a lone faint pixel and shapes touching the border, at
// radii from none to a wide outline: the outline matches its definition pixel for pixel.
TEST(TextCache, TheOutlineMatchesItsDefinitionOnSoftAndSolidShapes) {
    engine::Bitmap shapes(23, 17, {255, 255, 255, 0});
    for (int y = 0; y < 17; ++y)
        for (int x = 0; x < 23; ++x) {
            const float d = std::hypot(x - 6.0f, y - 8.0f);
            uint8_t a = d < 4 ? 255 : d < 6 ? static_cast<uint8_t>(255 * (6 - d) / 2) : 0;  // a soft disc
            if (x >= 12 && x < 23 && y >= 0 && y < 9 && !(x == 16 && y == 4)) a = 255;      // a block with a hole
            if (x >= 13 && y >= 12) a = static_cast<uint8_t>((x * 37 + y * 11) % 256);     // ragged coverage
            shapes.At(x, y).a = a;
        }
    shapes.At(9, 15).a = 40;
    for (int radius : {0, 1, 2, 3, 6}) {
        const engine::Bitmap fast = engine::TextCache::Dilate(shapes, radius);
        const engine::Bitmap slow = DilateByDefinition(shapes, radius);
        ASSERT_EQ(fast.Width(), slow.Width());
        int differ = 0;
        for (int y = 0; y < slow.Height(); ++y)
            for (int x = 0; x < slow.Width(); ++x) differ += fast.At(x, y).a != slow.At(x, y).a;
        EXPECT_EQ(differ, 0) << "radius " << radius;
    }
}
