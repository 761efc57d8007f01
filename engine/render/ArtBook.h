#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/Painter.h"
#include "engine/render/Sprite.h"

namespace engine {

/// Where a sprite's pivot sits and how it maps to world units and UI stretching.
struct SpriteOptions {
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100;
    SpriteBorder border;
};

/// Every picture of the game, drawn by recipes in code and packed into atlas pages.
///
/// Recipes are added at start-up (content does this) and drawn when the atlas is baked: the
/// renderer bakes before its first frame and again whenever recipes were added since. A bake draws
/// its recipes side by side on a few threads: a recipe draws only into the painter it is given (what
/// it needs it captures by value) and calls nothing else of the book. Re-adding a
/// name replaces its recipe but keeps its `Sprite` object, so pointers held by renderers stay good.
///
///     ArtBook::Add("coin", 64, 64, [](Painter& p) { p.Circle({32, 32}, 30, Brush::Fill(gold)); });
///     renderer.sprite = ArtBook::Find("coin");
class ArtBook {
  public:
    using Recipe = std::function<void(Painter&)>;
    static constexpr int kPageSize = 2048;

    static const Sprite& Add(std::string_view name, int width, int height, Recipe recipe,
                             SpriteOptions options = {});
    /// The sprite of that name, or null (with an error line) when there is none.
    static const Sprite* Find(std::string_view name);
    static bool Has(std::string_view name);
    /// A small opaque white square: solid fills and untextured UI images draw with it, so they
    /// batch with the rest of the atlas.
    static const Sprite& White();

    /// Draws the recipes added since the last bake and packs every sprite into the pages.
    static void Bake();
    static bool NeedsBake();
    /// Bumped by every bake that changed the pages.
    static uint64_t Version();
    static int PageCount();
    static const Bitmap& Page(int index);
    /// The picture a recipe drew (after a bake), for tests and tools.
    static const Bitmap* Picture(std::string_view name);
    static std::vector<std::string> Names();
};

}  // namespace engine
