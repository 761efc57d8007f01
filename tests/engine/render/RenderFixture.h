#pragma once
#include <cstdlib>
#include <memory>

#include "engine/render/ArtBook.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/sdl/SdlRenderDevice.h"
#include "engine/render/sdl/TtfFontRasterizer.h"
#include "engine/ui/EventSystem.h"
#include "tests/engine/EngineFixture.h"

namespace testutil {

/// An engine that draws off-screen into a picture of the chosen size, with the UI event system.
class RenderTest : public EngineTest {
  public:
    static bool Near(engine::Pixel p, engine::Rgba c, int tolerance = 6) {
        engine::Pixel q = engine::Pixel::From(c);
        return std::abs(p.r - q.r) <= tolerance && std::abs(p.g - q.g) <= tolerance &&
               std::abs(p.b - q.b) <= tolerance;
    }

  protected:
    engine::RenderSystem* renderer = nullptr;

    void UseScreen(int width, int height, bool withFonts = false) {
        engine::Screen::width = width;
        engine::Screen::height = height;
        std::unique_ptr<engine::FontRasterizer> fonts;
        if (withFonts) fonts = std::make_unique<engine::TtfFontRasterizer>();
        renderer = &engine.AddSystem<engine::RenderSystem>(
            engine::SdlRenderDevice::CreateOffscreen(width, height), std::move(fonts));
    }
    void SetUp() override {
        if (!engine.GetSystem<engine::EventSystem>()) engine.AddSystem<engine::EventSystem>();
    }
    void TearDown() override {
        engine::Screen::width = 1280;
        engine::Screen::height = 720;
    }
    /// A camera at the origin showing `halfHeight` world units above and below it.
    engine::Camera& AddCamera(float halfHeight, engine::Rgba background) {
        auto& o = scene().CreateObject("Camera");
        o.tag = "MainCamera";
        auto& c = o.AddComponent<engine::Camera>();
        c.orthographicSize = halfHeight;
        c.backgroundColor = background;
        return c;
    }
    engine::Bitmap Picture() {
        engine::Bitmap b;
        renderer->Device().ReadPixels(b);
        return b;
    }
    /// The pixel at a screen point given with the origin at the bottom left, like the engine's.
    static engine::Pixel At(const engine::Bitmap& b, int x, int yFromBottom) {
        return b.At(x, b.Height() - 1 - yFromBottom);
    }
    /// A solid square sprite of the given size in pixels (100 pixels per unit, centred pivot).
    static const engine::Sprite& SolidSprite(const char* name, int size, engine::Rgba c) {
        return engine::ArtBook::Add(name, size, size, [c](engine::Painter& p) { p.Clear(c); });
    }
};

inline ::testing::AssertionResult PixelIs(engine::Pixel p, engine::Rgba c, int tolerance = 6) {
    engine::Pixel q = engine::Pixel::From(c);
    if (std::abs(p.r - q.r) <= tolerance && std::abs(p.g - q.g) <= tolerance &&
        std::abs(p.b - q.b) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << int(p.r) << ", " << int(p.g) << ", " << int(p.b) << ") is not (" << int(q.r)
           << ", " << int(q.g) << ", " << int(q.b) << ")";
}

}  // namespace testutil
