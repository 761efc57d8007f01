#include "engine/render/sdl/SdlRenderDevice.h"

#include "engine/render/PngFile.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <memory>
#include <optional>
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

/// An upright rectangle drawn as the two triangles at `indices[0..2]` and `indices[3..5]`: along the
/// screen axes, textured along them too, in one colour. Its corners' vertex numbers, and whether
/// the triangles share its top-left to bottom-right diagonal.
struct UprightQuad {
    int topLeft, topRight, bottomRight, bottomLeft;
    bool splitDown;  // the shared diagonal runs from the top left to the bottom right
};

std::optional<UprightQuad> FindUprightQuad(const Vertex2D* v, const int* indices) {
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
    if (sharedCount != 2 || other1 < 0 || other2 < 0 || other1 == other2) return std::nullopt;
    const Vertex2D &a = v[shared[0]], &c = v[shared[1]], &b = v[other1], &d = v[other2];
    auto sameColour = [](const Vertex2D& p, const Vertex2D& q) {
        return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
    };
    if (!sameColour(a, b) || !sameColour(a, c) || !sameColour(a, d)) return std::nullopt;
    if (a.x == c.x || a.y == c.y) return std::nullopt;  // the shared side is no diagonal, or no area
    // The other two corners at (a.x, c.y) and (c.x, a.y), in either order, with matching texels.
    auto cornerAt = [&](const Vertex2D& p, const Vertex2D& xFrom, const Vertex2D& yFrom) {
        return p.x == xFrom.x && p.y == yFrom.y && p.u == xFrom.u && p.v == yFrom.v;
    };
    int acy = -1, cay = -1;  // the corners at (a.x, c.y) and at (c.x, a.y)
    if (cornerAt(b, a, c) && cornerAt(d, c, a)) {
        acy = other1;
        cay = other2;
    } else if (cornerAt(b, c, a) && cornerAt(d, a, c)) {
        acy = other2;
        cay = other1;
    } else {
        return std::nullopt;
    }
    // Name the four corners from where they lie (y grows downwards).
    const bool aLeft = a.x < c.x, aTop = a.y < c.y;
    const int ac[2] = {shared[0], shared[1]};
    UprightQuad q{};
    q.splitDown = aLeft == aTop;
    auto at = [&](bool left, bool top) {
        // a is at (aLeft, aTop), c opposite; acy at (aLeft, !aTop), cay at (!aLeft, aTop).
        if (left == aLeft && top == aTop) return ac[0];
        if (left != aLeft && top != aTop) return ac[1];
        return left == aLeft ? acy : cay;
    };
    q.topLeft = at(true, true);
    q.topRight = at(false, true);
    q.bottomRight = at(false, false);
    q.bottomLeft = at(true, false);
    return q;
}

/// Whether SDL's software renderer draws the two triangles at `indices` as a scaled copy of the
/// texture rectangle instead of as triangles (many times faster, and free of the overflow above):
/// an upright quad split along its top-left to bottom-right diagonal.
bool SdlCopiesAsRect(const Vertex2D* v, const int* indices) {
    const auto quad = FindUprightQuad(v, indices);
    return quad && quad->splitDown;
}

/// The texture coordinate nearest `coordinate` that SDL turns into that whole texel (it multiplies
/// by the size and rounds down), within 0..1.
float TexelEdge(float coordinate, int size) {
    const float texel = std::round(coordinate * static_cast<float>(size));
    float edge = texel / static_cast<float>(size);
    while (edge < 1.0f && edge * static_cast<float>(size) < texel) edge = std::nextafter(edge, 2.0f);
    return edge;
}

/// Whether a quad's picture is whole texels drawn one texel a pixel, the right way round (text,
/// icons at their size): then SDL's copy shows the same texels as its triangles, with the quad's
/// corners put on whole pixels, in a fraction of the time. Its copy rounds the texture rectangle
/// down to whole texels and filters what it scales, so no other quad is handed to it.
bool CopiesExactly(const Vertex2D* v, const UprightQuad& q, int texW, int texH) {
    auto whole = [](float value) { return std::fabs(value - std::round(value)) < 1e-3f; };
    const Vertex2D &tl = v[q.topLeft], &br = v[q.bottomRight];
    const float u0 = tl.u * static_cast<float>(texW), u1 = br.u * static_cast<float>(texW);
    const float v0 = tl.v * static_cast<float>(texH), v1 = br.v * static_cast<float>(texH);
    return whole(u0) && whole(u1) && whole(v0) && whole(v1) && u1 > u0 && v1 > v0 &&
           std::fabs((br.x - tl.x) - (u1 - u0)) < 1e-3f && std::fabs((br.y - tl.y) - (v1 - v0)) < 1e-3f;
}

}  // namespace

bool SdlRenderDevice::Subdivide(int texW, int texH, const Vertex2D* v, const int* indices, int indexCount) {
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

bool SdlRenderDevice::HandOverExactCopies(int texW, int texH, const Vertex2D* v, int vertexCount,
                                          const int* indices, int indexCount) {
    bool any = false;
    for (int i = 0; i + 5 < indexCount; i += 3) {
        const auto quad = FindUprightQuad(v, indices + i);
        if (!quad) continue;
        if (CopiesExactly(v, *quad, texW, texH)) {
            if (!any) {
                copyVertices.assign(v, v + vertexCount);
                copyIndices.assign(indices, indices + indexCount);
                any = true;
            }
            // New corners on whole pixels, and texture coordinates that SDL's rounding down turns
            // back into the same whole texels.
            const Vertex2D &tl = v[quad->topLeft], &br = v[quad->bottomRight];
            const float x0 = std::round(tl.x), y0 = std::round(tl.y);
            const float x1 = x0 + std::round((br.u - tl.u) * static_cast<float>(texW));
            const float y1 = y0 + std::round((br.v - tl.v) * static_cast<float>(texH));
            const float u0 = TexelEdge(tl.u, texW), u1 = TexelEdge(br.u, texW);
            const float v0 = TexelEdge(tl.v, texH), v1 = TexelEdge(br.v, texH);
            const int base = static_cast<int>(copyVertices.size());
            for (auto [x, y, u, vv] : {std::array{x0, y0, u0, v0}, std::array{x1, y0, u1, v0},
                                       std::array{x1, y1, u1, v1}, std::array{x0, y1, u0, v1}}) {
                Vertex2D corner = tl;
                corner.x = x;
                corner.y = y;
                corner.u = u;
                corner.v = vv;
                copyVertices.push_back(corner);
            }
            int* out = copyIndices.data() + i;
            for (int k : {0, 1, 2, 0, 2, 3}) *out++ = base + k;  // top-left, top-right, bottom-right, bottom-left
        }
        i += 3;  // the pair is one quad, whatever becomes of it
    }
    return any;
}

void SdlRenderDevice::DrawTriangles(TextureId texture, const Vertex2D* vertices, int vertexCount,
                                    const int* indices, int indexCount) {
    SDL_Texture* t = Texture(texture);
    // The draw takes the blend mode the texture has now: set it for this id's way of drawing.
    if (t)
        SDL_SetTextureBlendMode(t, (texture & kOpaque) || !textures[(texture & ~kOpaque) - 1].blended
                                       ? SDL_BLENDMODE_NONE
                                       : SDL_BLENDMODE_BLEND);
    int texW = 0, texH = 0;
    if (software && t) SDL_QueryTexture(t, nullptr, nullptr, &texW, &texH);
    if (software && t && HandOverExactCopies(texW, texH, vertices, vertexCount, indices, indexCount)) {
        vertices = copyVertices.data();
        vertexCount = static_cast<int>(copyVertices.size());
        indices = copyIndices.data();
    }
    if (software && t && Subdivide(texW, texH, vertices, indices, indexCount)) {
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
