#include "engine/render/sdl/SdlRenderDevice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

/// A texture whose every texel tells where it is: red and blue hold x, green and alpha... the
/// low byte of y and the high bits in blue.
engine::Bitmap CodedTexture(int size) {
    engine::Bitmap b(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            b.At(x, y) = {static_cast<uint8_t>(x & 255), static_cast<uint8_t>(y & 255),
                          static_cast<uint8_t>(((x >> 8) << 4) | (y >> 8)), 255};
    return b;
}

}  // namespace

TEST(SdlRenderDevice, AHugelyMagnifiedRegionFarIntoABigTextureSamplesOnlyThatRegion) {
    // The off-screen renderer must show what a window would, even for a full-screen quad drawn
    // from a few texels of the atlas (a solid overlay, a stretched backdrop).
    auto device = engine::SdlRenderDevice::CreateOffscreen(1280, 720);
    ASSERT_NE(device, nullptr);
    engine::TextureId tex = device->CreateTexture(CodedTexture(2048), false, true);
    // Split along either diagonal: along one SDL copies the rectangle, along the other it rasterises.
    const int splitOneWay[6] = {0, 1, 2, 0, 2, 3}, splitOtherWay[6] = {0, 1, 3, 1, 2, 3};
    for (const int* idx : {splitOneWay, splitOtherWay})
        for (int sx : {200, 1836}) {
            device->Clear({0, 0, 0, 1});
            const float u0 = sx / 2048.0f, u1 = (sx + 4) / 2048.0f, v0 = 516 / 2048.0f, v1 = 520 / 2048.0f;
            engine::Vertex2D v[4] = {{0, 720, 255, 255, 255, 255, u0, v1},
                                     {1280, 720, 255, 255, 255, 255, u1, v1},
                                     {1280, 0, 255, 255, 255, 255, u1, v0},
                                     {0, 0, 255, 255, 255, 255, u0, v0}};
            device->DrawTriangles(tex, v, 4, idx, 6);
            engine::Bitmap out;
            ASSERT_TRUE(device->ReadPixels(out));
            std::set<std::pair<int, int>> seen;
            for (int y = 0; y < 720; y += 9)
                for (int x = 0; x < 1280; x += 9) {
                    engine::Pixel p = out.At(x, y);
                    seen.insert({p.r | ((p.b >> 4) << 8), p.g | ((p.b & 15) << 8)});
                }
            for (auto [tx, ty] : seen) {
                EXPECT_GE(tx, sx - 1) << "from " << sx;
                EXPECT_LE(tx, sx + 4) << "from " << sx;
                EXPECT_GE(ty, 515) << "from " << sx;
                EXPECT_LE(ty, 520) << "from " << sx;
            }
        }
}

TEST(SdlRenderDevice, WritesAndReadsBackWhatItDrew) {
    auto device = engine::SdlRenderDevice::CreateOffscreen(32, 16);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->Width(), 32);
    EXPECT_EQ(device->Height(), 16);
    device->Clear({0, 1, 0, 1});
    engine::Bitmap out;
    ASSERT_TRUE(device->ReadPixels(out));
    EXPECT_EQ(out.At(31, 15), (engine::Pixel{0, 255, 0, 255}));
    EXPECT_FALSE(device->SavePng("/nonexistent-dir/x.png"));
}

TEST(SdlRenderDevice, AnOpaqueIdDrawsItsTextureWithoutBlendingAndThePlainIdStillBlends) {
    auto device = engine::SdlRenderDevice::CreateOffscreen(8, 8);
    ASSERT_NE(device, nullptr);
    const engine::TextureId tex = device->CreateTexture(engine::Bitmap(4, 4, {0, 0, 255, 128}), false, true);
    const engine::Vertex2D v[4] = {{0, 8, 255, 255, 255, 255, 0, 1},
                                   {8, 8, 255, 255, 255, 255, 1, 1},
                                   {8, 0, 255, 255, 255, 255, 1, 0},
                                   {0, 0, 255, 255, 255, 255, 0, 0}};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    auto drawnOverRed = [&](engine::TextureId id) {
        device->Clear({1, 0, 0, 1});
        device->DrawTriangles(id, v, 4, idx, 6);
        device->Present();
        engine::Bitmap out;
        EXPECT_TRUE(device->ReadPixels(out));
        return out.At(4, 4);
    };
    // Both ways, in both orders: each draw takes its own id's way, not the one drawn before it.
    for (int round = 0; round < 2; ++round) {
        const engine::Pixel opaque = drawnOverRed(tex | engine::kOpaque);
        EXPECT_EQ(opaque.r, 0) << "round " << round;
        EXPECT_EQ(opaque.b, 255);
        const engine::Pixel blended = drawnOverRed(tex);
        EXPECT_NEAR(blended.r, 127, 2) << "round " << round;
        EXPECT_NEAR(blended.b, 128, 2);
    }
    // A texture made solid stays solid under its plain id.
    const engine::TextureId solid = device->CreateTexture(engine::Bitmap(4, 4, {0, 0, 255, 128}), false, false);
    EXPECT_EQ(drawnOverRed(solid).r, 0);
}

TEST(SdlRenderDevice, AQuadOfWholeTexelsAtOneTexelAPixelShowsThoseTexelsOnWholePixels) {
    // Such quads (text, icons at their size) are copied rather than rasterised: the copy must show
    // the same texels, wherever they lie in a texture of any size, up to its far edges.
    auto device = engine::SdlRenderDevice::CreateOffscreen(160, 100);
    ASSERT_NE(device, nullptr);
    const engine::Bitmap coded = CodedTexture(300);
    const engine::TextureId tex = device->CreateTexture(coded, false, true);
    struct Case {
        float x, y;          // the quad's top left on the device
        int tx, ty, tw, th;  // the texels it shows
    } cases[] = {
        {10.3f, 5.4f, 49, 63, 49, 26},  // texel edges that a float times 300 puts just short of
        {0, 0, 229, 259, 71, 41},       // up to the texture's far edges
        {20.6f, 30.5f, 1, 97, 33, 3},
    };
    for (const Case& c : cases) {
        device->Clear({0, 0, 0, 1});
        const float w = static_cast<float>(c.tw), h = static_cast<float>(c.th), size = 300;
        const float u0 = c.tx / size, u1 = (c.tx + c.tw) / size, v0 = c.ty / size, v1 = (c.ty + c.th) / size;
        const engine::Vertex2D v[4] = {{c.x, c.y + h, 255, 255, 255, 255, u0, v1},
                                       {c.x + w, c.y + h, 255, 255, 255, 255, u1, v1},
                                       {c.x + w, c.y, 255, 255, 255, 255, u1, v0},
                                       {c.x, c.y, 255, 255, 255, 255, u0, v0}};
        const int idx[6] = {0, 1, 2, 0, 2, 3};
        device->DrawTriangles(tex, v, 4, idx, 6);
        device->Present();
        engine::Bitmap out;
        ASSERT_TRUE(device->ReadPixels(out));
        const int x0 = static_cast<int>(std::round(c.x)), y0 = static_cast<int>(std::round(c.y));
        for (auto [dx, dy] : {std::pair{0, 0}, {c.tw - 1, 0}, {0, c.th - 1}, {c.tw - 1, c.th - 1}, {c.tw / 2, c.th / 2}})
            EXPECT_EQ(out.At(x0 + dx, y0 + dy), coded.At(c.tx + dx, c.ty + dy))
                << "texel " << c.tx + dx << "," << c.ty + dy << " of the quad at " << c.x << "," << c.y;
        EXPECT_EQ(out.At(x0 + c.tw, y0 + c.th / 2), (engine::Pixel{0, 0, 0, 255})) << "nothing past its right edge";
    }
}
