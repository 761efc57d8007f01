/*
 * Turns a label into one or two textured quads. Populate works out how many screen pixels a local
 * unit covers, asks the text cache for an image at that size, shrinks and asks again while best
 * fit demands it, then places the image by the alignment. Sizes given to the cache are in pixels,
 * while placement is in local units until ToScreen, so the factor k links the two halves of the
 * method.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace engine {

float* Text::AnimatableFloat(std::string_view property) {
    if (property == "color.r") return &color.r;
    if (property == "color.g") return &color.g;
    if (property == "color.b") return &color.b;
    if (property == "color.a") return &color.a;
    return nullptr;
}

void Text::VisitFields(FieldVisitor& v) {
    Graphic::VisitFields(v);
    v.Field("text", text);
    v.Field("fontSize", fontSize);
    v.Field("bold", bold);
    v.Field("alignment", alignment);
    v.Field("wrap", wrap);
    v.Field("bestFit", bestFit);
    v.Field("minFontSize", minFontSize);
    v.Field("outlineWidth", outlineWidth);
    v.Field("outlineColor", outlineColor);
}

void Text::Populate(UiDrawContext& ctx, const UiNode& node) {
    if (text.empty() || !ctx.texts) return;
    Pixel fill = DrawColour(node);
    if (fill.a == 0) return;
    // Pixels per local unit: the canvas scale times whatever scale the widget's transforms add.
    float k = ctx.scale * std::sqrt(std::fabs(node.toCanvas.Determinant()));
    // k is a divisor further down; the negated test also turns away NaN.
    if (!(k > 1e-4f)) return;
    const Rect& r = node.rect;
    // Relies on the order of TextAnchor, three columns to a row from the top: MiddleRight is 5, so
    // column 2 and row 1.
    int col = static_cast<int>(alignment) % 3;
    int row = static_cast<int>(alignment) / 3;

    TextStyle style;
    style.bold = bold;
    style.align = static_cast<TextAlignH>(col);
    // A width of 0 stands for no wrapping, so a wrapped label asks for at least 1.
    style.wrapWidth = wrap ? std::max(1, static_cast<int>(std::floor(r.width * k))) : 0;
    int size = std::max(1, static_cast<int>(std::lround(fontSize * k)));
    // Taking the smaller of the two sizes keeps the floor from lying above the starting size when
    // fontSize is below minFontSize.
    int smallest = std::max(1, static_cast<int>(std::lround(std::min(minFontSize, fontSize) * k)));
    // The outline shrinks with the glyphs: width 2 at font size 24 and k 1 becomes 1 pixel when
    // best fit reaches 12. A visible outline never drops below 1 pixel.
    auto outlineFor = [&](int px) {
        if (outlineWidth <= 0 || outlineColor.a <= 0) return 0;
        return std::max(1,
                        static_cast<int>(std::lround(outlineWidth * k * px / std::max(1.0f, fontSize * k))));
    };
    const TextImage* img = nullptr;
    for (;;) {
        style.pixelSize = size;
        img = ctx.texts->Get(text, style, outlineFor(size));
        if (!img || !bestFit || size <= smallest) break;
        // The outline margin is left out of the measure, and half a pixel of slack absorbs
        // rounding.
        bool fits = img->width - 2 * img->margin <= r.width * k + 0.5f &&
                    img->height - 2 * img->margin <= r.height * k + 0.5f;
        if (fits) break;
        // Truncation makes each step smaller by at least one pixel (24, 21, 18 and so on), so the
        // loop ends at the floor at the latest.
        size = std::max(smallest, static_cast<int>(size * 0.9f));
    }
    if (!img) return;

    // Place the glyph box (without the outline margin) by the alignment, in local units.
    float w = (img->width - 2 * img->margin) / k, h = (img->height - 2 * img->margin) / k;
    float m = img->margin / k;
    float x = col == 0 ? r.x : col == 1 ? r.x + (r.width - w) * 0.5f : r.XMax() - w;
    // y grows upwards, so the upper row hangs from YMax.
    float y = row == 0 ? r.YMax() - h : row == 1 ? r.y + (r.height - h) * 0.5f : r.y;
    Rect box{x - m, y - m, w + 2 * m, h + 2 * m};

    Vec2 corners[4] = {ctx.ToScreen(node, box.Min()), ctx.ToScreen(node, {box.XMax(), box.y}),
                       ctx.ToScreen(node, box.Max()), ctx.ToScreen(node, {box.x, box.YMax()})};
    if (node.toCanvas.IsAxisAligned()) {
        // Whole pixels: the texture then maps one to one and stays crisp.
        Vec2 shift{std::round(corners[0].x) - corners[0].x, std::round(corners[0].y) - corners[0].y};
        // Only the first corner is rounded and the rest follow from the image size; rounding each
        // corner alone could stretch the quad by a pixel.
        float pw = static_cast<float>(img->width), ph = static_cast<float>(img->height);
        Vec2 base = corners[0] + shift;
        corners[0] = base;
        corners[1] = base + Vec2{pw, 0};
        corners[2] = base + Vec2{pw, ph};
        corners[3] = base + Vec2{0, ph};
    }
    // Texture halves: glyphs on the left, outline on the right; texture v runs downwards.
    Vec2 fillUv[4] = {{0, 1}, {0.5f, 1}, {0.5f, 0}, {0, 0}};
    Vec2 lineUv[4] = {{0.5f, 1}, {1, 1}, {1, 0}, {0.5f, 0}};
    // The outline goes into the list first so that the glyphs cover its inner part.
    if (img->margin > 0) {
        Rgba oc = outlineColor;
        // The outline fades with the glyphs: alpha 0.9 with a fill alpha of 128 gives about 0.45.
        oc.a *= (fill.a / 255.0f);
        ctx.list.Quad(img->texture, corners, lineUv, Pixel::From(oc));
    }
    ctx.list.Quad(img->texture, corners, fillUv, fill);
}

}  // namespace engine
