#include "game/enemies/HealthBarEnemyNew.h"

#include <cmath>

#include "game/view/MMFade.h"

namespace game {

using engine::Log;

void HealthBarEnemyNew::VisitFields(engine::FieldVisitor& v) {
    v.Field("healthBar", healthBar);
    v.Field("showTime", showTime);
    v.Field("hideSpeed", hideSpeed);
    v.Field("backgroundImage", backgroundImage);
    v.Field("barImage", barImage);
}

void HealthBarEnemyNew::DeclareOperations(engine::Operations& ops) {
    ops.Add("HideBar", &HealthBarEnemyNew::HideBar);
}

HealthBarEnemyNew* HealthBarEnemyNew::Create(engine::SceneObject& unit, engine::Vec3 offset) {
    engine::SceneObject* source = engine::Resources::Load("HealthBar");
    if (!source) {
        Log::Error("HealthBarEnemyNew: \"" + unit.name +
                   "\" gets no health bar: there is no \"HealthBar\" resource");
        return nullptr;
    }
    if (!source->GetComponent<HealthBarEnemyNew>()) {
        Log::Error("HealthBarEnemyNew: the \"HealthBar\" resource has no HealthBarEnemyNew; \"" + unit.name +
                   "\" gets no health bar");
        return nullptr;
    }
    engine::SceneObject& copy =
        engine::Instantiate(*source, {offset.x, offset.y, 0}, engine::Quat::Identity());
    auto* bar = copy.GetComponent<HealthBarEnemyNew>();
    bar->Init(&unit, offset);
    return bar;
}

void HealthBarEnemyNew::SetFill(float v) {
    if (engine::SceneObject* fill = healthBar.Get()) {
        engine::Transform& t = fill->GetTransform();
        t.SetLocalScale({v, t.LocalScale().y, 0});
    }
}

void HealthBarEnemyNew::Awake() {
    // Done at creation rather than at the first frame, so a hit in the unit's first frame already
    // finds the bar ready (and is not hidden again by a later set-up).
    SetFill(1);
    if (auto* bg = backgroundImage.Get()) {
        oriBGImage = bg->color;
        bg->color = oriBGImage.WithAlpha(0);
    }
    if (auto* bar = barImage.Get()) {
        oriBarImage = bar->color;
        bar->color = oriBarImage.WithAlpha(0);
    }
}

void HealthBarEnemyNew::LateUpdate() {
    if (engine::SceneObject* t = target.Get())
        GetTransform().SetPosition(t->GetTransform().Position() + offset);
    // The pending HideBar, kept here rather than as a delayed call: hundreds of bars re-arming and
    // cancelling delayed calls every hit would walk the scheduler's lists each time.
    if (hideAt >= 0 && engine::Time::time >= hideAt) {
        hideAt = -1;
        HideBar();
    }
}

void HealthBarEnemyNew::Init(engine::SceneObject* _target, engine::Vec3 _offset) {
    target = _target;
    offset = _offset;
}

void HealthBarEnemyNew::UpdateValue(float value) {
    // Switched off at zero for good: later ticks on a dead unit change nothing.
    if (!Object().ActiveInHierarchy()) return;
    if (fading) StopAllTasks();
    fading = false;
    hideAt = -1;
    if (auto* bg = backgroundImage.Get()) bg->color = oriBGImage;
    if (auto* bar = barImage.Get()) bar->color = oriBarImage;
    const float v = std::isfinite(value) ? std::max(value, 0.0f) : 0.0f;
    SetFill(v);
    if (v > 0)
        hideAt = engine::Time::time + showTime;
    else
        Object().SetActive(false);
}

void HealthBarEnemyNew::UpdateValue(float currentHealth, float maxHealth) {
    UpdateValue(maxHealth > 0 ? currentHealth / maxHealth : 0.0f);
}

void HealthBarEnemyNew::HideBar() {
    hideAt = -1;
    fading = true;
    StartTask(MMFade::FadeSpriteRenderer(backgroundImage, hideSpeed, oriBGImage.WithAlpha(0)));
    StartTask(MMFade::FadeSpriteRenderer(barImage, hideSpeed, oriBarImage.WithAlpha(0)));
}

}  // namespace game
