#pragma once
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace engine {

class FieldVisitor;

/// A set of physics layers as a 32-bit mask (bit i = layer i). Filters ray casts, overlap queries and
/// the layers a component is interested in. Data files store it as its integer `value`.
struct LayerBits {
    uint32_t value = 0;

    constexpr LayerBits() = default;
    constexpr explicit LayerBits(uint32_t bits) : value(bits) {}

    /// The layers of these names; an unknown name is logged as a warning and adds nothing.
    static LayerBits Of(std::initializer_list<std::string_view> names);
    /// The single layer of this index (nothing for an index outside 0..31).
    static constexpr LayerBits Layer(int layer) {
        return layer >= 0 && layer < 32 ? LayerBits(1u << layer) : LayerBits();
    }
    static constexpr LayerBits Nothing() { return LayerBits(); }
    static constexpr LayerBits Everything() { return LayerBits(0xFFFFFFFFu); }
    /// Every layer but "Ignore Raycast": what queries search when given no mask.
    static constexpr LayerBits DefaultRaycastLayers() { return LayerBits(~(1u << 2)); }

    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < 32 && (value & (1u << layer)) != 0;
    }
    constexpr bool IsEmpty() const { return value == 0; }
    constexpr LayerBits With(int layer) const { return *this | Layer(layer); }
    constexpr LayerBits Without(int layer) const { return *this & ~Layer(layer); }

    constexpr LayerBits operator|(LayerBits o) const { return LayerBits(value | o.value); }
    constexpr LayerBits operator&(LayerBits o) const { return LayerBits(value & o.value); }
    constexpr LayerBits operator~() const { return LayerBits(~value); }
    constexpr LayerBits& operator|=(LayerBits o) {
        value |= o.value;
        return *this;
    }
    constexpr bool operator==(const LayerBits&) const = default;

    void VisitFields(FieldVisitor& v);
};

}  // namespace engine
