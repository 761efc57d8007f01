#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/loop/EngineSystem.h"
#include "engine/render/DrawList.h"
#include "engine/render/FontRasterizer.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/TextCache.h"

namespace engine {

class Renderer;
class RenderContext;

/// Draws each frame after LateUpdate: the main camera's background, the world's renderers sorted
/// by layer and order, the UI canvases, then the debug texts, all batched into as few device calls
/// as the textures allow. It bakes the art atlas before the first frame it draws (and again when
/// recipes were added) and keeps the screen size in step with its device.
class RenderSystem : public EngineSystem {
  public:
    /// `fonts` may be null: then texts are not drawn.
    RenderSystem(std::unique_ptr<RenderDevice> device, std::unique_ptr<FontRasterizer> fonts);
    ~RenderSystem() override;

    void Render() override;
    /// When false, frames are not drawn (a screenshot run skips to its moment this way).
    bool enabled = true;

    /// Lets go of the device and everything made on it; later frames draw nothing. Call it before
    /// the window that owns the device's renderer closes.
    void Shutdown();

    RenderDevice& Device() { return *device; }
    TextCache* Texts() { return texts.get(); }
    const DrawList& List() const { return list; }

    struct Stats {
        int drawCalls = 0;
        int triangles = 0;
        int renderers = 0;
        /// Screen rows at the bottom that the first renderer drawn (the one furthest back) could
        /// leave out, opaque drawing in front covering them.
        float hiddenRows = 0;
    };
    const Stats& LastFrame() const { return stats; }

  private:
    struct Item {
        int layer;
        int order;
        uint64_t sequence;
        Renderer* renderer;
    };
    void SyncAtlas();
    /// For each item, how far up from the screen's bottom the items drawn after it cover every row
    /// with opaque pixels (`coverFloors`, pixels; 0 for none).
    void FindCoverFloors(const RenderContext& context);

    std::unique_ptr<RenderDevice> device;
    std::unique_ptr<FontRasterizer> fonts;
    std::unique_ptr<TextCache> texts;
    DrawList list;
    std::vector<TextureId> pages;
    uint64_t atlasVersion = 0;
    std::vector<Item> items;
    std::vector<float> coverFloors;
    struct Rows {
        float bottom, top;
    };
    std::vector<Rows> covered;  // scratch of FindCoverFloors
    Stats stats;
};

}  // namespace engine
