#pragma once
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/render/RenderDevice.h"

namespace engine {

/// Collects the frame's triangles and hands them to the device in as few calls as possible: one call
/// per run of triangles that share a texture. Positions come in screen pixels with the origin at the
/// bottom left (the engine's convention) and are flipped here for the device.
/// Buffers keep their capacity between frames, so a steady frame allocates nothing.
class DrawList {
  public:
    void Begin(RenderDevice& target);
    /// A quad given by its corners in order (any winding) and their texture coordinates.
    void Quad(TextureId texture, const Vec2 (&corners)[4], const Vec2 (&uv)[4], Pixel colour);
    /// A convex polygon as a fan around its first point.
    void Fan(TextureId texture, const Vec2* points, const Vec2* uv, int count, Pixel colour);
    /// Sends what is pending.
    void Flush();

    int DrawCalls() const { return drawCalls; }
    int Triangles() const { return triangles; }
    /// The last batch handed to the device (kept until the next Begin), for benchmarks and tests.
    const std::vector<Vertex2D>& LastVertices() const { return lastVertices; }

  private:
    void Use(TextureId texture);
    Vertex2D MakeVertex(Vec2 p, Vec2 uv, Pixel c) const;

    RenderDevice* device = nullptr;
    float screenHeight = 0;
    TextureId current = 0;
    std::vector<Vertex2D> vertices;
    std::vector<int> indices;
    std::vector<Vertex2D> lastVertices;
    int drawCalls = 0;
    int triangles = 0;
};

}  // namespace engine
