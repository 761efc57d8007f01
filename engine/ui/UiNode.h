#pragma once
#include "engine/render/Affine2.h"
#include "engine/render/Rect.h"

namespace engine {

class Canvas;

/// A UI object as laid out this frame: its rectangle in its own space, the map from that space to
/// canvas units, and what the canvas groups above it (and on it) pass down.
struct UiNode {
    Canvas* canvas = nullptr;
    Rect rect;
    Affine2 toCanvas;
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    bool Valid() const { return canvas != nullptr; }
    /// Whether a point in canvas units lies inside the rectangle.
    bool Contains(Vec2 canvasPoint) const { return rect.Contains(toCanvas.Inverse().Apply(canvasPoint)); }
};

}  // namespace engine
