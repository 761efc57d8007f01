/*
 * Turns layer names into a mask through the current name table, and exposes the raw mask as a
 * field.
 */
#include "engine/physics/LayerBits.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/physics/Layers.h"
#include "engine/scene/Fields.h"

namespace engine {

// Names are resolved at the time of the call, so a later rename does not alter the mask. With the
// default names, {"Default", "Water"} gives 1 | 16 = 17.
LayerBits LayerBits::Of(std::initializer_list<std::string_view> names) {
    LayerBits bits;
    for (std::string_view name : names) {
        int layer = Layers::NameToLayer(name);
        if (layer < 0) {
            Log::Warning("no physics layer is named \"" + std::string(name) +
                         "\"; it is left out of the mask");
            continue;
        }
        bits = bits.With(layer);
    }
    return bits;
}

void LayerBits::VisitFields(FieldVisitor& v) {
    v.Field("value", value);
}

}  // namespace engine
