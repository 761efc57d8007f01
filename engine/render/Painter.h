#pragma once
#include <functional>
#include <vector>

#include "engine/core/Vec.h"
#include "engine/render/Bitmap.h"

namespace engine {

/// How a shape's inside is coloured: one colour, or a gradient between two colours.
struct Paint {
    enum class Kind { Solid, Linear, Radial };
    Kind kind = Kind::Solid;
    Rgba from{1, 1, 1, 1}, to{1, 1, 1, 1};
    Vec2 p0{}, p1{};  // linear: from p0 to p1; radial: centre p0, `to` reached at distance |p1 - p0|

    static Paint Solid(Rgba c) { return {Kind::Solid, c, c, {}, {}}; }
    static Paint Linear(Vec2 start, Rgba startColour, Vec2 end, Rgba endColour) {
        return {Kind::Linear, startColour, endColour, start, end};
    }
    static Paint Radial(Vec2 centre, float radius, Rgba inner, Rgba outer) {
        return {Kind::Radial, inner, outer, centre, {centre.x + radius, centre.y}};
    }
    Rgba At(Vec2 p) const;
};

/// Fill and outline of a shape. The outline lies inside the shape's edge, so an outlined shape
/// keeps the size it was given:  `Brush::Fill(gold).Outline(goldDark, 3)`.
struct Brush {
    Paint fill = Paint::Solid({0, 0, 0, 0});
    Rgba outline{0, 0, 0, 0};
    float outlineWidth = 0;

    static Brush Fill(Rgba c) { return {Paint::Solid(c), {0, 0, 0, 0}, 0}; }
    static Brush Fill(Paint p) { return {p, {0, 0, 0, 0}, 0}; }
    /// Only an outline (a ring for a circle).
    static Brush Stroke(Rgba c, float width) { return {Paint::Solid({0, 0, 0, 0}), c, width}; }
    Brush& Outline(Rgba c, float width) {
        outline = c;
        outlineWidth = width;
        return *this;
    }
};

/// Draws anti-aliased shapes into a sprite's picture. Coordinates are pixels with the origin at
/// the sprite's lower-left corner and y up, like the world; pixel (x, y) covers [x, x+1]×[y, y+1].
/// Shapes are painted in call order, each over the ones before.
///
///     ArtBook::Add("coin", 64, 64, [](Painter& p) {
///         p.Circle({32, 32}, 30, Brush::Fill(gold).Outline(goldDark, 4));
///     });
class Painter {
  public:
    Painter(int width, int height);

    int Width() const { return width; }
    int Height() const { return height; }

    void Clear(Rgba c);
    void Circle(Vec2 centre, float radius, const Brush& brush);
    void Ellipse(Vec2 centre, Vec2 radii, const Brush& brush);
    /// A round-capped thick stroke from a to b (a limb, a bow string, a sword).
    void Capsule(Vec2 a, Vec2 b, float radius, const Brush& brush);
    void Line(Vec2 a, Vec2 b, float thickness, Rgba colour) {
        Capsule(a, b, thickness * 0.5f, Brush::Fill(colour));
    }
    void Rect(Vec2 min, Vec2 max, const Brush& brush) { RoundedRect(min, max, 0, brush); }
    void RoundedRect(Vec2 min, Vec2 max, float radius, const Brush& brush);
    /// Any simple polygon (convex or not), points in either winding.
    void Polygon(const std::vector<Vec2>& points, const Brush& brush);
    /// Any shape given by its signed distance (negative inside) over a bounding box.
    void Shape(Vec2 boundsMin, Vec2 boundsMax, const std::function<float(Vec2)>& distance,
               const Brush& brush);

    /// The points of an n-pointed star, the first point straight up.
    static std::vector<Vec2> StarPoints(Vec2 centre, float outer, float inner, int points);
    static std::vector<Vec2> RegularPolygonPoints(Vec2 centre, float radius, int sides,
                                                  float rotationDegrees = 90);

    /// The finished picture, straight alpha, rows from the top.
    Bitmap ToBitmap() const;

  private:
    template <class Sdf>
    void Fill(Vec2 boundsMin, Vec2 boundsMax, Sdf&& distance, const Brush& brush);
    void Blend(int x, int y, Rgba premultiplied);

    int width, height;
    std::vector<float> rgba;  // premultiplied, rows from the bottom
};

}  // namespace engine
