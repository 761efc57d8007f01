#include "engine/render/sdl/SdlRenderDevice.h"

#include "engine/render/PngFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>
#include <string>

#include "engine/core/Log.h"

namespace engine {

// Our vertices go to SDL as they are, so their layout must be SDL's.
static_assert(sizeof(Vertex2D) == sizeof(SDL_Vertex));
static_assert(offsetof(Vertex2D, x) == offsetof(SDL_Vertex, position));
static_assert(offsetof(Vertex2D, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Vertex2D, u) == offsetof(SDL_Vertex, tex_coord));

std::unique_ptr<SdlRenderDevice> SdlRenderDevice::CreateOffscreen(int width, int height) {
    std::unique_ptr<SdlRenderDevice> d(new SdlRenderDevice());
    // ARGB8888 is the format SDL's software blitters are fastest at.
    d->surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!d->surface) {
        Log::Error(std::string("cannot make an off-screen picture: ") + SDL_GetError());
        return nullptr;
    }
    d->renderer = SDL_CreateSoftwareRenderer(d->surface);
    if (!d->renderer) {
        Log::Error(std::string("cannot start the software renderer: ") + SDL_GetError());
        return nullptr;
    }
    d->ownsRenderer = true;
    d->software = true;
    SDL_SetRenderDrawBlendMode(d->renderer, SDL_BLENDMODE_BLEND);
    return d;
}

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* windowRenderer) : renderer(windowRenderer) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) == 0) software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlRenderDevice::~SdlRenderDevice() {
    for (const Slot& slot : textures)
        if (slot.texture) SDL_DestroyTexture(slot.texture);
    if (ownsRenderer && renderer) SDL_DestroyRenderer(renderer);
    if (surface) SDL_FreeSurface(surface);
}

int SdlRenderDevice::Width() const {
    int w = 0, h = 0;
    if (renderer) SDL_GetRendererOutputSize(renderer, &w, &h);
    return w;
}

int SdlRenderDevice::Height() const {
    int w = 0, h = 0;
    if (renderer) SDL_GetRendererOutputSize(renderer, &w, &h);
    return h;
}

SDL_Texture* SdlRenderDevice::Texture(TextureId id) const {
    id &= ~kOpaque;
    return id >= 1 && id <= textures.size() ? textures[id - 1].texture : nullptr;
}

TextureId SdlRenderDevice::CreateTexture(const Bitmap& picture, bool smooth, bool blended) {
    if (!renderer || picture.Empty()) return 0;
    // The software renderer keeps a texture as a picture in memory: the pixels are converted
    // straight into it. Other renderers take them from a converted copy.
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                       software ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC,
                                       picture.Width(), picture.Height());
    if (!t) {
        Log::Error(std::string("cannot make a texture: ") + SDL_GetError());
        return 0;
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (software && SDL_LockTexture(t, nullptr, &pixels, &pitch) == 0) {
        SDL_ConvertPixels(picture.Width(), picture.Height(), SDL_PIXELFORMAT_RGBA32, picture.Data(),
                          picture.Width() * 4, SDL_PIXELFORMAT_ARGB8888, pixels, pitch);
        SDL_UnlockTexture(t);
    } else {
        // Left uninitialised: the conversion writes every pixel (an atlas page is 16 MB to clear).
        std::unique_ptr<uint32_t[]> argb(new uint32_t[static_cast<size_t>(picture.Width()) * picture.Height()]);
        SDL_ConvertPixels(picture.Width(), picture.Height(), SDL_PIXELFORMAT_RGBA32, picture.Data(),
                          picture.Width() * 4, SDL_PIXELFORMAT_ARGB8888, argb.get(), picture.Width() * 4);
        SDL_UpdateTexture(t, nullptr, argb.get(), picture.Width() * 4);
    }
    SDL_SetTextureScaleMode(t, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    TextureId id;
    if (!freeIds.empty()) {
        id = freeIds.back();
        freeIds.pop_back();
        textures[id - 1] = {t, blended};
    } else {
        textures.push_back({t, blended});
        id = static_cast<TextureId>(textures.size());
    }
    return id;
}

void SdlRenderDevice::DestroyTexture(TextureId id) {
    SDL_Texture* t = Texture(id);
    if (!t) return;
    SDL_DestroyTexture(t);
    id &= ~kOpaque;
    textures[id - 1] = {};
    freeIds.push_back(id);
}

void SdlRenderDevice::Clear(Rgba c) {
    Pixel p = Pixel::From(c);
    SDL_SetRenderDrawColor(renderer, p.r, p.g, p.b, 255);
    SDL_RenderClear(renderer);
}

namespace {

// SDL 2.26's software rasteriser interpolates texture coordinates in 32-bit fixed point: the
// product of a triangle's doubled area and its texel coordinates overflows for big triangles far
// into a big texture (a full-screen quad from the right half of the atlas samples the wrong
// place). Keeping that product under this bound keeps it exact.
constexpr double kSoftwareLimit = 1.5e8;

Vertex2D Mid(const Vertex2D& a, const Vertex2D& b) {
    auto avg = [](uint8_t x, uint8_t y) { return static_cast<uint8_t>((x + y + 1) / 2); };
    return {(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, avg(a.r, b.r),      avg(a.g, b.g),
            avg(a.b, b.b),      avg(a.a, b.a),      (a.u + b.u) * 0.5f, (a.v + b.v) * 0.5f};
}

double Risk(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c, int texW, int texH) {
    double area2 = std::fabs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y));
    double texel = std::max({a.u, b.u, c.u}) * texW + std::max({a.v, b.v, c.v}) * texH + 1;
    return area2 * texel;
}

void Split(const Vertex2D& a, const Vertex2D& b, const Vertex2D& c, int texW, int texH, int depth,
           std::vector<Vertex2D>& out, std::vector<int>& idx) {
    if (depth >= 8 || Risk(a, b, c, texW, texH) < kSoftwareLimit) {
        int base = static_cast<int>(out.size());
        out.push_back(a);
        out.push_back(b);
        out.push_back(c);
        idx.insert(idx.end(), {base, base + 1, base + 2});
        return;
    }
    Vertex2D ab = Mid(a, b), bc = Mid(b, c), ca = Mid(c, a);
    Split(a, ab, ca, texW, texH, depth + 1, out, idx);
    Split(ab, b, bc, texW, texH, depth + 1, out, idx);
    Split(ca, bc, c, texW, texH, depth + 1, out, idx);
    Split(ab, bc, ca, texW, texH, depth + 1, out, idx);
}

/// Whether the triangles at `indices[0..2]` and `indices[3..5]` make a rectangle along the screen
/// axes, textured along them too, in one colour, split along its top-left to bottom-right diagonal.
/// SDL's software renderer draws exactly such a pair as a scaled copy of the texture rectangle
/// instead of as triangles: many times faster, and free of the overflow above.
bool SdlCopiesAsRect(const Vertex2D* v, const int* indices) {
    const int* t1 = indices;
    const int* t2 = indices + 3;
    int shared[2], sharedCount = 0, other1 = -1, other2 = -1;
    for (int i = 0; i < 3; ++i) {
        bool inBoth = t1[i] == t2[0] || t1[i] == t2[1] || t1[i] == t2[2];
        if (inBoth && sharedCount < 2)
            shared[sharedCount++] = t1[i];
        else if (!inBoth)
            other1 = t1[i];
    }
    for (int i = 0; i < 3; ++i)
        if (t2[i] != shared[0] && t2[i] != shared[1]) other2 = t2[i];
    if (sharedCount != 2 || other1 < 0 || other2 < 0 || other1 == other2) return false;
    const Vertex2D &a = v[shared[0]], &c = v[shared[1]], &b = v[other1], &d = v[other2];
    auto sameColour = [](const Vertex2D& p, const Vertex2D& q) {
        return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
    };
    if (!sameColour(a, b) || !sameColour(a, c) || !sameColour(a, d)) return false;
    if ((c.x - a.x) * (c.y - a.y) <= 0) return false;  // the other diagonal, or no area
    // The other two corners at (a.x, c.y) and (c.x, a.y), in either order, with matching texels.
    auto cornerAt = [&](const Vertex2D& p, const Vertex2D& xFrom, const Vertex2D& yFrom) {
        return p.x == xFrom.x && p.y == yFrom.y && p.u == xFrom.u && p.v == yFrom.v;
    };
    return (cornerAt(b, a, c) && cornerAt(d, c, a)) || (cornerAt(b, c, a) && cornerAt(d, a, c));
}

}  // namespace

bool SdlRenderDevice::Subdivide(SDL_Texture* texture, const Vertex2D* v, const int* indices, int indexCount) {
    int texW = 0, texH = 0;
    SDL_QueryTexture(texture, nullptr, nullptr, &texW, &texH);
    auto copiedAt = [&](int i) { return i + 5 < indexCount && SdlCopiesAsRect(v, indices + i); };
    bool any = false;
    for (int i = 0; i + 2 < indexCount && !any; i += 3) {
        if (copiedAt(i)) {
            i += 3;
            continue;
        }
        any = Risk(v[indices[i]], v[indices[i + 1]], v[indices[i + 2]], texW, texH) >= kSoftwareLimit;
    }
    if (!any) return false;
    splitVertices.clear();
    splitIndices.clear();
    for (int i = 0; i + 2 < indexCount; i += 3) {
        if (copiedAt(i)) {  // kept whole, in the pattern SDL copies
            int copied[6];
            for (int k = 0; k < 6; ++k) {
                copied[k] = -1;
                for (int j = 0; j < k; ++j)
                    if (indices[i + j] == indices[i + k]) copied[k] = copied[j];
                if (copied[k] < 0) {
                    copied[k] = static_cast<int>(splitVertices.size());
                    splitVertices.push_back(v[indices[i + k]]);
                }
                splitIndices.push_back(copied[k]);
            }
            i += 3;
            continue;
        }
        Split(v[indices[i]], v[indices[i + 1]], v[indices[i + 2]], texW, texH, 0, splitVertices,
              splitIndices);
    }
    return true;
}

void SdlRenderDevice::DrawTriangles(TextureId texture, const Vertex2D* vertices, int vertexCount,
                                    const int* indices, int indexCount) {
    SDL_Texture* t = Texture(texture);
    // The draw takes the blend mode the texture has now: set it for this id's way of drawing.
    if (t)
        SDL_SetTextureBlendMode(t, (texture & kOpaque) || !textures[(texture & ~kOpaque) - 1].blended
                                       ? SDL_BLENDMODE_NONE
                                       : SDL_BLENDMODE_BLEND);
    if (software && t && Subdivide(t, vertices, indices, indexCount)) {
        SDL_RenderGeometry(renderer, t, reinterpret_cast<const SDL_Vertex*>(splitVertices.data()),
                           static_cast<int>(splitVertices.size()), splitIndices.data(),
                           static_cast<int>(splitIndices.size()));
        return;
    }
    SDL_RenderGeometry(renderer, t, reinterpret_cast<const SDL_Vertex*>(vertices), vertexCount, indices,
                       indexCount);
}

void SdlRenderDevice::Present() {
    if (surface)
        SDL_RenderFlush(renderer);
    else
        SDL_RenderPresent(renderer);
}

bool SdlRenderDevice::ReadPixels(Bitmap& out) {
    int w = Width(), h = Height();
    out = Bitmap(w, h);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.Data(), w * 4) != 0) {
        Log::Error(std::string("cannot read the picture back: ") + SDL_GetError());
        return false;
    }
    return true;
}

bool SdlRenderDevice::SavePng(const std::string& path) {
    Bitmap picture;
    return ReadPixels(picture) && engine::SavePng(picture, path);
}

}  // namespace engine
