#include "engine/render/DrawList.h"

namespace engine {

void DrawList::Begin(RenderDevice& target) {
    device = &target;
    screenHeight = static_cast<float>(target.Height());
    current = 0;
    vertices.clear();
    indices.clear();
    drawCalls = 0;
    triangles = 0;
}

Vertex2D DrawList::MakeVertex(Vec2 p, Vec2 uv, Pixel c) const {
    return {p.x, screenHeight - p.y, c.r, c.g, c.b, c.a, uv.x, uv.y};
}

void DrawList::Use(TextureId texture) {
    if (texture != current && !indices.empty()) Flush();
    current = texture;
}

void DrawList::Quad(TextureId texture, const Vec2 (&corners)[4], const Vec2 (&uv)[4], Pixel colour) {
    if (colour.a == 0) return;
    Use(texture);
    int base = static_cast<int>(vertices.size());
    for (int i = 0; i < 4; ++i) vertices.push_back(MakeVertex(corners[i], uv[i], colour));
    // Split along the bottom-left to top-right diagonal, whichever corner comes first (y is up
    // here): SDL's software renderer rasterises such a pair as two triangles, which sample the
    // texture where the coordinates say. Split the other way, it would copy the rectangle rounded to
    // whole texels and pixels; the device does that itself for the quads it copies exactly.
    const Vec2 d = corners[2] - corners[0];
    if (d.x * d.y > 0)
        for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
    else
        for (int i : {0, 1, 3, 1, 2, 3}) indices.push_back(base + i);
}

void DrawList::Fan(TextureId texture, const Vec2* points, const Vec2* uv, int count, Pixel colour) {
    if (count < 3 || colour.a == 0) return;
    Use(texture);
    int base = static_cast<int>(vertices.size());
    for (int i = 0; i < count; ++i) vertices.push_back(MakeVertex(points[i], uv[i], colour));
    for (int i = 1; i + 1 < count; ++i) {
        indices.push_back(base);
        indices.push_back(base + i);
        indices.push_back(base + i + 1);
    }
}

void DrawList::Flush() {
    if (!device || indices.empty()) return;
    device->DrawTriangles(current, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                          static_cast<int>(indices.size()));
    ++drawCalls;
    triangles += static_cast<int>(indices.size() / 3);
    lastVertices.swap(vertices);
    vertices.clear();
    indices.clear();
}

}  // namespace engine
