#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderDevice.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace engine {

/// The render device on SDL2: either a window's renderer, or SDL's software renderer drawing into
/// a picture in memory (screenshots, tests, benchmarks: no display needed). Both draw through
/// SDL_RenderGeometry, so a screenshot shows what the window would.
class SdlRenderDevice final : public RenderDevice {
  public:
    /// Draws into a `width`×`height` picture in memory.
    static std::unique_ptr<SdlRenderDevice> CreateOffscreen(int width, int height);
    /// Draws with a window's renderer (which the window keeps owning).
    explicit SdlRenderDevice(SDL_Renderer* windowRenderer);
    ~SdlRenderDevice() override;
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

    int Width() const override;
    int Height() const override;
    TextureId CreateTexture(const Bitmap& picture, bool smooth, bool blended) override;
    void DestroyTexture(TextureId texture) override;
    void Clear(Rgba colour) override;
    void DrawTriangles(TextureId texture, const Vertex2D* vertices, int vertexCount, const int* indices,
                       int indexCount) override;
    void Present() override;
    bool ReadPixels(Bitmap& out) override;

    /// Writes what has been drawn to a PNG file; false (with an error line) when it cannot.
    bool SavePng(const std::string& path);
    SDL_Renderer* Renderer() const { return renderer; }
    /// The texture of an id, with or without `kOpaque`.
    SDL_Texture* Texture(TextureId id) const;

  private:
    SdlRenderDevice() = default;
    /// Puts the quads that SDL's software renderer copies exactly into the form it copies, into
    /// `copyVertices` and `copyIndices`; false (and nothing made) when there is none.
    bool HandOverExactCopies(int texW, int texH, const Vertex2D* vertices, int vertexCount, const int* indices,
                             int indexCount);
    /// Splits triangles too large for SDL's software rasteriser into smaller ones.
    bool Subdivide(int texW, int texH, const Vertex2D* vertices, const int* indices, int indexCount);
    SDL_Renderer* renderer = nullptr;
    SDL_Surface* surface = nullptr;  // off-screen target, owned
    bool ownsRenderer = false;
    bool software = false;               // SDL's software rasteriser, off-screen or in a window
    struct Slot {
        SDL_Texture* texture = nullptr;
        bool blended = true;  // as made: an id without `kOpaque` draws this way
    };
    std::vector<Slot> textures;  // index = id - 1
    std::vector<TextureId> freeIds;
    std::vector<Vertex2D> copyVertices;  // scratch buffers of HandOverExactCopies
    std::vector<int> copyIndices;
    std::vector<Vertex2D> splitVertices;  // scratch buffers of Subdivide, kept between frames
    std::vector<int> splitIndices;
};

}  // namespace engine
