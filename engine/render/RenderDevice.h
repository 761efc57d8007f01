#pragma once
#include <cstdint>

#include "engine/core/Vec.h"
#include "engine/render/Bitmap.h"

namespace engine {

using TextureId = uint32_t;  // 0: no texture

/// Added to a texture's id, draws that texture without blending, whatever it was made with: the
/// atlas pages are uploaded once and drawn both ways.
constexpr TextureId kOpaque = 0x80000000u;

/// One vertex of the triangles sent to the device: screen pixels (origin top left, as the device
/// draws), a colour that modulates the texture, and texture coordinates in 0..1.
struct Vertex2D {
    float x = 0, y = 0;
    uint8_t r = 255, g = 255, b = 255, a = 255;
    float u = 0, v = 0;
};

/// What the renderer draws on: a window's renderer or an off-screen picture. Everything on screen
/// arrives as batches of textured triangles, so a backend needs only these few operations.
class RenderDevice {
  public:
    virtual ~RenderDevice() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    /// Makes a texture from a picture; `smooth` picks linear filtering where the backend has it.
    /// A texture that is not `blended` overwrites what is under it (for pictures known to be solid,
    /// which is far cheaper to draw).
    virtual TextureId CreateTexture(const Bitmap& picture, bool smooth, bool blended) = 0;
    virtual void DestroyTexture(TextureId texture) = 0;
    virtual void Clear(Rgba colour) = 0;
    virtual void DrawTriangles(TextureId texture, const Vertex2D* vertices, int vertexCount,
                               const int* indices, int indexCount) = 0;
    /// Finishes the frame (a window shows it).
    virtual void Present() = 0;
    /// Reads back what has been drawn so far.
    virtual bool ReadPixels(Bitmap& out) = 0;
};

}  // namespace engine
