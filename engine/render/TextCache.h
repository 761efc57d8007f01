#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/FontRasterizer.h"
#include "engine/render/RenderDevice.h"

namespace engine {

/// A string drawn once into a texture: the left half holds the glyphs, the right half the same
/// glyphs grown by the outline width, both white, so one texture serves any fill and outline colour.
struct TextImage {
    TextureId texture = 0;
    int width = 0, height = 0;  // of one half, outline margin included
    int margin = 0;             // the outline width in pixels, on every side
};

/// Keeps the textures of recently drawn strings. Labels that show the same text frame after frame
/// cost nothing after the first; entries not drawn for a while are dropped.
class TextCache {
  public:
    TextCache(RenderDevice& device, FontRasterizer& fonts);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    /// The picture of `text`, or null when it is empty or no font is available.
    const TextImage* Get(std::string_view text, const TextStyle& style, int outlinePx);
    /// Ages the entries; call once per drawn frame.
    void EndFrame();
    size_t Size() const { return entries.size(); }

    /// Grows a coverage picture by `radius` pixels with a soft edge (the outline's shape).
    static Bitmap Dilate(const Bitmap& coverage, int radius);

  private:
    struct Entry {
        TextImage image;
        uint64_t lastUsed = 0;
    };
    RenderDevice& device;
    FontRasterizer& fonts;
    std::unordered_map<std::string, Entry> entries;
    std::string key;
    uint64_t frame = 0;
    bool failed = false;
};

}  // namespace engine
