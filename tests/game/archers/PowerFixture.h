#pragma once
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/archers/AffectZone.h"
#include "game/archers/AffectZoneButton.h"
#include "game/archers/AffectZoneManager.h"
#include "game/enemies/Enemy.h"
#include "game/view/AutoDestroy.h"
#include "tests/game/enemies/ShotFixture.h"

namespace testutil {

/// A unit that notes what the zones do to it, with the game clock of each call, then lets the unit
/// act on it. `onHit` runs after the note of a blow.
class ZoneTarget : public game::Enemy {
    FORTRESS_COMPONENT(ZoneTarget)
  public:
    struct Call {
        std::string what;  // "hit", "poison", "freeze"
        float at;
        float amount;      // the damage of a blow or of a poison second, the time of a freeze
        const game::WeaponEffect* record;
    };
    std::vector<Call> calls;
    std::function<void()> onHit;

    void TakeDamage(float damage, engine::Vec2 force, engine::Vec2 hitPoint, engine::SceneObject* instigator,
                    game::BODYPART bodyPart, const game::WeaponEffect* weaponEffect,
                    game::WEAPON_EFFECT forceEffect) override {
        lastRecord = weaponEffect ? *weaponEffect : game::WeaponEffect{};
        calls.push_back({"hit", engine::Time::time, damage, weaponEffect ? &lastRecord : nullptr});
        Enemy::TakeDamage(damage, force, hitPoint, instigator, bodyPart, weaponEffect, forceEffect);
        if (onHit) onHit();
    }
    void Poison(float damage, float time, engine::SceneObject* instigator) override {
        calls.push_back({"poison", engine::Time::time, damage, nullptr});
        poisonTime = time;
        Enemy::Poison(damage, time, instigator);
    }
    void Freeze(float time, engine::SceneObject* instigator) override {
        calls.push_back({"freeze", engine::Time::time, time, nullptr});
        Enemy::Freeze(time, instigator);
    }
    int Count(const std::string& what) const {
        int n = 0;
        for (const Call& c : calls) n += c.what == what;
        return n;
    }
    std::vector<float> Times(const std::string& what) const {
        std::vector<float> out;
        for (const Call& c : calls)
            if (c.what == what) out.push_back(c.at);
        return out;
    }
    float poisonTime = 0;

  private:
    game::WeaponEffect lastRecord;
};

/// A level's worth of area powers: physics with the game's layers, a sound service on the null device,
/// a pool, a main camera at 100 pixels per unit (720 high) looking at the origin, an
/// `AffectZoneManager`, and helpers for zones, units and power buttons. Frames are one physics step.
class PowerTest : public ShotTest {
  protected:
    engine::Camera* camera = nullptr;
    game::AffectZoneManager* manager = nullptr;
    engine::SceneObject& strikeFx = engine.TemplateScene().CreateObject("Strike");
    engine::SceneObject& iceFx = engine.TemplateScene().CreateObject("Ice");
    engine::SceneObject& cloudFx = engine.TemplateScene().CreateObject("Cloud");

    void SetUp() override {
        ShotTest::SetUp();
        engine::SceneObject& cam = scene().CreateObject("Main Camera");
        cam.tag = "MainCamera";
        cam.GetTransform().SetLocalPosition({0, 0, -10});
        camera = &cam.AddComponent<engine::Camera>();
        camera->orthographicSize = 3.6f;
        for (engine::SceneObject* fx : {&strikeFx, &iceFx, &cloudFx}) {
            fx->AddComponent<game::AutoDestroy>().destroyAfterTime = 0.3f;
            pool->objectsToPreload.emplace_back(fx);
            pool->objectsToPreloadTimes.push_back(4);
        }
        manager = &scene().CreateObject("Area Powers").AddComponent<game::AffectZoneManager>();
    }

    /// A zone on the manager's list: a trigger box of `size` centred at `at`, with the test's effects
    /// and clips.
    game::AffectZone& Zone(const std::string& name, engine::Vec2 at, engine::Vec2 size = {3, 2}) {
        engine::SceneObject& o = Object(name, at);
        auto& area = o.AddComponent<engine::BoxCollider2D>();
        area.SetSize(size);
        area.SetTrigger(true);
        auto& zone = o.AddComponent<game::AffectZone>();
        zone.lightingFX = &strikeFx;
        zone.frozenFX = &iceFx;
        zone.poisonFX = &cloudFx;
        zone.lightingSound = TestClip("Crack");
        zone.forzenSound = TestClip("Shatter");
        zone.poisonSound = TestClip("Hiss");
        manager->affectZoneList.emplace_back(&zone);
        return zone;
    }
    /// A unit standing still with its body centred at `at`, on the "Enemy" layer, with health to spare.
    ZoneTarget& Unit(const std::string& name, engine::Vec2 at, int health = 100000) {
        engine::SceneObject& o = Object(name, at, enemyLayer);
        o.AddComponent<engine::BoxCollider2D>().SetSize({0.4f, 0.4f});
        auto& unit = o.AddComponent<ZoneTarget>();
        unit.startBehavior = game::STARTBEHAVIOR::PARACHUTE;
        unit.health = health;
        return unit;
    }
    struct PowerButton {
        game::AffectZoneButton* power;
        engine::Button* button;
        engine::Image* fill;
        engine::Text* timer;
        engine::CanvasGroup* group;
    };
    /// A power's button as the HUD holds it: button, fill image and canvas group on one object, the
    /// timer as a child. `delay` is its cool-down at the start.
    PowerButton Button(game::AffectZoneType type, float delay = 0, float coolDown = 3) {
        engine::SceneObject& o = scene().CreateObject("Power Button");
        PowerButton b{};
        b.button = &o.AddComponent<engine::Button>();
        b.fill = &o.AddComponent<engine::Image>();
        b.group = &o.AddComponent<engine::CanvasGroup>();
        b.timer = &o.CreateChild("Timer").AddComponent<engine::Text>();
        b.power = &o.AddComponent<game::AffectZoneButton>();
        b.power->affectType = type;
        b.power->delayOnStart = delay;
        b.power->coolDown = coolDown;
        b.power->timerTxt = b.timer;
        return b;
    }

    /// A tap at a world point, through the screen like a finger: press, then release a frame later.
    void TapAt(engine::Vec2 world) {
        engine::Input::QueuePointerButton(0, true, Screen(world));
        Steps(1);
        engine::Input::QueuePointerButton(0, false, Screen(world));
        Steps(1);
    }
    engine::Vec2 Screen(engine::Vec2 world) const {
        engine::Vec3 s = camera->WorldToScreenPoint({world.x, world.y, 0});
        return {s.x, s.y};
    }
    /// Runs whole frames until `seconds` of game time have passed.
    void RunSeconds(float seconds) { Steps(static_cast<int>(seconds / step + 0.5f)); }
    /// The active copies of a pooled effect.
    int Shown(const engine::SceneObject& fx) {
        int n = 0;
        for (const auto& r : scene().Roots())
            n += r->isPooled && r->ActiveSelf() && r->name.rfind(fx.name, 0) == 0;
        return n;
    }
    int Copies(const engine::SceneObject& fx) {
        int n = 0;
        for (const auto& r : scene().Roots()) n += r->isPooled && r->name.rfind(fx.name, 0) == 0;
        return n;
    }
};

}  // namespace testutil
