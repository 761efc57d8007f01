#pragma once
#include <string>

#include "engine/scene/SceneObject.h"
#include "game/level/SoundManager.h"

namespace content {

/// Adds the sound service to `object` with every named clip of the game and `music` as its music.
game::SoundManager& AddSoundService(engine::SceneObject& object, const std::string& music);

}  // namespace content
