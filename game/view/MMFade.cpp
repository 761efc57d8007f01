#include "game/view/MMFade.h"

#include <cmath>
#include <cstdint>
#include <functional>
#include <map>
#include <utility>

namespace game {
namespace {

using engine::Rgba;

/// Which fade owns each target now. A new fade takes the target over; the one it replaced sees
/// that before its next step and ends.
struct Claims {
    std::map<std::pair<int, uint64_t>, uint64_t> owner;
    uint64_t next = 0;
};
Claims& C() {
    static Claims c;
    return c;
}

enum Kind { GroupAlpha, ImageColour, TextColour, RendererColour, MaterialColour };

uint64_t KeyOf(engine::HandleTable::Id id) {
    return (static_cast<uint64_t>(id.generation) << 32) | id.index;
}

/// Holds a target's claim for the life of one fade task (the task's frame owns it, so a task stopped
/// by its owner lets go too).
class Claim {
  public:
    Claim(int kind, uint64_t id) : key(kind, id), token(++C().next) { C().owner[key] = token; }
    ~Claim() {
        auto it = C().owner.find(key);
        if (it != C().owner.end() && it->second == token) C().owner.erase(it);
    }
    Claim(const Claim&) = delete;
    Claim& operator=(const Claim&) = delete;
    bool Held() const {
        auto it = C().owner.find(key);
        return it != C().owner.end() && it->second == token;
    }

  private:
    std::pair<int, uint64_t> key;
    uint64_t token;
};

/// One fade target, seen through three operations.
struct Target {
    int kind;
    uint64_t id;
    std::function<bool()> alive;
    std::function<Rgba()> get;
    std::function<void(Rgba)> set;
};

engine::TimedTask Run(Target target, float duration, Rgba goal, bool colour) {
    if (!target.alive()) co_return;
    Claim claim(target.kind, target.id);
    auto apply = [&](float alpha) {
        Rgba c = colour ? goal : target.get();
        c.a = alpha;
        target.set(c);
    };
    if (!(duration > 0)) {
        target.set(colour ? goal : target.get().WithAlpha(goal.a));
        co_return;
    }
    const float a0 = target.get().a;
    double elapsed = 0;
    for (;;) {
        float k = MMFade::SmoothStep(static_cast<float>(elapsed / duration));
        apply(a0 * (1 - k) + goal.a * k);
        co_await engine::NextFrame();
        if (!target.alive() || !claim.Held()) co_return;
        elapsed += engine::Time::deltaTime;
        // A hair of tolerance: thirty 1/60 s steps add up to a little under half a second in floats.
        if (elapsed >= duration * (1.0 - 1e-5)) break;
    }
    if (colour)
        target.set(goal);
    else
        apply(goal.a);
}

template <class T>
Target ComponentTarget(int kind, engine::Ref<T> ref, Rgba T::*field) {
    uint64_t id = ref ? KeyOf(ref->Handle()) : 0;
    return {kind, id, [ref] { return static_cast<bool>(ref); }, [ref, field] { return (*ref).*field; },
            [ref, field](Rgba c) { (*ref).*field = c; }};
}

Target MaterialTarget(std::weak_ptr<engine::Material> weak) {
    auto locked = weak.lock();
    uint64_t id = reinterpret_cast<uintptr_t>(locked.get());
    return {MaterialColour, id, [weak] { return !weak.expired(); }, [weak] { return weak.lock()->color; },
            [weak](Rgba c) { weak.lock()->color = c; }};
}

}  // namespace

float MMFade::SmoothStep(float t) {
    float s = engine::math::Clamp01(t);
    return 3 * s * s - 2 * s * s * s;
}

engine::TimedTask MMFade::FadeCanvasGroup(engine::Ref<engine::CanvasGroup> target, float duration,
                                          float targetAlpha) {
    uint64_t id = target ? KeyOf(target->Handle()) : 0;
    Target t{GroupAlpha, id, [target] { return static_cast<bool>(target); },
             [target] {
                 return Rgba{1, 1, 1, target->alpha};
             },
             [target](Rgba c) { target->alpha = c.a; }};
    return Run(std::move(t), duration, Rgba{1, 1, 1, targetAlpha}, false);
}

engine::TimedTask MMFade::FadeImage(engine::Ref<engine::Image> target, float duration, Rgba color) {
    return Run(ComponentTarget<engine::Graphic>(ImageColour, engine::Ref<engine::Graphic>(target.Get()),
                                                &engine::Graphic::color),
               duration, color, true);
}

engine::TimedTask MMFade::FadeText(engine::Ref<engine::Text> target, float duration, Rgba color) {
    return Run(ComponentTarget<engine::Graphic>(TextColour, engine::Ref<engine::Graphic>(target.Get()),
                                                &engine::Graphic::color),
               duration, color, true);
}

engine::TimedTask MMFade::FadeSpriteRenderer(engine::Ref<engine::SpriteRenderer> target, float duration,
                                             Rgba color) {
    return Run(
        ComponentTarget<engine::SpriteRenderer>(RendererColour, target, &engine::SpriteRenderer::color),
        duration, color, true);
}

engine::TimedTask MMFade::FadeSprite(engine::Ref<engine::SpriteRenderer> target, float duration, Rgba color) {
    if (!target) return Run(MaterialTarget({}), duration, color, true);
    return Run(MaterialTarget(target->material), duration, color, true);
}

engine::TimedTask MMFade::FadeTexture(std::weak_ptr<engine::Material> target, float duration, Rgba color) {
    return Run(MaterialTarget(std::move(target)), duration, color, true);
}

}  // namespace game
