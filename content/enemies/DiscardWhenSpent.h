#pragma once
#include "engine/scene/Component.h"

namespace content {

/// Destroys a copy that is not the pool's once it is switched off: a thrown grenade is a new copy
/// that ends by deactivating itself, as pooled shots do, and would otherwise stay in the scene for
/// the rest of the level. Pooled copies are left alone.
class DiscardWhenSpent : public engine::Component {
    FORTRESS_COMPONENT(DiscardWhenSpent)
  public:
    void OnDisable() override;
};

}  // namespace content
