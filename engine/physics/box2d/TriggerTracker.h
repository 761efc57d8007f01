#pragma once
#include <cstdint>
#include <vector>

#include "engine/physics/box2d/ColliderBinding.h"

class b2DynamicTree;

namespace engine {

class LayerTrees;
struct PhysicsSettings;
class SceneObject;

/// Finds trigger contacts itself, for every pair the game needs: Box2D reports none between two
/// non-dynamic bodies (a bullet moved by code against the static wall, a unit moved by its
/// controller through a trigger zone). After each step every trigger collider searches the trees
/// of the layers it collides with and tests the shapes exactly; a pair seen for the first time
/// begins, one seen again stays, one no longer seen ends. A collider that leaves the world (disabled,
/// deactivated, destroyed) ends its contacts at once through `EndAll`.
///
/// Each collider's contacts are a doubly linked list threaded through the contact slots (two links per
/// slot, one for each side), so beginning and ending a contact never allocates or scans a list, and
/// the slot array and event lists only grow when the level reaches more live contacts than before.
///
/// Callbacks go to the components of both colliders' objects (and of their bodies' objects when
/// those differ) and may change the world: contacts carry a generation, so events of a contact that
/// a callback ended are skipped.
class TriggerTracker {
  public:
    /// Room for the contacts of a crowded level from the start (a crowd bunching at the wall
    /// reaches a few hundred), so that a fight does not grow the lists while it is played.
    TriggerTracker() { Reserve(1024); }

    /// One step: find the pairs touching now and deliver begin, stay and end.
    void Step(const std::vector<ColliderBinding*>& triggers, const LayerTrees& trees,
              const PhysicsSettings& settings);
    /// Ends every contact of a collider leaving the world, in two halves so that the caller can take
    /// the collider out of the world in between: `EndAll` unlinks the contacts and returns a mark,
    /// `DeliverEnded` then (with `notify`) tells both sides of each, and forgets them.
    size_t EndAll(ColliderBinding& gone);
    void DeliverEnded(size_t mark, bool notify);
    /// Live contacts (for tests and debug overlays).
    int Count() const { return live; }

    // The tree query callback.
    bool QueryCallback(int32_t proxyId);

  private:
    struct Links {
        uint32_t next = ColliderBinding::kNoContact;
        uint32_t prev = ColliderBinding::kNoContact;
    };
    struct Contact {
        ColliderBinding* a = nullptr;
        ColliderBinding* b = nullptr;
        Links linksA, linksB;  // in the lists of a and of b
        uint64_t seenStep = 0;
        uint32_t generation = 0;
        bool live = false;
        bool entered = false;  // its begin has been delivered (or is being delivered)
        bool heardA = false;   // each side hears of the end only if it heard of the begin
        bool heardB = false;
    };
    struct Side {
        Collider2D* collider;
        SceneObject* bodyObject;  // when the body sits on another object than the collider
    };
    struct Ended {
        Side first;
        Side second;
        bool tellFirst;
        bool tellSecond;
    };
    struct Event {
        uint32_t slot;
        uint32_t generation;
    };
    enum class Kind { Enter, Stay, Exit };

    void Reserve(size_t slots);
    uint32_t Find(const ColliderBinding& a, const ColliderBinding& b) const;
    uint32_t Begin(ColliderBinding& a, ColliderBinding& b);
    void Unlink(uint32_t slot);
    static Links& LinksOf(Contact& c, const ColliderBinding& side) { return c.a == &side ? c.linksA : c.linksB; }
    void LinkInto(ColliderBinding& side, uint32_t slot);
    void UnlinkFrom(ColliderBinding& side, uint32_t slot);
    static Side SideOf(const ColliderBinding& c);
    bool StillLive(const Event& e) const {
        return e.slot < contacts.size() && contacts[e.slot].live &&
               contacts[e.slot].generation == e.generation;
    }
    /// Delivers to one side's components, stopping if a callback ends the contact (`guard`).
    void Deliver(const Side& to, Collider2D& other, Kind kind, const Event* guard);
    void DeliverBegunOrStaying(const Event& e, Kind kind);
    Ended EndedOf(const Contact& c) const;
    void DeliverRange(size_t from, size_t to);

    static constexpr uint32_t none = ColliderBinding::kNoContact;
    std::vector<Contact> contacts;
    std::vector<uint32_t> freeSlots;
    std::vector<Event> enters, stays;
    std::vector<Ended> ended;  // a stack: nested EndAll calls push and pop their own part
    uint64_t step = 0;
    int live = 0;

    // The query in progress.
    ColliderBinding* querying = nullptr;
    const ColliderBinding::Part* queryPart = nullptr;
    const b2DynamicTree* queryTree = nullptr;
};

}  // namespace engine
