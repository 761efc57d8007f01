#pragma once
#include <vector>

#include "engine/core/Vec.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

namespace game {

/// The copies of its arrow template that one archer has shot. A shot takes a copy whose flight has
/// ended (the arrow deactivates itself when it is done) and only copies the template anew when every
/// copy is still in flight or stuck somewhere, so a long level makes no more arrows than are ever in
/// the air at once, and each copy joins the level's listeners once.
class ArrowQuiver {
  public:
    /// A copy of `arrowTemplate` at `at`, active, with no rotation, ready for `ArrowProjectile::Init`.
    engine::SceneObject& Take(engine::SceneObject& arrowTemplate, engine::Vec3 at);
    /// Copies made so far that still exist.
    size_t Size() const { return copies.size(); }

  private:
    engine::Ref<engine::SceneObject> source;
    std::vector<engine::Ref<engine::SceneObject>> copies;
};

}  // namespace game
