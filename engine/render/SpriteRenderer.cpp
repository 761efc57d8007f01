#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/ArtBook.h"
#include "engine/render/RenderContext.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {

/// Splits [offset, offset + scale] of texture space at whole numbers: each piece is drawn with the
/// sprite's texture coordinates in 0..1, which is what wrapping means.
template <class F>
void ForEachWrapCell(float offset, float scale, F&& f) {
    if (!(scale > 1e-4f) || !std::isfinite(offset) || !std::isfinite(scale)) {
        f(0.0f, 1.0f, 0.0f, 1.0f);
        return;
    }
    if (scale > 64) scale = 64;  // a sanity cap on the pieces one quad turns into
    float start = offset, end = offset + scale;
    float k = std::floor(start);
    while (k < end) {
        float a = std::max(start, k), b = std::min(end, k + 1);
        if (b - a > 1e-6f) f((a - offset) / scale, (b - offset) / scale, a - k, b - k);
        k += 1;
    }
}

}  // namespace

Material& SpriteRenderer::GetMaterial() {
    if (!material) material = std::make_shared<Material>();
    return *material;
}

float* SpriteRenderer::AnimatableFloat(std::string_view property) {
    if (property == "color.r") return &color.r;
    if (property == "color.g") return &color.g;
    if (property == "color.b") return &color.b;
    if (property == "color.a") return &color.a;
    return nullptr;
}

void SpriteRenderer::VisitFields(FieldVisitor& v) {
    Renderer::VisitFields(v);
    Material& m = GetMaterial();
    v.Field("sprite", sprite);
    v.Field("color", color);
    v.Field("flipX", flipX);
    v.Field("flipY", flipY);
    v.Field("materialColor", m.color);
    v.Field("textureOffset", m.mainTextureOffset);
    v.Field("textureScale", m.mainTextureScale);
}

void SpriteRenderer::Draw(RenderContext& ctx) {
    const Sprite* s = sprite.Get();
    if (!s || s->page < 0) return;
    const Material& m = GetMaterial();
    Rgba tint = color * m.color;
    if (tint.a <= 0) return;

    const Placement place = Place(*s);
    const Vec2 size = place.size;
    const float x0 = place.x0, y0 = place.y0;
    auto at = [&](float lx, float ly) { return place.At(lx, ly); };

    Vec2 c0 = at(x0, y0), c1 = at(x0 + size.x, y0), c2 = at(x0 + size.x, y0 + size.y),
         c3 = at(x0, y0 + size.y);
    Vec2 lo{std::min({c0.x, c1.x, c2.x, c3.x}), std::min({c0.y, c1.y, c2.y, c3.y})};
    Vec2 hi{std::max({c0.x, c1.x, c2.x, c3.x}), std::max({c0.y, c1.y, c2.y, c3.y})};
    if (!ctx.Visible(lo, hi)) return;

    Pixel colour = Pixel::From(tint);
    // Sprites standing straight (most of the scenery) go through the clipped path: only what the
    // view shows is drawn, and solid rows without blending.
    const bool upright = place.Upright();
    ForEachWrapCell(
        m.mainTextureOffset.x, m.mainTextureScale.x, [&](float qx0, float qx1, float u0, float u1) {
            ForEachWrapCell(m.mainTextureOffset.y, m.mainTextureScale.y,
                            [&](float qy0, float qy1, float v0, float v1) {
                                float lx0 = x0 + qx0 * size.x, lx1 = x0 + qx1 * size.x;
                                float ly0 = y0 + qy0 * size.y, ly1 = y0 + qy1 * size.y;
                                if (upright) {
                                    ctx.SpriteRect(*s, at(lx0, ly0), at(lx1, ly1), {u0, v0}, {u1, v1}, colour);
                                    return;
                                }
                                Vec2 corners[4] = {at(lx0, ly0), at(lx1, ly0), at(lx1, ly1), at(lx0, ly1)};
                                ctx.SpriteQuad(*s, corners, {u0, v0}, {u1, v1}, colour);
                            });
        });
}

SpriteRenderer::Placement SpriteRenderer::Place(const Sprite& s) const {
    const Transform& t = GetTransform();
    Vec3 pos = t.Position();
    Vec3 scale = t.LossyScale();
    Quat rot = t.Rotation();
    Vec3 ax3 = rot.Rotate({scale.x, 0, 0});
    Vec3 ay3 = rot.Rotate({0, scale.y, 0});
    Placement p;
    p.ax = {ax3.x, ax3.y};
    p.ay = {ay3.x, ay3.y};
    if (flipX) p.ax = -p.ax;
    if (flipY) p.ay = -p.ay;
    p.size = s.WorldSize();
    p.x0 = -s.pivot.x * p.size.x;
    p.y0 = -s.pivot.y * p.size.y;
    p.origin = {pos.x, pos.y};
    return p;
}

bool SpriteRenderer::OpaqueRows(const RenderContext& ctx, float& bottom, float& top) const {
    const Sprite* s = sprite.Get();
    if (!s || !ctx.GetCamera() || !ctx.HasSolidPage(s->page)) return false;
    const Material& m = *material;
    if (Pixel::From(color * m.color).a != 255) return false;
    const Placement place = Place(*s);
    if (!place.Upright()) return false;
    // The rows every column of the picture has opaque; a picture repeated up or down must be opaque
    // all through.
    float lo = 0, hi = 1;
    for (const Sprite::SolidBand& band : s->solid) {
        lo = std::max(lo, band.bottom);
        hi = std::min(hi, band.top);
    }
    const bool wrapsUp = m.mainTextureScale.y != 1 || m.mainTextureOffset.y != 0;
    if (!(lo < hi) || (wrapsUp && (lo > 0 || hi < 1))) return false;
    const Vec2 a = ctx.WorldToScreen(place.At(place.x0, place.y0 + lo * place.size.y));
    const Vec2 b = ctx.WorldToScreen(place.At(place.x0 + place.size.x, place.y0 + hi * place.size.y));
    if (std::min(a.x, b.x) > 0 || std::max(a.x, b.x) < static_cast<float>(Screen::width)) return false;
    // Smooth filtering mixes a band's edge rows with the see-through rows beyond, inside the picture:
    // keep clear of those. At the picture's own edges it reads the edge rows again.
    const float texel = std::fabs(b.y - a.y) / ((hi - lo) * static_cast<float>(std::max(s->height, 1)));
    const float margin = std::max(2.0f, 2.0f * texel);
    const float loInset = lo > 0 ? margin : 0, hiInset = hi < 1 ? margin : 0;
    if (a.y <= b.y) {
        bottom = a.y + loInset;
        top = b.y - hiInset;
    } else {
        bottom = b.y + hiInset;
        top = a.y - loInset;
    }
    return bottom < top;
}

}  // namespace engine
