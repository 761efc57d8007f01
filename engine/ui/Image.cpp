/*
 * Turns a sprite, or plain white when there is none, into tinted geometry over the widget's
 * rectangle. Populate settles the colour, the sprite and the aspect-corrected rectangle, then
 * hands them to one path per image type: a single quad, a nine-part grid, or a partial fill. The
 * fills cut the rectangle and the texture coordinates by the same amount, so the picture is
 * uncovered rather than squeezed. Geometry is built in the widget's own space, and the draw
 * context takes the node to place it.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/ArtBook.h"

namespace engine {

float* Image::AnimatableFloat(std::string_view property) {
    if (property == "color.r") return &color.r;
    if (property == "color.g") return &color.g;
    if (property == "color.b") return &color.b;
    if (property == "color.a") return &color.a;
    return nullptr;
}

void Image::VisitFields(FieldVisitor& v) {
    Graphic::VisitFields(v);
    v.Field("sprite", sprite);
    v.Field("type", type);
    v.Field("fillMethod", fillMethod);
    v.Field("fillOrigin", fillOrigin);
    v.Field("fillAmount", fillAmount);
    v.Field("fillClockwise", fillClockwise);
    v.Field("preserveAspect", preserveAspect);
}

void Image::Populate(UiDrawContext& ctx, const UiNode& node) {
    Pixel c = DrawColour(node);
    if (c.a == 0) return;
    // The override wins over the image's own sprite, and clearing it brings that sprite back
    // without having to store it elsewhere.
    const Sprite* chosen = overrideSprite ? overrideSprite.Get() : sprite.Get();
    const Sprite& s = chosen ? *chosen : ArtBook::White();
    if (s.page < 0) return;
    Rect r = node.rect;
    if (preserveAspect && s.width > 0 && s.height > 0 && r.width > 0 && r.height > 0) {
        float aspect = static_cast<float>(s.width) / static_cast<float>(s.height);
        Vec2 centre = r.Center();
        // Only the side that is too long shrinks, and the result stays centred. A 200×100 sprite
        // in a 100×100 rectangle has aspect 2 against 1, so the height becomes 50 with 25 units
        // free above and below.
        if (r.width / r.height > aspect)
            r.width = r.height * aspect;
        else
            r.height = r.width / aspect;
        r.x = centre.x - r.width * 0.5f;
        r.y = centre.y - r.height * 0.5f;
    }
    switch (type) {
        case Type::Simple:
            ctx.SpriteQuad(node, r, s, {0, 0}, {1, 1}, c);
            break;
        case Type::Sliced:
            Sliced(ctx, node, r, s, c);
            break;
        case Type::Filled:
            Filled(ctx, node, r, s, c);
            break;
    }
}

void Image::Sliced(UiDrawContext& ctx, const UiNode& node, const Rect& r, const Sprite& s, Pixel c) {
    if (s.border.IsZero() || s.width <= 0 || s.height <= 0) {
        ctx.SpriteQuad(node, r, s, {0, 0}, {1, 1}, c);
        return;
    }
    // Two borders of 20 in a rectangle 30 wide give a factor of 30 / 40 = 0.75, so each takes 15
    // and the middle column has no width left.
    SpriteBorder b = s.border;
    // A rectangle smaller than the two borders shrinks them alike, so the corners never overlap.
    float kx = b.left + b.right > r.width ? r.width / (b.left + b.right) : 1.0f;
    float ky = b.bottom + b.top > r.height ? r.height / (b.bottom + b.top) : 1.0f;
    float xs[4] = {r.x, r.x + b.left * kx, r.XMax() - b.right * kx, r.XMax()};
    float ys[4] = {r.y, r.y + b.bottom * ky, r.YMax() - b.top * ky, r.YMax()};
    // Texture cuts use the unshrunk border, so a squeezed corner still shows its whole corner art.
    float us[4] = {0, b.left / s.width, 1 - b.right / s.width, 1};
    float vs[4] = {0, b.bottom / s.height, 1 - b.top / s.height, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // Columns and rows without any size, such as a side with no border, emit no quad.
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            ctx.SpriteQuad(node, Rect::MinMax({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}), s, {us[i], vs[j]},
                           {us[i + 1], vs[j + 1]}, c);
        }
}

void Image::Filled(UiDrawContext& ctx, const UiNode& node, const Rect& r, const Sprite& s, Pixel c) {
    float f = math::Clamp01(fillAmount);
    if (f <= 0) return;
    if (fillMethod == FillMethod::Radial360) {
        Radial(ctx, node, r, s, c);
        return;
    }
    // With fillAmount 0.25, origin 1 and a width of 200, the quad is the right-hand 50 units and
    // shows u from 0.75 to 1. Any origin other than 1 fills from the left or the bottom.
    Rect part = r;
    Vec2 f0{0, 0}, f1{1, 1};
    if (fillMethod == FillMethod::Horizontal) {
        part.width = r.width * f;
        if (fillOrigin == 1) {
            part.x = r.XMax() - part.width;
            f0.x = 1 - f;
        } else {
            f1.x = f;
        }
    } else {
        part.height = r.height * f;
        if (fillOrigin == 1) {
            part.y = r.YMax() - part.height;
            f0.y = 1 - f;
        } else {
            f1.y = f;
        }
    }
    ctx.SpriteQuad(node, part, s, f0, f1, c);
}

// Builds a polygon fan from the centre to points along the rectangle's outline. Corners inside the
// sweep must be points of their own, or the fan would cut straight across them.
void Image::Radial(UiDrawContext& ctx, const UiNode& node, const Rect& r, const Sprite& s, Pixel c) {
    float f = math::Clamp01(fillAmount);
    Vec2 centre = r.Center();
    float hw = r.width * 0.5f, hh = r.height * 0.5f;
    if (hw <= 0 || hh <= 0) return;
    const float startDeg[4] = {-90, 0, 90, 180};
    float start = startDeg[std::clamp(fillOrigin, 0, 3)] * math::Deg2Rad;
    float dir = fillClockwise ? -1.0f : 1.0f;
    float sweep = f * 2 * math::Pi;
    // The point where a ray from the centre at `a` leaves the rectangle.
    auto edge = [&](float a) {
        float cs = std::cos(a), sn = std::sin(a);
        // The ray leaves through whichever side it reaches first. A ray nearly parallel to a side
        // gets a huge distance instead of a division by almost zero, so the other side decides.
        float tx = std::fabs(cs) > 1e-6f ? hw / std::fabs(cs) : 1e30f;
        float ty = std::fabs(sn) > 1e-6f ? hh / std::fabs(sn) : 1e30f;
        float t = std::min(tx, ty);
        return Vec2{centre.x + cs * t, centre.y + sn * t};
    };
    // Rays through the corners, as sweep distances from the start.
    std::vector<float> stops{0};
    for (Vec2 corner : {Vec2{hw, hh}, Vec2{-hw, hh}, Vec2{-hw, -hh}, Vec2{hw, -hh}}) {
        float a = std::atan2(corner.y, corner.x);
        // Angles are measured from the start in the fill direction and wrapped into 0 to 2π. On a
        // square filled clockwise from the bottom, the bottom-left corner at -135° lies 45° along
        // and the top-left at 135° lies 135° along, so a half fill includes both.
        float d = std::fmod((a - start) * dir, 2 * math::Pi);
        if (d < 0) d += 2 * math::Pi;
        if (d > 1e-5f && d < sweep) stops.push_back(d);
    }
    stops.push_back(sweep);
    // The corners were visited in a fixed order, but the fan needs its points in order along the
    // sweep.
    std::sort(stops.begin(), stops.end());

    std::vector<Vec2> points{centre};
    for (float d : stops) points.push_back(edge(start + dir * d));
    std::vector<Vec2> screen, uv;
    for (Vec2 p : points) {
        screen.push_back(ctx.ToScreen(node, p));
        // Coordinates are relative to the full rectangle, so the picture stays still while the
        // sweep moves over it.
        uv.push_back(s.Uv({(p.x - r.x) / r.width, (p.y - r.y) / r.height}));
    }
    ctx.list.Fan(ctx.Page(s.page), screen.data(), uv.data(), static_cast<int>(screen.size()), c);
}

}  // namespace engine
