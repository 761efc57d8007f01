#pragma once
#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

/// A small particle effect: particles emitted at a rate and in bursts from a disc, flying off in a
/// cone, pulled by gravity, changing colour and size over their life, drawn as sprites.
///
/// It simulates in Update on scaled time (a pause freezes it) and plays by itself when its object
/// is enabled if `playOnAwake`. It draws from its own random source, so adding an effect never
/// changes the game's random sequence. Play, Stop, Clear and IsAlive act on child systems too
/// unless told otherwise.
class ParticleSystem : public Renderer {
    FORTRESS_COMPONENT(ParticleSystem)
  public:
    enum class Space { Local = 0, World = 1 };
    struct Burst {
        float time = 0;
        int count = 10;
        void VisitFields(FieldVisitor& v) {
            v.Field("time", time);
            v.Field("count", count);
        }
    };

    float duration = 5;
    bool looping = true;
    bool playOnAwake = true;
    Vec2 startLifetime{1, 1};  // a range: each particle draws a value in it
    Vec2 startSpeed{2, 2};
    Vec2 startSize{0.2f, 0.2f};
    Rgba startColor{1, 1, 1, 1};
    /// Multiplied into the start colour from the first to the last moment of a particle's life.
    Rgba colorOverLifetimeStart{1, 1, 1, 1};
    Rgba colorOverLifetimeEnd{1, 1, 1, 1};
    float sizeOverLifetimeStart = 1;
    float sizeOverLifetimeEnd = 1;
    /// Times the world's gravity (9.81 down).
    float gravityModifier = 0;
    float rateOverTime = 10;
    std::vector<Burst> bursts;
    /// Emission direction in degrees in the object's space (90: up) and the cone's full width.
    float angle = 90;
    float spread = 30;
    float radius = 0;
    Space simulationSpace = Space::World;
    int maxParticles = 1000;
    SpriteRef sprite;

    void VisitFields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Draw(RenderContext& context) override;

    void Play(bool withChildren = true);
    /// Stops emitting; the particles in flight live out their lives.
    void Stop(bool withChildren = true);
    /// Removes the particles in flight.
    void Clear(bool withChildren = true);
    /// Emitting, or particles still in flight.
    bool IsAlive(bool withChildren = true) const;
    bool IsPlaying() const { return emitting; }
    void Emit(int count);
    int ParticleCount() const { return static_cast<int>(particles.size()); }
    /// Where a particle is now, in world units.
    Vec2 ParticlePosition(int index) const;
    /// Advances the simulation by `dt` seconds (Update does this with the scaled frame time).
    void Simulate(float dt);

  private:
    struct Particle {
        Vec2 position, velocity;
        float age, lifetime, size;
        Rgba colour;
    };
    float Draw01();
    float DrawRange(Vec2 range);
    template <class F>
    void ForSelfAndChildren(bool withChildren, F&& f);

    std::vector<Particle> particles;
    bool emitting = false;
    float time = 0;
    float emitCarry = 0;
    size_t nextBurst = 0;
    uint64_t rng = 0;
};

}  // namespace engine
