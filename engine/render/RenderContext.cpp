#include "engine/render/RenderContext.h"

#include <algorithm>
#include <array>
#include <cmath>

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

void RenderContext::CoverBelow(float screenY) {
    coveredBelow = camera && screenY > 0 ? eye.y + (screenY - halfH) / ppu : -1e30f;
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

namespace {

/// Screen area (pixels) from which an opaque band is worth drawing apart from the blended batch.
constexpr float kSolidBandPixels = 128 * 128;

/// The part [a, b] of the span of fractions [lo, hi] (lo < hi or lo > hi, a flip) whose world
/// coordinate lies inside [viewMin, viewMax]; false when none does.
bool ClipSpan(float from, float to, float lo, float hi, float viewMin, float viewMax, float& a, float& b) {
    if (from == to) return from >= viewMin && from <= viewMax;
    float ta = (viewMin - from) / (to - from), tb = (viewMax - from) / (to - from);
    if (ta > tb) std::swap(ta, tb);
    ta = std::max(ta, 0.0f);
    tb = std::min(tb, 1.0f);
    if (!(ta < tb)) return false;
    a = lo + (hi - lo) * ta;
    b = lo + (hi - lo) * tb;
    return true;
}

}  // namespace

void RenderContext::SpriteRect(const Sprite& s, Vec2 from, Vec2 to, Vec2 uvMin, Vec2 uvMax, Pixel colour) {
    // Fractions of the picture covered, clipped to the view along each axis.
    float fx0 = uvMin.x, fx1 = uvMax.x, fy0 = uvMin.y, fy1 = uvMax.y;
    if (camera) {
        if (!ClipSpan(from.x, to.x, uvMin.x, uvMax.x, view.x, view.XMax(), fx0, fx1)) return;
        const float bottom = std::max(view.y, coveredBelow);
        if (!ClipSpan(from.y, to.y, uvMin.y, uvMax.y, bottom, view.YMax(), fy0, fy1)) return;
    }
    fx0 = std::max(fx0, s.contentMin.x);
    fx1 = std::min(fx1, s.contentMax.x);
    fy0 = std::max(fy0, s.contentMin.y);
    fy1 = std::min(fy1, s.contentMax.y);
    if (!(fx0 < fx1) || !(fy0 < fy1)) return;

    const Vec2 span{uvMax.x - uvMin.x, uvMax.y - uvMin.y};
    auto world = [&](float fx, float fy) {
        float tx = span.x != 0 ? (fx - uvMin.x) / span.x : 0, ty = span.y != 0 ? (fy - uvMin.y) / span.y : 0;
        return Vec2{from.x + (to.x - from.x) * tx, from.y + (to.y - from.y) * ty};
    };
    auto piece = [&](float x0, float x1, float y0, float y1, TextureId texture) {
        if (!(x0 < x1) || !(y0 < y1)) return;
        Vec2 screen[4] = {WorldToScreen(world(x0, y0)), WorldToScreen(world(x1, y0)),
                          WorldToScreen(world(x1, y1)), WorldToScreen(world(x0, y1))};
        Vec2 uv[4] = {s.Uv({x0, y0}), s.Uv({x1, y0}), s.Uv({x1, y1}), s.Uv({x0, y1})};
        list.Quad(texture, screen, uv, colour);
    };
    const TextureId blended = PageTexture(s.page);
    const TextureId solid = colour.a == 255 && blended ? blended | kOpaque : 0;
    // Each column's solid band, clipped to what is drawn.
    struct Column {
        float x0, x1, lo, hi;
    };
    std::array<Column, Sprite::kSolidColumns> columns{};
    float solidPixels = 0;
    for (size_t c = 0; c < columns.size(); ++c) {
        const float step = 1.0f / Sprite::kSolidColumns;
        Column& col = columns[c];
        col.x0 = std::max(fx0, step * static_cast<float>(c));
        col.x1 = std::min(fx1, c + 1 == columns.size() ? 1.0f : step * static_cast<float>(c + 1));
        col.lo = std::max(fy0, s.solid[c].bottom);
        col.hi = std::min(fy1, s.solid[c].top);
        if (!(col.x0 < col.x1) || !(col.lo < col.hi)) {
            col.lo = col.hi = fy0;
            continue;
        }
        const Vec2 low = WorldToScreen(world(col.x0, col.lo)), high = WorldToScreen(world(col.x1, col.hi));
        solidPixels += std::fabs((high.x - low.x) * (high.y - low.y));
    }
    // The solid bands go out without blending, in a batch of their own: worth it for big layers only.
    if (!solid || solidPixels < kSolidBandPixels) {
        piece(fx0, fx1, fy0, fy1, blended);
        return;
    }
    for (const Column& col : columns) piece(col.x0, col.x1, col.lo, col.hi, solid);
    // What is left of each column blends: below its band and above it (all of it, without a band).
    for (const Column& col : columns) {
        piece(col.x0, col.x1, fy0, col.lo, blended);
        piece(col.x0, col.x1, col.hi, fy1, blended);
    }
}

}  // namespace engine
