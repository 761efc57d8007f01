#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Vec.h"
#include "engine/scene/Component.h"

namespace engine {

/// The root of a piece of screen-space UI. Its widgets are laid out in canvas units: the
/// reference resolution scaled by min(screen width ÷ reference width, screen height ÷ reference
/// height), so a 1280×720 layout fills a 1280×720 screen exactly and fits inside any other shape,
/// the canvas growing along the long side (a portrait screen gets a taller canvas).
///
/// Canvases draw over the world, in `sortingOrder` (then creation) order; a canvas inside another
/// canvas's branch is part of that canvas.
class Canvas : public Component {
    FORTRESS_COMPONENT(Canvas)
  public:
    Canvas();
    ~Canvas() override;

    Vec2 referenceResolution{1280, 720};
    int sortingOrder = 0;
    /// Lay widgets out above the screen's reserved strip (see reservedBottomPixels). Only what is
    /// drawn in that strip itself (an ad banner) turns it off.
    bool avoidReservedArea = true;

    /// Screen pixels along the bottom taken by something drawn over the game, such as an ad banner:
    /// canvases that avoid it lay out in the rest of the screen, so no button sits under the strip.
    static inline float reservedBottomPixels = 0;

    void VisitFields(FieldVisitor& v) override;

    /// Screen pixels per canvas unit.
    float ScaleFactor() const;
    /// The canvas size in canvas units.
    Vec2 Size() const;
    /// Height, in canvas units, of the strip at the bottom its widgets keep clear of.
    float ReservedBottom() const;
    /// Enabled root canvases of active objects in the live scenes, back to front.
    static std::vector<Canvas*> RootsInDrawOrder();
    uint64_t Sequence() const { return sequence; }

  private:
    size_t slot = 0;
    uint64_t sequence = 0;
};

}  // namespace engine
