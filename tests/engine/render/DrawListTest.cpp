/*
 * Checks how DrawList gathers quads and fans into triangle batches before they reach a render
 * device. A recording device stands in for the real one: Begin binds it, Quad and Fan collect
 * shapes, and the tests call Flush before looking at the recorded calls and the list's own
 * counters.
 */
#include "engine/render/DrawList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

/// Records what reaches the device.
class RecordingDevice final : public engine::RenderDevice {
  public:
    // One DrawTriangles call, with the arrays copied out of the pointers so they can be read after
    // Flush.
    struct Call {
        engine::TextureId texture;
        std::vector<engine::Vertex2D> vertices;
        std::vector<int> indices;
    };
    std::vector<Call> calls;
    int Width() const override { return 200; }
    // The vertical flip is measured against this height, so y = 30 becomes 100 - 30 = 70.
    int Height() const override { return 100; }
    engine::TextureId CreateTexture(const engine::Bitmap&, bool, bool) override { return 1; }
    void DestroyTexture(engine::TextureId) override {}
    void Clear(engine::Rgba) override {}
    void DrawTriangles(engine::TextureId t, const engine::Vertex2D* v, int nv, const int* i,
                       int ni) override {
        calls.push_back({t, {v, v + nv}, {i, i + ni}});
    }
    void Present() override {}
    bool ReadPixels(engine::Bitmap&) override { return false; }
};

// Corners run bottom left, bottom right, top right, top left. v is 1 at the bottom because texture
// rows count downwards.
const engine::Vec2 kUv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};

}  // namespace

TEST(DrawList, QuadsOfOneTextureGoOutInOneCallAndATextureChangeStartsAnother) {
    RecordingDevice device;
    engine::DrawList list;
    list.Begin(device);
    const engine::Vec2 quad[4] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    for (int i = 0; i < 5; ++i) list.Quad(7, quad, kUv, {255, 255, 255, 255});
    list.Quad(8, quad, kUv, {255, 255, 255, 255});
    // Texture 7 again, but after 8: it must start a third call, since joining the first batch
    // would change the painting order.
    list.Quad(7, quad, kUv, {255, 255, 255, 255});
    list.Flush();
    ASSERT_EQ(device.calls.size(), 3u);
    EXPECT_EQ(device.calls[0].texture, 7u);
    // Five quads of two triangles each: 5 × 6 = 30 indices. All seven quads make the 14 triangles
    // below.
    EXPECT_EQ(device.calls[0].indices.size(), 30u);
    EXPECT_EQ(device.calls[1].texture, 8u);
    EXPECT_EQ(list.DrawCalls(), 3);
    EXPECT_EQ(list.Triangles(), 14);
}

TEST(DrawList, FlipsToTheDevicesTopLeftOriginAndSkipsInvisibleQuads) {
    RecordingDevice device;
    engine::DrawList list;
    list.Begin(device);
    const engine::Vec2 quad[4] = {{5, 0}, {15, 0}, {15, 30}, {5, 30}};
    list.Quad(1, quad, kUv, {10, 20, 30, 0});  // fully transparent: nothing to draw
    list.Flush();
    // A flush with nothing collected must not reach the device at all.
    EXPECT_TRUE(device.calls.empty());
    list.Quad(1, quad, kUv, {10, 20, 30, 255});
    list.Flush();
    ASSERT_EQ(device.calls.size(), 1u);
    const auto& v = device.calls[0].vertices;
    EXPECT_FLOAT_EQ(v[0].y, 100);  // bottom of the screen
    EXPECT_FLOAT_EQ(v[2].y, 70);
    EXPECT_EQ(v[0].g, 20);
}

TEST(DrawList, AFanMakesOneTriangleLessThanItHasPoints) {
    RecordingDevice device;
    engine::DrawList list;
    list.Begin(device);
    engine::Vec2 pts[6] = {{0, 0}, {1, 0}, {2, 1}, {1, 2}, {0, 2}, {-1, 1}};
    // Six points give 6 - 2 = 4 triangles. The points double as texture coordinates because only
    // the count matters here.
    list.Fan(1, pts, pts, 6, {255, 255, 255, 255});
    list.Fan(1, pts, pts, 2, {255, 255, 255, 255});  // not a polygon
    list.Flush();
    EXPECT_EQ(list.Triangles(), 4);
}
