#pragma once
#include <string>

namespace content {

/// The wall's pictures: six wall levels (index = wall upgrades bought), each in four states of damage.
/// Higher levels add courses of smaller blocks, battlements, banners, iron bands and at the top a flag;
/// the states go from intact to cracked, to broken battlements with holes, to a heap of rubble.
///
/// Every picture has the battlefield wall's size and its places (`WallPicture`): 320 × 340 pixels at
/// 100 pixels per unit, the pivot at the middle of the foot, the body 3 units wide, the walkway where
/// the archers stand `WallPicture::kWalkwayHeight` above the foot, and the battlements between the
/// archers' three places. So any of them can stand in for the battlefield's own picture.
class WallArt {
  public:
    static constexpr int kLevels = 6;
    static constexpr int kStates = 4;
    /// The body's width, for its collider.
    static constexpr float kBodyWidth = 3.0f;

    /// Adds the recipes to the art book (once; later calls do nothing).
    static void Register();
    /// "wall/<level>/<state>", the state being "intact", "cracked", "broken" or "rubble".
    static std::string SpriteName(int level, int state);
};

}  // namespace content
