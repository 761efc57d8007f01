#pragma once
#include <string>

namespace content {

/// The wall's pictures: six wall levels (index = wall upgrades bought), each in four states of damage.
/// Higher levels add courses of smaller blocks, battlements, banners, iron bands and at the top a flag;
/// the states go from intact to cracked, to broken battlements with holes, to a heap of rubble.
///
/// Every picture is 256 × 320 pixels at 100 pixels per unit with its pivot at the middle of its foot,
/// so a wall stands on its object's position. The body is 2 units wide and its walkway, where the
/// archers stand, is `kWallWalkwayHeight` above the foot at every level.
class WallArt {
  public:
    static constexpr int kLevels = 6;
    static constexpr int kStates = 4;
    static constexpr float kWallWidth = 2.0f;
    static constexpr float kWallWalkwayHeight = 2.5f;

    /// Adds the recipes to the art book (once; later calls do nothing).
    static void Register();
    /// "wall/<level>/<state>", the state being "intact", "cracked", "broken" or "rubble".
    static std::string SpriteName(int level, int state);
};

}  // namespace content
