#pragma once
#include <string>

namespace content {

/// The pictures of the splash, the main menu and the world map: each world's sky and hills, the level
/// badge with its padlock and glowing ring, the path dots, arrows and the small menu icons.
class MenuArt {
  public:
    static constexpr int kWorlds = 3;
    /// Adds the recipes once; later calls do nothing.
    static void Register();
    /// "map/sky-2", "map/hills-2" for the second world (1-based).
    static std::string Sky(int world);
    static std::string Hills(int world);
};

}  // namespace content
