#pragma once
#include "engine/scene/SceneObject.h"

namespace game {

/// Shows the playing level's background picture (named by the level data) on the sprite renderer of
/// its object, each time it is enabled. Without level data, or a name the art does not know, the
/// picture stays as it is.
class UpdateBackground : public engine::Component {
    FORTRESS_COMPONENT(UpdateBackground)
  public:
    /// Level data names pictures by land ("meadow"); the art keeps them under this prefix.
    std::string prefix = "background/";

    void OnEnable() override;
    void VisitFields(engine::FieldVisitor& v) override { v.Field("prefix", prefix); }
};

}  // namespace game
