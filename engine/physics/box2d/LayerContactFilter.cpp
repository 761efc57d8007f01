/*
 * Refuses pairs with a sensor, then reads both layers through the ColliderBinding pointer that
 * ShapeBuilder stores in each fixture, which must stay valid as long as the fixture.
 */
#include "engine/physics/box2d/LayerContactFilter.h"

#include <box2d/b2_fixture.h>

#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/box2d/ColliderBinding.h"

namespace engine {

bool LayerContactFilter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    if (a->IsSensor() || b->IsSensor()) return false;
    auto* ca = reinterpret_cast<const ColliderBinding*>(a->GetUserData().pointer);
    auto* cb = reinterpret_cast<const ColliderBinding*>(b->GetUserData().pointer);
    return settings.Collides(ca->layer, cb->layer);
}

}  // namespace engine
