#include "engine/render/RenderContext.h"

#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"

namespace engine {

RenderContext::RenderContext(DrawList& drawList, const Camera* cam, const std::vector<TextureId>& atlasPages)
    : list(drawList), camera(cam), pages(atlasPages) {
    halfW = Screen::width * 0.5f;
    halfH = Screen::height * 0.5f;
    if (camera) {
        Vec3 p = camera->GetTransform().Position();
        eye = {p.x, p.y};
        ppu = camera->PixelsPerUnit();
        view = camera->ViewRect();
    }
}

TextureId RenderContext::PageTexture(int page) const {
    return page >= 0 && static_cast<size_t>(page) < pages.size() ? pages[static_cast<size_t>(page)] : 0;
}

void RenderContext::SpriteQuad(const Sprite& sprite, const Vec2 (&world)[4], Vec2 uvMin, Vec2 uvMax,
                               Pixel colour) {
    Vec2 screen[4] = {WorldToScreen(world[0]), WorldToScreen(world[1]), WorldToScreen(world[2]),
                      WorldToScreen(world[3])};
    Vec2 uv[4] = {sprite.Uv({uvMin.x, uvMin.y}), sprite.Uv({uvMax.x, uvMin.y}), sprite.Uv({uvMax.x, uvMax.y}),
                  sprite.Uv({uvMin.x, uvMax.y})};
    list.Quad(PageTexture(sprite.page), screen, uv, colour);
}

}  // namespace engine
