#pragma once
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/render/TextCache.h"
#include "engine/ui/UiNode.h"

namespace engine {

/// What a UI graphic draws with: the batch, the canvas scale and the caches of the frame.
class UiDrawContext {
  public:
    UiDrawContext(DrawList& drawList, float canvasScale, const std::vector<TextureId>& atlasPages,
                  TextCache* cache)
        : list(drawList), scale(canvasScale), pages(atlasPages), texts(cache) {}

    DrawList& list;
    float scale;
    const std::vector<TextureId>& pages;
    TextCache* texts;

    Vec2 ToScreen(const UiNode& n, Vec2 local) const { return n.toCanvas.Apply(local) * scale; }
    TextureId Page(int page) const {
        return page >= 0 && static_cast<size_t>(page) < pages.size() ? pages[static_cast<size_t>(page)] : 0;
    }
    /// Draws the part `f0`..`f1` (fractions, y up) of a sprite over the local rectangle `r`.
    void SpriteQuad(const UiNode& n, const Rect& r, const Sprite& s, Vec2 f0, Vec2 f1, Pixel colour) {
        Vec2 corners[4] = {ToScreen(n, r.Min()), ToScreen(n, {r.XMax(), r.y}), ToScreen(n, r.Max()),
                           ToScreen(n, {r.x, r.YMax()})};
        Vec2 uv[4] = {s.Uv(f0), s.Uv({f1.x, f0.y}), s.Uv(f1), s.Uv({f0.x, f1.y})};
        list.Quad(Page(s.page), corners, uv, colour);
    }
};

}  // namespace engine
