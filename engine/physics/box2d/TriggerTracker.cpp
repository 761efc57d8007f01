#include "engine/physics/box2d/TriggerTracker.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <bit>

#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/box2d/LayerTrees.h"
#include "engine/physics/box2d/ShapeTests.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {
bool SameBody(const ColliderBinding& a, const ColliderBinding& b) {
    if (a.body == b.body) return true;
    // Two colliders of one object without a body each have their own static host.
    return &a.collider->Object() == &b.collider->Object() && !a.body->rigidbody && !b.body->rigidbody;
}

/// Whether the parts' world boxes are apart by a clear gap. The tree hands over every part whose fat box
/// (grown for movement) meets the trigger's, and most that are not touching are plainly apart. The
/// boxes hold each shape with its collision skin; the gap is far wider than the exact test's tolerance
/// and than the last small move of a body that fell asleep in a step (its box is not refreshed), so a
/// part rejected here could never have passed the exact test.
bool BoxesApart(const b2AABB& a, const b2AABB& b) {
    constexpr float gap = 0.01f;
    return b.lowerBound.x - a.upperBound.x > gap || a.lowerBound.x - b.upperBound.x > gap ||
           b.lowerBound.y - a.upperBound.y > gap || a.lowerBound.y - b.upperBound.y > gap;
}

bool PartsOverlap(const ColliderBinding::Part& p, const ColliderBinding::Part& q) {
    b2DistanceProxy a, b;
    ShapeTests::MakeProxy(a, p.Shape(), p.child);
    ShapeTests::MakeProxy(b, q.Shape(), q.child);
    return ShapeTests::Overlap(a, p.Pose(), b, q.Pose());
}
}  // namespace

void TriggerTracker::Step(const std::vector<ColliderBinding*>& triggers, const LayerTrees& trees,
                          const PhysicsSettings& settings) {
    ++step;
    enters.clear();
    stays.clear();
    for (ColliderBinding* t : triggers) {
        uint32_t mask = settings.collisionMasks[static_cast<size_t>(t->layer)] & trees.Populated();
        querying = t;
        for (const auto& part : t->parts) {
            queryPart = &part;
            for (uint32_t m = mask; m; m &= m - 1) {
                queryTree = &trees.Tree(std::countr_zero(m));
                queryTree->Query(this, part.aabb);
            }
        }
    }
    querying = nullptr;

    size_t endedFrom = ended.size();
    for (uint32_t slot = 0; slot < contacts.size(); ++slot) {
        Contact& c = contacts[slot];
        if (!c.live) continue;
        if (c.seenStep != step) {
            if (c.entered) ended.push_back(EndedOf(c));
            Unlink(slot);
        } else if (c.entered) {
            stays.push_back({slot, c.generation});
        }
    }
    size_t endedTo = ended.size();

    // Callbacks may end contacts (and free their slots): each event is checked against its generation.
    for (size_t i = 0; i < enters.size(); ++i) DeliverBegunOrStaying(enters[i], Kind::Enter);
    for (size_t i = 0; i < stays.size(); ++i) DeliverBegunOrStaying(stays[i], Kind::Stay);
    DeliverRange(endedFrom, endedTo);
    ended.resize(endedFrom);
}

void TriggerTracker::DeliverBegunOrStaying(const Event& e, Kind kind) {
    if (!StillLive(e)) return;
    Side a = SideOf(*contacts[e.slot].a), b = SideOf(*contacts[e.slot].b);
    if (kind == Kind::Enter) {
        contacts[e.slot].entered = true;
        contacts[e.slot].heardA = true;
    }
    Deliver(a, *b.collider, kind, &e);
    if (!StillLive(e)) return;
    if (kind == Kind::Enter) contacts[e.slot].heardB = true;
    Deliver(b, *a.collider, kind, &e);
}

TriggerTracker::Ended TriggerTracker::EndedOf(const Contact& c) const {
    return {SideOf(*c.a), SideOf(*c.b), c.heardA, c.heardB};
}

bool TriggerTracker::QueryCallback(int32_t proxyId) {
    auto* part = static_cast<const ColliderBinding::Part*>(queryTree->GetUserData(proxyId));
    ColliderBinding* other = part->owner;
    ColliderBinding* t = querying;
    if (other == t) return true;
    if (other->isTrigger && other->id < t->id) return true;  // that trigger reports the pair itself
    if (SameBody(*t, *other)) return true;
    if (BoxesApart(queryPart->aabb, part->aabb)) return true;
    uint32_t slot = Find(*t, *other);
    if (slot != none && contacts[slot].seenStep == step) return true;  // another part already touched
    if (!PartsOverlap(*queryPart, *part)) return true;
    if (slot == none) slot = Begin(*t, *other);
    contacts[slot].seenStep = step;
    return true;
}

uint32_t TriggerTracker::Find(const ColliderBinding& a, const ColliderBinding& b) const {
    const ColliderBinding& shorter = a.contactCount <= b.contactCount ? a : b;
    const ColliderBinding& longer = &shorter == &a ? b : a;
    for (uint32_t slot = shorter.firstContact; slot != none;) {
        const Contact& c = contacts[slot];
        if (c.a == &longer || c.b == &longer) return slot;
        slot = (c.a == &shorter ? c.linksA : c.linksB).next;
    }
    return none;
}

uint32_t TriggerTracker::Begin(ColliderBinding& a, ColliderBinding& b) {
    uint32_t slot;
    if (!freeSlots.empty()) {
        slot = freeSlots.back();
        freeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(contacts.size());
        if (contacts.size() == contacts.capacity()) Reserve(2 * contacts.capacity());
        contacts.emplace_back();
    }
    Contact& c = contacts[slot];
    c.a = &a;
    c.b = &b;
    c.live = true;
    c.entered = c.heardA = c.heardB = false;
    ++c.generation;
    LinkInto(a, slot);
    LinkInto(b, slot);
    enters.push_back({slot, c.generation});
    ++live;
    return slot;
}

void TriggerTracker::Reserve(size_t slots) {
    // Every slot can be free, entered, staying or ended at once: the lists grow with the slots, so
    // that no step in between grows them.
    contacts.reserve(slots);
    freeSlots.reserve(slots);
    enters.reserve(slots);
    stays.reserve(slots);
    ended.reserve(slots);
}

void TriggerTracker::LinkInto(ColliderBinding& side, uint32_t slot) {
    Links& links = LinksOf(contacts[slot], side);
    links.prev = none;
    links.next = side.firstContact;
    if (side.firstContact != none) LinksOf(contacts[side.firstContact], side).prev = slot;
    side.firstContact = slot;
    ++side.contactCount;
}

void TriggerTracker::UnlinkFrom(ColliderBinding& side, uint32_t slot) {
    const Links links = LinksOf(contacts[slot], side);
    if (links.prev != none)
        LinksOf(contacts[links.prev], side).next = links.next;
    else
        side.firstContact = links.next;
    if (links.next != none) LinksOf(contacts[links.next], side).prev = links.prev;
    --side.contactCount;
}

void TriggerTracker::Unlink(uint32_t slot) {
    Contact& c = contacts[slot];
    UnlinkFrom(*c.a, slot);
    UnlinkFrom(*c.b, slot);
    c.live = false;
    c.a = c.b = nullptr;
    c.linksA = c.linksB = Links{};
    ++c.generation;
    freeSlots.push_back(slot);
    --live;
}

size_t TriggerTracker::EndAll(ColliderBinding& gone) {
    size_t mark = ended.size();
    while (gone.firstContact != none) {
        uint32_t slot = gone.firstContact;
        Contact& c = contacts[slot];
        // A side that never heard of the begin (a callback of the same step ended the contact
        // first) does not hear of the end either.
        if (c.entered) ended.push_back(EndedOf(c));
        Unlink(slot);
    }
    return mark;
}

void TriggerTracker::DeliverEnded(size_t mark, bool notify) {
    if (notify) DeliverRange(mark, ended.size());
    ended.resize(mark);
}

void TriggerTracker::DeliverRange(size_t from, size_t to) {
    // Index, not iterate: callbacks may end more contacts, which push (and pop) above `to`.
    for (size_t i = from; i < to; ++i) {
        Ended e = ended[i];
        if (e.tellFirst) Deliver(e.first, *e.second.collider, Kind::Exit, nullptr);
        if (e.tellSecond) Deliver(e.second, *e.first.collider, Kind::Exit, nullptr);
    }
}

TriggerTracker::Side TriggerTracker::SideOf(const ColliderBinding& c) {
    SceneObject* bodyObject = nullptr;
    if (c.body && c.body->rigidbody && &c.body->rigidbody->Object() != &c.collider->Object())
        bodyObject = &c.body->rigidbody->Object();
    return {c.collider, bodyObject};
}

void TriggerTracker::Deliver(const Side& to, Collider2D& other, Kind kind, const Event* guard) {
    static constexpr uint8_t hookOf[] = {kTriggerEnterHook, kTriggerStayHook, kTriggerExitHook};
    const uint8_t hook = hookOf[static_cast<int>(kind)];
    SceneObject* objects[2] = {&to.collider->Object(), to.bodyObject};
    for (SceneObject* o : objects) {
        // Read when the walk reaches the object: a callback before it may have added a listener.
        if (!o || !(o->TriggerListeners() & hook)) continue;
        // By index: a callback may add components to the object.
        for (size_t i = 0; i < o->Components().size(); ++i) {
            if (guard && !StillLive(*guard)) return;
            Component* c = o->Components()[i].get();
            switch (kind) {
                case Kind::Enter:
                    if (c->IsActiveAndEnabled()) c->OnTriggerEnter2D(other);
                    break;
                case Kind::Stay:
                    if (c->IsActiveAndEnabled()) c->OnTriggerStay2D(other);
                    break;
                case Kind::Exit:
                    // The side that is going away is already inactive: its enabled components
                    // still hear that the contact ended.
                    if (c->Enabled()) c->OnTriggerExit2D(other);
                    break;
            }
        }
    }
}

}  // namespace engine
