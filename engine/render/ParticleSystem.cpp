/*
 * Runs a particle effect in two halves: Simulate ages, moves, removes and emits particles, and
 * Draw turns those left into sprite quads. Play starts the emission clock that Simulate advances,
 * while Emit adds particles whether or not the clock runs. World-space particles are placed
 * through the transform once, at emission, whereas local ones are transformed at each draw and so
 * follow the object. The idle flag must agree with this state: Update sets it once nothing is
 * emitting or in flight, and Play and Emit clear it.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/ArtBook.h"
#include "engine/render/RenderContext.h"
#include "engine/scene/SceneObject.h"

namespace engine {
namespace {
// Shared by the systems, so each one takes a new number when it first draws a random value.
uint64_t seedCounter = 0;
}

// Only settings are visited; the particles, the clock and the random state are not.
void ParticleSystem::VisitFields(FieldVisitor& v) {
    Renderer::VisitFields(v);
    v.Field("duration", duration);
    v.Field("looping", looping);
    v.Field("playOnAwake", playOnAwake);
    v.Field("startLifetime", startLifetime);
    v.Field("startSpeed", startSpeed);
    v.Field("startSize", startSize);
    v.Field("startColor", startColor);
    v.Field("colorOverLifetimeStart", colorOverLifetimeStart);
    v.Field("colorOverLifetimeEnd", colorOverLifetimeEnd);
    v.Field("sizeOverLifetimeStart", sizeOverLifetimeStart);
    v.Field("sizeOverLifetimeEnd", sizeOverLifetimeEnd);
    v.Field("gravityModifier", gravityModifier);
    v.Field("rateOverTime", rateOverTime);
    v.Field("bursts", bursts);
    v.Field("angle", angle);
    v.Field("spread", spread);
    v.Field("radius", radius);
    v.Field("simulationSpace", simulationSpace);
    v.Field("maxParticles", maxParticles);
    v.Field("sprite", sprite);
}

float ParticleSystem::Draw01() {
    // Zero marks an unseeded generator, since the xorshift steps below would never leave zero. The
    // final `| 1` makes the seed odd and therefore not zero.
    if (rng == 0) rng = 0x9E3779B97F4A7C15ull * (++seedCounter) | 1;
    rng ^= rng << 13;
    rng ^= rng >> 7;
    rng ^= rng << 17;
    // The top 24 bits fit a float exactly, so the result is at least 0 and stays below 1.
    return static_cast<float>(rng >> 40) / static_cast<float>(1ull << 24);
}

float ParticleSystem::DrawRange(Vec2 range) {
    return range.x + (range.y - range.x) * Draw01();
}

template <class F>
void ParticleSystem::ForSelfAndChildren(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    for (ParticleSystem* p : Object().GetComponentsInChildren<ParticleSystem>(true)) f(*p);
}

void ParticleSystem::OnEnable() {
    // Starts this system alone, so that a child's own `playOnAwake` isn't overridden.
    if (playOnAwake) Play(false);
    SetIdle(!emitting && particles.empty());
}

void ParticleSystem::OnDisable() {
    // Without this reset, Play would return early at the next enable and the clock would not
    // restart.
    emitting = false;
    particles.clear();
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) {
        // Playing a system that is already emitting changes nothing; its clock and bursts don't
        // start over. Particles still in flight after a Stop are kept.
        if (p.emitting) return;
        p.emitting = true;
        p.SetIdle(false);
        p.time = 0;
        p.emitCarry = 0;
        p.nextBurst = 0;
    });
}

void ParticleSystem::Stop(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) { p.emitting = false; });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& p) { p.particles.clear(); });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    if (!withChildren) return emitting || !particles.empty();
    for (ParticleSystem* p : Object().GetComponentsInChildren<ParticleSystem>(true))
        if (p->emitting || !p->particles.empty()) return true;
    return false;
}

void ParticleSystem::Emit(int count) {
    const Transform& t = GetTransform();
    // At `maxParticles` the rest of the request is dropped, not postponed.
    for (int i = 0; i < count && static_cast<int>(particles.size()) < maxParticles; ++i) {
        // `spread` is centred on `angle`: 90 with a spread of 30 gives directions from 75 to 105
        // degrees.
        float a = (angle + (Draw01() - 0.5f) * spread) * math::Deg2Rad;
        Vec2 dir{std::cos(a), std::sin(a)};
        // The square root spreads particles evenly over the disc's area: a draw of 0.25 lands at
        // half the radius, which encloses a quarter of the area.
        float r = radius * std::sqrt(Draw01());
        float pa = Draw01() * 2 * math::Pi;
        Vec2 local{std::cos(pa) * r, std::sin(pa) * r};
        float speed = DrawRange(startSpeed);
        // The minimum lifetime keeps Draw from dividing by zero.
        Particle p{local,     dir * speed, 0, std::max(DrawRange(startLifetime), 1e-3f), DrawRange(startSize),
                   startColor};
        if (simulationSpace == Space::World) {
            Vec3 w = t.TransformPoint({local.x, local.y, 0});
            Vec3 d = t.TransformDirection({dir.x, dir.y, 0});
            p.position = {w.x, w.y};
            p.velocity = Vec2{d.x, d.y} * speed;
        }
        particles.push_back(p);
        SetIdle(false);
    }
}

// An index out of range gives the origin. An index doesn't stay with one particle, because
// Simulate fills gaps from the end.
Vec2 ParticleSystem::ParticlePosition(int index) const {
    if (index < 0 || index >= ParticleCount()) return {};
    Vec2 p = particles[static_cast<size_t>(index)].position;
    if (simulationSpace == Space::World) return p;
    Vec3 w = GetTransform().TransformPoint({p.x, p.y, 0});
    return {w.x, w.y};
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime);
    // Nothing in flight and nothing to emit: the frames can leave it alone until it plays or emits.
    if (!emitting && particles.empty()) SetIdle(true);
}

void ParticleSystem::Simulate(float dt) {
    // Written this way, the test also turns away NaN.
    if (!(dt > 0)) return;
    const float g = -9.81f * gravityModifier;
    for (size_t i = 0; i < particles.size();) {
        Particle& p = particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, and i stays put so that the moved one is also aged
            // in this step.
            p = particles.back();
            particles.pop_back();
            continue;
        }
        p.velocity.y += g * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    if (!emitting) return;
    time += dt;
    // The fraction carries over between steps: at rate 10 and dt 0.0625 the first step holds 0.625
    // and emits none, the second reaches 1.25, emits one and keeps 0.25.
    emitCarry += std::max(rateOverTime, 0.0f) * dt;
    int n = static_cast<int>(emitCarry);
    emitCarry -= static_cast<float>(n);
    // Emitting after the movement loop starts new particles at age 0. Bursts go strictly in list
    // order, so they must be sorted by time: one at 1 s listed after one at 2 s waits until 2 s.
    Emit(n);
    while (nextBurst < bursts.size() && bursts[nextBurst].time <= time) Emit(bursts[nextBurst++].count);
    float length = std::max(duration, 0.01f);
    if (time >= length) {
        if (looping) {
            // Keeps the overshoot so that loops don't drift: with a duration of 5, a time of 5.02
            // becomes 0.02.
            time = std::fmod(time, length);
            nextBurst = 0;
        } else {
            emitting = false;
        }
    }
}

void ParticleSystem::Draw(RenderContext& ctx) {
    if (particles.empty()) return;
    const Sprite& s = sprite ? *sprite.Get() : ArtBook::White();
    if (s.page < 0) return;
    const Transform& t = GetTransform();
    // World particles ignore the object's scale. The absolute value keeps a mirrored object from
    // giving negative sizes.
    float scale = simulationSpace == Space::Local ? std::fabs(t.LossyScale().x) : 1.0f;
    for (const Particle& p : particles) {
        float life = p.age / p.lifetime;
        Rgba c = p.colour * Rgba::Lerp(colorOverLifetimeStart, colorOverLifetimeEnd, life);
        float half = 0.5f * scale * p.size * math::Lerp(sizeOverLifetimeStart, sizeOverLifetimeEnd, life);
        Vec2 at = p.position;
        if (simulationSpace == Space::Local) {
            Vec3 w = t.TransformPoint({at.x, at.y, 0});
            at = {w.x, w.y};
        }
        if (!ctx.Visible(at - Vec2{half, half}, at + Vec2{half, half})) continue;
        Vec2 corners[4] = {at + Vec2{-half, -half}, at + Vec2{half, -half}, at + Vec2{half, half},
                           at + Vec2{-half, half}};
        ctx.SpriteQuad(s, corners, {0, 0}, {1, 1}, Pixel::From(c));
    }
}

}  // namespace engine
