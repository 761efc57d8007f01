#pragma once
#include <string>
#include <string_view>

namespace engine {

/// The 32 named physics layers an object can sit on (`SceneObject::layer`). The engine names the
/// usual built-in ones (0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI");
/// content names the game's own layers once at start-up with `SetName`.
class Layers {
  public:
    static constexpr int Count = 32;
    static constexpr int IgnoreRaycast = 2;

    /// Index of the first layer with this name, or -1 when no layer has it (the empty name included).
    static int NameToLayer(std::string_view name);
    /// Name of a layer, "" for an unnamed or out-of-range index.
    static const std::string& LayerToName(int layer);
    /// Names a layer; an index outside 0..31 is logged and ignored.
    static void SetName(int layer, std::string_view name);
    /// Restores the built-in names and forgets the game's (for tests).
    static void ResetToDefaults();
    /// The layer index physics uses for an object's raw `layer` value: out-of-range values count as 0.
    static int Sanitize(int layer) { return layer >= 0 && layer < Count ? layer : 0; }
};

}  // namespace engine
