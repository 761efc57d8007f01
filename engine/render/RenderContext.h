#pragma once
#include <vector>

#include "engine/core/Vec.h"
#include "engine/render/Bitmap.h"
#include "engine/render/DrawList.h"
#include "engine/render/Rect.h"
#include "engine/render/Sprite.h"

namespace engine {

class Camera;

/// What a renderer draws with during the frame: the camera's projection and the shared batch.
/// World renderers give world points; the context turns them into screen pixels.
class RenderContext {
  public:
    /// `pages` are the atlas pages' textures; with `kOpaque` added they draw without blending.
    RenderContext(DrawList& list, const Camera* camera, const std::vector<TextureId>& pages);

    const Camera* GetCamera() const { return camera; }
    /// The visible world rectangle (empty without a camera).
    const Rect& View() const { return view; }
    Vec2 WorldToScreen(Vec2 world) const {
        return {(world.x - eye.x) * ppu + halfW, (world.y - eye.y) * ppu + halfH};
    }
    TextureId PageTexture(int page) const;
    bool HasSolidPage(int page) const { return page >= 0 && static_cast<size_t>(page) < pages.size(); }
    /// Screen rows below `screenY` (pixels from the bottom) are covered by opaque drawing still to
    /// come: upright sprites leave out what would lie there. 0 covers nothing.
    void CoverBelow(float screenY);

    /// A quad of `sprite` (a part of it: `uvMin`..`uvMax` as fractions of the sprite, y up) with its
    /// corners given in world space in the order lower-left, lower-right, upper-right, upper-left.
    void SpriteQuad(const Sprite& sprite, const Vec2 (&world)[4], Vec2 uvMin, Vec2 uvMax, Pixel colour);
    /// The same for a quad whose sides run along the world axes, given by the world points of its
    /// corners `uvMin` (`from`) and `uvMax` (`to`); either may lie left of or below the other (a
    /// flip). Draws only what can be seen: the part inside the view and inside the picture's
    /// content, and the picture's solid band without blending when the colour is opaque.
    void SpriteRect(const Sprite& sprite, Vec2 from, Vec2 to, Vec2 uvMin, Vec2 uvMax, Pixel colour);
    /// Whether a world-space box can be seen at all (to skip drawing what is off screen).
    bool Visible(Vec2 min, Vec2 max) const {
        return max.x >= view.x && min.x <= view.XMax() && max.y >= view.y && min.y <= view.YMax();
    }
    DrawList& List() { return list; }

  private:
    DrawList& list;
    const Camera* camera;
    const std::vector<TextureId>& pages;
    Vec2 eye{};
    float ppu = 1, halfW = 0, halfH = 0;
    Rect view;
    float coveredBelow = -1e30f;  // world y: what lies lower is hidden behind drawing still to come
};

}  // namespace engine
