#pragma once
#include "engine/scene/Scene.h"

namespace content {

/// The ad services the game keeps from its first scene on: the ad network controller, the ad front
/// and the placeholder network, with the settings the game ships with. A later scene that adds them
/// again keeps the first ones.
void AddAdServices(engine::Scene& scene);

/// A scene to try the ads by hand: the consent flow, an interstitial, a rewarded video for coins.
void BuildAdsDemoScene(engine::Scene& scene);

}  // namespace content
