#pragma once
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "engine/scene/Fields.h"

namespace engine {

/// The values of a component's listed fields, in visiting order; used to copy one component's
/// designer fields onto another of the same type.
class FieldSnapshot {
public:
    using Value = std::variant<bool, int, float, std::string, Vec2, Vec3, Rgba, RefTarget, size_t>;
    /// Reads every listed field of `fields` (a component or record).
    template <class T>
    static FieldSnapshot Of(T& fields);
    /// Writes the values onto `fields`, passing each reference through `remap`.
    template <class T>
    void ApplyTo(T& fields, const std::function<RefTarget(RefTarget)>& remap) const;

    std::vector<Value> values;

    FieldVisitor& Writer();
    void Read(const std::function<void(FieldVisitor&)>& visit, const std::function<RefTarget(RefTarget)>& remap) const;
};

template <class T>
FieldSnapshot FieldSnapshot::Of(T& fields) {
    FieldSnapshot s;
    fields.VisitFields(s.Writer());
    return s;
}

template <class T>
void FieldSnapshot::ApplyTo(T& fields, const std::function<RefTarget(RefTarget)>& remap) const {
    Read([&](FieldVisitor& v) { fields.VisitFields(v); }, remap);
}

/// Copies the listed fields of `from` onto `to` (same type), remapping references.
void CopyFields(Component& from, Component& to, const std::function<RefTarget(RefTarget)>& remap);

}  // namespace engine
