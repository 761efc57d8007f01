/*
 * Keeps one shared table of 32 layer names, filled with the built-in ones on first use, which the
 * lookups scan and SetName changes.
 */
#include "engine/physics/Layers.h"

#include <array>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::array<std::string, Layers::Count> MakeDefaults() {
    std::array<std::string, Layers::Count> names{};
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

std::array<std::string, Layers::Count>& Names() {
    // A function-local static is built on the first call, so code that runs during static
    // initialisation already finds the table filled.
    static std::array<std::string, Layers::Count> names = MakeDefaults();
    return names;
}
}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Unnamed slots hold empty strings; without this check an empty name would match the first of
    // them, slot 3 by default.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int i = 0; i < Count; ++i)
        if (names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer) {
    static const std::string none;
    if (layer < 0 || layer >= Count) return none;
    // The reference points into the table itself, so a later SetName or ResetToDefaults changes
    // the text seen through it.
    return Names()[static_cast<size_t>(layer)];
}

void Layers::SetName(int layer, std::string_view name) {
    if (layer < 0 || layer >= Count) {
        Log::Error("layer index " + std::to_string(layer) + " for \"" + std::string(name) +
                   "\" is outside 0..31; the name is not set");
        return;
    }
    Names()[static_cast<size_t>(layer)] = std::string(name);
}

void Layers::ResetToDefaults() {
    Names() = MakeDefaults();
}

}  // namespace engine
