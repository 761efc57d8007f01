#include "engine/render/TextCache.h"

#include <gtest/gtest.h>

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
