#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The named sorting layers, back to front. Renderers on a later layer draw over those on an
/// earlier one whatever their order inside the layer.
class SortingLayers {
  public:
    /// Replaces the list; "Default" is added at the front when missing.
    static void Set(std::vector<std::string> names);
    static const std::vector<std::string>& Names();
    /// Position of the layer; an unknown name counts as "Default" (with one warning per name).
    static int IndexOf(std::string_view name);
    static uint64_t Version();
};

}  // namespace engine
