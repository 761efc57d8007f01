#pragma once
#include "engine/ads/standin/ConsentFormOverlay.h"
#include "engine/ads/standin/FullScreenAdOverlay.h"
#include "engine/scene/Scene.h"

namespace engine {

/// Builds what the stand-in network puts on screen, over everything the game draws, in the scene
/// that survives loads. Every ad carries a plain "Ad" mark.
class StandInAdScreens {
  public:
    /// Sorting order of the network's canvases: above any canvas of the game.
    static constexpr int sortingOrder = 30000;
    /// The banner's height in canvas units (pixels on a 1280×720 screen).
    static constexpr float bannerHeight = 50;

    static ConsentFormOverlay& ConsentForm(Scene& scene);
    /// A banner strip along the bottom (or the top), inactive until shown.
    static SceneObject& Banner(Scene& scene, bool atTop);
    static FullScreenAdOverlay& FullScreen(Scene& scene, bool rewarded, float length);
};

}  // namespace engine
