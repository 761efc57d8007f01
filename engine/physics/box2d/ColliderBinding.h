#pragma once
#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_fixture.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/physics/box2d/Affine2.h"
#include "engine/physics/box2d/BodyBinding.h"

namespace engine {

class Collider2D;

/// What the physics world keeps for one registered collider: its fixtures on its body, one search
/// tree proxy per fixture child, its trigger contacts and the scratch marks of queries.
class ColliderBinding {
  public:
    struct Part {
        ColliderBinding* owner = nullptr;
        b2Fixture* fixture = nullptr;  // holds the shape: on the body's twin when it has one
        b2Fixture* solid = nullptr;    // the one Box2D collides, on the body; none for a trigger
        int child = 0;
        int proxy = -1;  // in the tree of `owner->layer`
        b2AABB aabb{};   // tight, world space

        /// Where the fixture's shape stands in the world, for queries and overlap tests.
        const b2Transform& Pose() const { return owner->body->Pose(); }
        const b2Shape& Shape() const { return *fixture->GetShape(); }
    };

    Collider2D* collider = nullptr;
    BodyBinding* body = nullptr;              // the body the fixtures sit on
    std::unique_ptr<BodyBinding> staticHost;  // set when that body is this collider's own static one
    std::vector<Part> parts;
    Affine2 baked;  // collider-local to body-local, as the fixtures were built
    // The world rotation and scale of the collider's object when `baked` was last found to hold: while
    // they stay, so does `baked` (it depends on nothing else when the collider is on its body's object).
    Quat checkedRotation;
    Vec3 checkedScale{};
    int layer = 0;  // tree the proxies are in
    bool isTrigger = false;
    bool pending = true;  // fixtures to be (re)built at the next synchronisation
    uint32_t id = 0;      // registration order, for a stable order of pairs and hits
    int listIndex = -1;
    int triggerIndex = -1;
    // Its trigger contacts: a list threaded through the tracker's contact slots (see `TriggerTracker`).
    static constexpr uint32_t kNoContact = 0xFFFFFFFFu;
    uint32_t firstContact = kNoContact;
    uint32_t contactCount = 0;
    uint32_t queryStamp = 0;         // last query that reported this collider
    int queryIndex = 0;              // its hit in that query's results

    void Reserve() { parts.reserve(1); }
    /// Back to a fresh binding, keeping the capacity of its lists (see `BindingShelf`).
    void Clear() {
        auto partsKept = std::move(parts);
        *this = ColliderBinding{};
        partsKept.clear();
        parts = std::move(partsKept);
    }
};

}  // namespace engine
