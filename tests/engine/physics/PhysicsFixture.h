/*
 * Gives physics tests a common base: the physics world is installed before a case runs, small
 * builders place an object and then hang a collider on it, and the stepping helper advances the
 * simulation by whole frames. Positions and query results are then reduced to plain vectors and
 * names that are easy to compare. The logging component is the listening side: attached to several
 * objects that share one journal, it turns their trigger callbacks into text lines, so the order
 * of events across objects can be checked too.
 */
#pragma once
#include <span>
#include <string>
#include <vector>

#include "engine/EngineFixture.h"

namespace testutil {

/// A fresh engine with the physics world installed, the game's usual layers named, and helpers
/// that build the few objects a case needs. Frames are 0.02 s long, so one frame is one physics step.
class PhysicsTest : public EngineTest {
  protected:
    static constexpr float step = 0.02f;
    int ground = 8, enemy = 9, player = 10;

    void SetUp() override {
        engine::Layers::SetName(ground, "Ground");
        engine::Layers::SetName(enemy, "Enemy");
        engine::Layers::SetName(player, "Player");
        engine::PhysicsWorld::Install(engine);
    }
    void Steps(int n) { Frames(n, step); }

    engine::SceneObject& Object(const std::string& name, engine::Vec2 at, int layer = 0) {
        auto& o = scene().CreateObject(name);
        o.layer = layer;
        // The object is in place before Box or Circle adds a collider, so the collider starts at
        // its final spot.
        o.GetTransform().SetPosition({at.x, at.y, 0});
        return o;
    }
    engine::BoxCollider2D& Box(const std::string& name, engine::Vec2 at, engine::Vec2 size, int layer = 0,
                               bool trigger = false) {
        auto& box = Object(name, at, layer).AddComponent<engine::BoxCollider2D>();
        box.SetSize(size);
        box.SetTrigger(trigger);
        return box;
    }
    engine::CircleCollider2D& Circle(const std::string& name, engine::Vec2 at, float radius, int layer = 0,
                                     bool trigger = false) {
        auto& circle = Object(name, at, layer).AddComponent<engine::CircleCollider2D>();
        circle.SetRadius(radius);
        circle.SetTrigger(trigger);
        return circle;
    }
    static engine::Vec2 At(const engine::SceneObject& o) {
        engine::Vec3 p = o.GetTransform().Position();
        return {p.x, p.y};
    }
    static std::vector<std::string> Names(std::span<engine::Collider2D* const> found) {
        std::vector<std::string> out;
        for (auto* c : found) out.push_back(c->Object().name);
        return out;
    }
    // Order and repeats are kept, so an object hit through two colliders is named twice. Each hit
    // must have an object, as the pointer is dereferenced unchecked.
    static std::vector<std::string> Names(std::span<const engine::RaycastHit2D> hits) {
        std::vector<std::string> out;
        for (const auto& h : hits) out.push_back(h.Object()->name);
        return out;
    }
};

/// Writes "Enter:other", "Stay:other" and "Exit:other" lines, prefixed by its own object's name.
class TriggerLog : public engine::Component {
    FORTRESS_COMPONENT(TriggerLog)
  public:
    // Not owned: the journal must outlive the callbacks that write to it. While it is null, events
    // are dropped silently.
    std::vector<std::string>* journal = nullptr;
    bool logStays = true;
    void OnTriggerEnter2D(engine::Collider2D& other) override { Note("Enter", other); }
    void OnTriggerStay2D(engine::Collider2D& other) override {
        if (logStays) Note("Stay", other);
    }
    void OnTriggerExit2D(engine::Collider2D& other) override { Note("Exit", other); }
    void Note(const char* what, engine::Collider2D& other) {
        if (journal) journal->push_back(Object().name + " " + what + ":" + other.Object().name);
    }
};

}  // namespace testutil
