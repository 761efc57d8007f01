#include "game/level/TheFortrest.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/SceneObject.h"
#include "engine/tasks/Scheduler.h"
#include "game/enemies/FloatingTextManager.h"
#include "game/level/GameManager.h"
#include "game/level/GlobalValue.h"
#include "game/level/MenuManager.h"

namespace game {

using engine::Time;
using engine::Vec2;

namespace {

/// The damage as the wall shows it: cut toward zero, held inside the int range.
int WholeDamage(float damage) {
    constexpr float kLimit = 2147483520.0f;  // the largest float below 2^31
    return damage >= kLimit ? static_cast<int>(kLimit) : static_cast<int>(damage);
}

}  // namespace

void TheFortrest::VisitFields(engine::FieldVisitor& v) {
    v.Field("fortrestLevels", fortrestLevels);
    v.Field("fortrestSprite", fortrestSprite);
    v.Field("speed", speed);
    v.Field("amount", amount);
    v.Field("shakeTime", shakeTime);
    v.Field("shakeX", shakeX);
    v.Field("shakeY", shakeY);
    v.Field("fortrestLevel", fortrestLevel);
    v.Field("enemyFortrestHealth", enemyFortrestHealth);
}

void TheFortrest::Awake() {
    engine::Vec3 at = GetTransform().Position();
    startingPos = {at.x, at.y};
    if (fortrestLevels.empty()) {
        engine::Log::Error("TheFortrest: the wall has no levels; it stands with no health");
        maxHealth = 0;
        return;
    }
    int upgrades = GlobalValue::UpgradeStrongWall();
    level = std::min(upgrades, static_cast<int>(fortrestLevels.size()) - 1);
    const FortrestLevel& chosen = fortrestLevels[static_cast<size_t>(level)];
    maxHealth = chosen.maxHealth;
    if (!std::isfinite(maxHealth) || maxHealth < 0) {
        engine::Log::Error("TheFortrest: wall level " + std::to_string(level) + " has a health of " +
                           std::to_string(maxHealth) + "; it counts as 0");
        maxHealth = 0;
    }
    stateFortrestSprites = chosen.stateFortrestSprites;
    if (stateFortrestSprites.empty())
        engine::Log::Error("TheFortrest: wall level " + std::to_string(level) +
                           " has no pictures; the wall keeps the one it has");
    ShowPicture(0);
}

void TheFortrest::Start() {
    extraHealth = maxHealth * GlobalValue::StrongWallExtra();
    // A fraction big enough to overflow the float would leave the wall with no finite health.
    if (!std::isfinite(extraHealth)) extraHealth = 0;
    maxHealth = maxHealth + extraHealth;
    currentHealth = maxHealth;
    ReportHealth(currentHealth, currentHealth);
}

void TheFortrest::TakeDamage(float damage, Vec2 /*force*/, Vec2 /*hitPoint*/,
                             engine::SceneObject* /*instigator*/, BODYPART /*bodyPart*/,
                             const WeaponEffect* /*weaponEffect*/, WEAPON_EFFECT /*forceEffect*/) {
    // A negative hit would heal the wall past its full health, and NaN would poison every later number.
    if (!std::isfinite(damage) || damage < 0) return;

    currentHealth = currentHealth - damage;
    ShowDamageNumber(WholeDamage(damage));
    ReportHealth(currentHealth, maxHealth);
    if (currentHealth <= 0) {
        // Called on every hit at zero; the level controller lets only the first one end the level.
        if (GameManager* gm = GameManager::Instance())
            gm->GameOver();
        else
            engine::Log::Error("TheFortrest: there is no GameManager in this scene; the fallen wall ends nothing");
    } else {
        if (ShakeCoDo) StopTask(ShakeCoDo);
        ShakeCoDo = StartTask(Shake(shakeTime));
    }
    UpdatePicture();
}

float TheFortrest::HealthFraction() const {
    if (!(maxHealth > 0)) return 0;
    return std::clamp(currentHealth / maxHealth, 0.0f, 1.0f);
}

bool TheFortrest::IsShaking() const {
    return ShakeCoDo && engine::Scheduler::Current().IsRunning(ShakeCoDo);
}

engine::TimedTask TheFortrest::Shake(float time) {
    // Every position comes from the start, so however often a new hit cuts a shake short, the wall
    // never drifts.
    float counter = 0;
    while (counter < time) {
        float s = amount * std::sin(Time::time * speed);
        GetTransform().SetPosition(
            {startingPos.x + s * (shakeX ? 1.0f : 0.0f), startingPos.y + s * (shakeY ? 1.0f : 0.0f), 0});
        co_await engine::NextFrame();
        counter += Time::deltaTime;
    }
    GetTransform().SetPosition({startingPos.x, startingPos.y, 0});
}

void TheFortrest::UpdatePicture() {
    int m = static_cast<int>(stateFortrestSprites.size());
    if (m == 0) return;
    if (currentHealth <= 0) {
        ShowPicture(m - 1);
        return;
    }
    // From the most damaged band up: the last match is the smallest n with health below n/(m-1) of full.
    for (int n = m - 1; n >= 1; --n)
        if (currentHealth < maxHealth / static_cast<float>(m - 1) * static_cast<float>(n))
            ShowPicture(m - 1 - n);
}

void TheFortrest::ShowPicture(int index) {
    if (index < 0 || index >= static_cast<int>(stateFortrestSprites.size())) return;
    shownPicture = index;
    if (engine::SpriteRenderer* r = fortrestSprite.Get())
        r->sprite = stateFortrestSprites[static_cast<size_t>(index)];
}

void TheFortrest::ReportHealth(float current, float full) {
    if (MenuManager* menu = MenuManager::Instance()) {
        menu->UpdateHealthbar(current, full);
    } else if (!toldNoMenu) {
        toldNoMenu = true;
        engine::Log::Error("TheFortrest: there is no MenuManager in this scene; the health bar stays still "
                           "and the level earns no stars");
    }
}

void TheFortrest::ShowDamageNumber(int damage) {
    if (FloatingTextManager* texts = FloatingTextManager::Instance()) {
        engine::Vec3 at = GetTransform().Position();
        texts->ShowText(std::to_string(damage), {0, 2}, {1, 235 / 255.0f, 4 / 255.0f, 1}, {at.x, at.y}, -1);
    }
}

}  // namespace game
