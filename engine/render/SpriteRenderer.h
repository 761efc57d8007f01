#pragma once
#include <cmath>
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

/// Draws a sprite at its object's transform: the sprite's pivot on the object's position, its
/// pixels-per-unit giving the world size, tinted by `color` times the material's colour. Flips mirror
/// about the pivot. A material texture offset or scale repeats the sprite inside the same quad.
class SpriteRenderer : public Renderer {
    FORTRESS_COMPONENT(SpriteRenderer)
  public:
    SpriteRef sprite;
    Rgba color{1, 1, 1, 1};
    bool flipX = false;
    bool flipY = false;
    /// This renderer's own material (never null; each copy gets its own).
    std::shared_ptr<Material> material = std::make_shared<Material>();

    Material& GetMaterial();
    void VisitFields(FieldVisitor& v) override;
    /// "color.r", "color.g", "color.b", "color.a" (the renderer's own colour, not the material's).
    float* AnimatableFloat(std::string_view property) override;
    void Draw(RenderContext& context) override;
    bool OpaqueRows(const RenderContext& context, float& bottom, float& top) const override;

  private:
    /// Where the picture lies in the world: its local corner (x0, y0) and size, and the world
    /// directions of its local axes (scale, turn and flips folded in).
    struct Placement {
        Vec2 origin, ax, ay, size;
        float x0 = 0, y0 = 0;
        Vec2 At(float lx, float ly) const { return origin + ax * lx + ay * ly; }
        bool Upright() const {
            return std::fabs(ax.y) <= 1e-6f * std::fabs(ax.x) && std::fabs(ay.x) <= 1e-6f * std::fabs(ay.y);
        }
    };
    Placement Place(const Sprite& sprite) const;
};

}  // namespace engine
