/*
 * When switched off, destroys its object unless that is pooled, already being destroyed or in a
 * scene not live.
 */
#include "content/enemies/DiscardWhenSpent.h"

#include "engine/loop/Engine.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace content {

void DiscardWhenSpent::OnDisable() {
    engine::SceneObject& o = Object();
    if (o.isPooled || o.IsDestroyPending() || !o.GetScene().IsLive()) return;
    engine::Destroy(o);
}

}  // namespace content
