#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace engine {

class RenderContext;

/// Base of everything drawn in the world (sprites, particles, and later the stick figures). The
/// renderer draws enabled renderers of active objects in the live scenes, sorted by sorting layer,
/// then by `sortingOrder`, then by creation.
///
/// Renderers list themselves from construction to destruction, so a subclass is free to override
/// every lifecycle hook; the draw pass skips those that are inactive or in templates.
class Renderer : public Component {
  public:
    Renderer();
    ~Renderer() override;

    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    void VisitFields(FieldVisitor& v) override;
    /// Emits this renderer's triangles for the frame.
    virtual void Draw(RenderContext& context) = 0;
    /// The screen rows (pixels from the bottom, [bottom, top)) that this renderer's drawing will cover
    /// from the screen's left edge to its right one with opaque pixels, if it knows of any: what lies
    /// behind those rows needs no drawing.
    virtual bool OpaqueRows(const RenderContext&, float& /*bottom*/, float& /*top*/) const { return false; }

    int SortingLayerIndex() const;
    uint64_t Sequence() const { return sequence; }
    static const std::vector<Renderer*>& All();

  private:
    size_t slot = 0;
    uint64_t sequence = 0;
    mutable std::string cachedLayerName;
    mutable int cachedLayer = 0;
    mutable uint64_t cachedVersion = 0;
};

}  // namespace engine
