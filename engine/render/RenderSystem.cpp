/*
 * Turns the active renderers of live scenes into one presented frame. Render copies the device's
 * size into Screen and brings the atlas textures up to date, then sorts the renderers back to
 * front. A pass from front to back finds how much of the screen's bottom the nearer ones hide, and
 * drawing then runs in sorted order with the UI on top. The floors are matched to the items by
 * index, so they hold only for that frame's sort.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/render/ArtBook.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/UiRenderer.h"

namespace engine {

RenderSystem::RenderSystem(std::unique_ptr<RenderDevice> d, std::unique_ptr<FontRasterizer> f)
    : device(std::move(d)), fonts(std::move(f)) {
    if (fonts) texts = std::make_unique<TextCache>(*device, *fonts);
}

RenderSystem::~RenderSystem() {
    Shutdown();
}

void RenderSystem::Shutdown() {
    // The text cache was built on the device and the page textures are destroyed through it, so
    // the device goes last. A second call, as from the destructor, finds nothing left to release.
    texts.reset();
    if (device)
        for (TextureId t : pages) device->DestroyTexture(t);
    pages.clear();
    device.reset();
    enabled = false;
}

void RenderSystem::SyncAtlas() {
    if (ArtBook::NeedsBake()) ArtBook::Bake();
    if (atlasVersion == ArtBook::Version() && !pages.empty()) return;
    for (TextureId t : pages) device->DestroyTexture(t);
    pages.clear();
    for (int i = 0; i < ArtBook::PageCount(); ++i) pages.push_back(device->CreateTexture(ArtBook::Page(i), true, true));
    atlasVersion = ArtBook::Version();
}

void RenderSystem::FindCoverFloors(const RenderContext& ctx) {
    // Back to front: each item learns what the ones in front of it cover, then adds its own rows.
    coverFloors.assign(items.size(), 0.0f);
    covered.clear();
    float floor = 0;
    for (size_t i = items.size(); i-- > 0;) {
        // Stored before the item's own rows are added, so that it does not hide itself.
        coverFloors[i] = floor;
        Rows rows{};
        if (!items[i].renderer->OpaqueRows(ctx, rows.bottom, rows.top)) continue;
        // Bands above a gap are kept, since an item further back may fill it: with 50..120 in
        // front the floor stays 0, then 0..60 behind it raises the floor to 60 and the next pass
        // to 120.
        covered.push_back(rows);
        // The run of covered rows from the bottom of the screen up, through every band that joins it.
        for (bool grew = true; grew;) {
            grew = false;
            for (const Rows& r : covered)
                if (r.bottom <= floor && r.top > floor) {
                    floor = r.top;
                    grew = true;
                }
        }
    }
}

void RenderSystem::Render() {
    if (!enabled || !device) return;
    // Set before the RenderContext below is built, which takes half the screen size from here.
    Screen::width = device->Width();
    Screen::height = device->Height();
    SyncAtlas();

    const Camera* camera = Camera::main.Get();
    device->Clear(camera ? camera->backgroundColor : Rgba{0, 0, 0, 1});
    list.Begin(*device);

    items.clear();
    if (camera)
        for (Renderer* r : Renderer::All())
            if (r->IsActiveAndEnabled() && r->Object().GetScene().IsLive())
                items.push_back({r->SortingLayerIndex(), r->sortingOrder, r->Sequence(), r});
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        return a.sequence < b.sequence;
    });
    RenderContext ctx(list, camera, pages);
    FindCoverFloors(ctx);
    for (size_t i = 0; i < items.size(); ++i) {
        ctx.CoverBelow(coverFloors[i]);
        items[i].renderer->Draw(ctx);
    }
    ctx.CoverBelow(0);

    UiRenderer::DrawCanvases(list, pages, texts.get());
    UiRenderer::DrawDebugTexts(list, texts.get(), device->Height());
    list.Flush();
    device->Present();
    if (texts) texts->EndFrame();
    stats = {list.DrawCalls(), list.Triangles(), static_cast<int>(items.size()),
             coverFloors.empty() ? 0.0f : coverFloors.front()};
}

}  // namespace engine
