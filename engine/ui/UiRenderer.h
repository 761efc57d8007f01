#pragma once
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/TextCache.h"

namespace engine {

/// Draws the UI over the world: every root canvas in sorting order, each graphic in tree order,
/// then this frame's debug texts on top.
class UiRenderer {
  public:
    static void DrawCanvases(DrawList& list, const std::vector<TextureId>& pages, TextCache* texts);
    static void DrawDebugTexts(DrawList& list, TextCache* texts, int screenHeight);
};

}  // namespace engine
