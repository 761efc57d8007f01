/*
 * Fills the draw list with the UI: the canvases by walking their laid-out trees, the debug texts
 * straight in screen pixels. Later quads are meant to lie over earlier ones, so the order of the
 * calls matters.
 */
#include "engine/ui/UiRenderer.h"

#include <cmath>

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DebugText.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiDrawContext.h"
#include "engine/ui/UiLayout.h"

namespace engine {

void UiRenderer::DrawCanvases(DrawList& list, const std::vector<TextureId>& pages, TextCache* texts) {
    // Must come before the walk, since Populate reads the colours and sprites set here.
    Selectable::ApplyLooks();
    for (Canvas* canvas : Canvas::RootsInDrawOrder()) {
        UiDrawContext ctx(list, canvas->ScaleFactor(), pages, texts);
        UiLayout::Walk(*canvas, [&](const SceneObject& o, const UiNode& node) {
            // Skips this object's graphics only. Its children are still visited, because a group
            // that ignores its parents can make them visible again.
            if (node.alpha <= 0) return;
            for (const auto& c : o.Components())
                if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->Enabled()) g->Populate(ctx, node);
        });
    }
}

void UiRenderer::DrawDebugTexts(DrawList& list, TextCache* texts, int screenHeight) {
    if (!texts) return;
    for (const DebugText::Item& item : DebugText::Items()) {
        TextStyle style;
        style.pixelSize = item.size;
        const TextImage* img = texts->Get(item.text, style, 0);
        if (!img) continue;
        float x = item.x;
        if (item.align == DebugText::Align::Center) x += (item.width - img->width) * 0.5f;
        if (item.align == DebugText::Align::Right) x += item.width - img->width;
        x = std::round(x);
        // Items measure y down from the top, the list up from the bottom: y 10 on a 720 pixel
        // screen gives 710.
        float top = std::round(static_cast<float>(screenHeight) - item.y);
        float w = static_cast<float>(img->width), h = static_cast<float>(img->height);
        Vec2 corners[4] = {{x, top - h}, {x + w, top - h}, {x + w, top}, {x, top}};
        // Takes the left half of the texture, which holds the glyphs; no outline was asked for.
        Vec2 uv[4] = {{0, 1}, {0.5f, 1}, {0.5f, 0}, {0, 0}};
        list.Quad(img->texture, corners, uv, Pixel::From(item.colour));
    }
}

}  // namespace engine
