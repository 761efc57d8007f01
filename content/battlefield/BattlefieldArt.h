#pragma once

namespace content {

/// The battlefield's own pictures, beside the shared scenery: the shaded stone wall, the deep earth
/// under the ground strip, the archer spots, the enemies' spawn mound and a windmill with its sails.
/// Sprite names start with "battlefield/"; 100 pixels make one world unit. Adds them once.
void AddBattlefieldArt();

/// Where things sit on the wall picture, in world units from its foot (the sprite's pivot).
struct WallPicture {
    static constexpr float kWidth = 3.2f;
    /// The walkway the archers stand on.
    static constexpr float kWalkwayHeight = 2.96f;
    static constexpr float kHeight = 3.4f;
};

}  // namespace content
