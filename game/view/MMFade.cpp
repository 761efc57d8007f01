#include "game/view/MMFade.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace game {
namespace {

using engine::Rgba;

/// Which fade owns each target now. A new fade takes the target over; the one it replaced sees
/// that before its next step and ends. Kept sorted by target in one vector, so that fades starting
/// and ending in a steady frame need no allocation.
struct Claims {
    struct Entry {
        std::pair<int, uint64_t> key;
        uint64_t token;
    };
    std::vector<Entry> owners;
    uint64_t next = 0;

    std::vector<Entry>::iterator Find(const std::pair<int, uint64_t>& key) {
        auto it =
            std::lower_bound(owners.begin(), owners.end(), key,
                             [](const Entry& e, const std::pair<int, uint64_t>& k) { return e.key < k; });
        return it != owners.end() && it->key == key ? it : owners.end();
    }
    void Set(const std::pair<int, uint64_t>& key, uint64_t token) {
        auto it =
            std::lower_bound(owners.begin(), owners.end(), key,
                             [](const Entry& e, const std::pair<int, uint64_t>& k) { return e.key < k; });
        if (it != owners.end() && it->key == key)
            it->token = token;
        else
            owners.insert(it, Entry{key, token});
    }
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
    Claim(int kind, uint64_t id) : key(kind, id), token(++C().next) { C().Set(key, token); }
    ~Claim() {
        auto it = C().Find(key);
        if (it != C().owners.end() && it->token == token) C().owners.erase(it);
    }
    Claim(const Claim&) = delete;
    Claim& operator=(const Claim&) = delete;
    bool Held() const {
        auto it = C().Find(key);
        return it != C().owners.end() && it->token == token;
    }

  private:
    std::pair<int, uint64_t> key;
    uint64_t token;
};

/// One fade target: which it is (for the claims) and how to reach its colour. The access is held by
/// value in the fade's task, so starting a fade allocates nothing.
template <class Access>
struct Target {
    int kind;
    uint64_t id;
    Access access;
};

/// A colour field of a component.
template <class T>
struct FieldAccess {
    engine::Ref<T> ref;
    Rgba T::*field;
    bool alive() const { return static_cast<bool>(ref); }
    Rgba get() const { return (*ref).*field; }
    void set(Rgba c) const { (*ref).*field = c; }
};

/// A canvas group's alpha, seen as a white colour.
struct GroupAccess {
    engine::Ref<engine::CanvasGroup> ref;
    bool alive() const { return static_cast<bool>(ref); }
    Rgba get() const { return Rgba{1, 1, 1, ref->alpha}; }
    void set(Rgba c) const { ref->alpha = c.a; }
};

/// A material's colour.
struct MaterialAccess {
    std::weak_ptr<engine::Material> weak;
    bool alive() const { return !weak.expired(); }
    Rgba get() const { return weak.lock()->color; }
    void set(Rgba c) const { weak.lock()->color = c; }
};

template <class Access>
engine::TimedTask Run(Target<Access> target, float duration, Rgba goal, bool colour) {
    const Access& a = target.access;
    if (!a.alive()) co_return;
    Claim claim(target.kind, target.id);
    auto apply = [&](float alpha) {
        Rgba c = colour ? goal : a.get();
        c.a = alpha;
        a.set(c);
    };
    if (!(duration > 0)) {
        a.set(colour ? goal : a.get().WithAlpha(goal.a));
        co_return;
    }
    const float a0 = a.get().a;
    double elapsed = 0;
    for (;;) {
        float k = MMFade::SmoothStep(static_cast<float>(elapsed / duration));
        apply(a0 * (1 - k) + goal.a * k);
        co_await engine::NextFrame();
        if (!a.alive() || !claim.Held()) co_return;
        elapsed += engine::Time::deltaTime;
        // A hair of tolerance: thirty 1/60 s steps add up to a little under half a second in floats.
        if (elapsed >= duration * (1.0 - 1e-5)) break;
    }
    if (colour)
        a.set(goal);
    else
        apply(goal.a);
}

template <class T>
Target<FieldAccess<T>> ComponentTarget(int kind, engine::Ref<T> ref, Rgba T::*field) {
    uint64_t id = ref ? KeyOf(ref->Handle()) : 0;
    return {kind, id, FieldAccess<T>{std::move(ref), field}};
}

Target<MaterialAccess> MaterialTarget(std::weak_ptr<engine::Material> weak) {
    auto locked = weak.lock();
    uint64_t id = reinterpret_cast<uintptr_t>(locked.get());
    return {MaterialColour, id, MaterialAccess{std::move(weak)}};
}

}  // namespace

float MMFade::SmoothStep(float t) {
    float s = engine::math::Clamp01(t);
    return 3 * s * s - 2 * s * s * s;
}

engine::TimedTask MMFade::FadeCanvasGroup(engine::Ref<engine::CanvasGroup> target, float duration,
                                          float targetAlpha) {
    uint64_t id = target ? KeyOf(target->Handle()) : 0;
    Target<GroupAccess> t{GroupAlpha, id, GroupAccess{std::move(target)}};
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
