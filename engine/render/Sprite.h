#pragma once
#include <array>
#include <string>

#include "engine/core/Vec.h"
#include "engine/scene/Fields.h"

namespace engine {

/// Edges of a sprite, in its pixels, that keep their size when a UI image stretches it (9-slicing).
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

/// A named region of the art atlas. The art book owns every sprite for the life of the program, so
/// a `const Sprite*` stays valid; its atlas place is filled in when the atlas is baked.
struct Sprite {
    std::string name;
    int width = 0, height = 0;  // pixels
    Vec2 pivot{0.5f, 0.5f};     // fractions of the size, from the lower-left corner
    float pixelsPerUnit = 100;
    SpriteBorder border;
    int page = -1;                         // atlas page; -1 until baked
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas texture coordinates: (u0, v0) top left
    /// What the picture covers, as fractions of its size (y up), measured when the atlas is baked:
    /// the box of every pixel that shows at all, and for each of `kSolidColumns` columns of equal
    /// width the tallest band of rows with no see-through pixel in the column or the pixel beside it
    /// (empty when there is none). The renderer leaves out what is empty and draws the solid bands
    /// without blending: a hill's body is solid below its skyline, wherever the skyline runs.
    static constexpr int kSolidColumns = 8;
    struct SolidBand {
        float bottom = 0, top = 0;
    };
    Vec2 contentMin{0, 0}, contentMax{1, 1};
    std::array<SolidBand, kSolidColumns> solid{};

    /// Size in world units.
    Vec2 WorldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
    /// Atlas texture coordinate of a point given as fractions of the sprite (y up).
    Vec2 Uv(Vec2 f) const { return {u0 + (u1 - u0) * f.x, v1 + (v0 - v1) * f.y}; }
};

/// A component field holding a sprite. It is copied, read from data and printed by the sprite's
/// name, so template copies and data files refer to the same art.
struct SpriteRef {
    const Sprite* sprite = nullptr;

    SpriteRef() = default;
    SpriteRef(const Sprite* s) : sprite(s) {}   // NOLINT: assigned from the art book directly
    SpriteRef(const Sprite& s) : sprite(&s) {}  // NOLINT
    const Sprite* Get() const { return sprite; }
    const Sprite* operator->() const { return sprite; }
    explicit operator bool() const { return sprite != nullptr; }
    bool operator==(const SpriteRef& o) const { return sprite == o.sprite; }
    void VisitFields(FieldVisitor& v);
};

}  // namespace engine
