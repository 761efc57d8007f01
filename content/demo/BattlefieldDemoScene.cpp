#include "content/demo/BattlefieldDemoScene.h"

#include <string>

#include "content/art/Palette.h"
#include "content/battlefield/Battlefield.h"
#include "content/battlefield/BattlefieldArt.h"
#include "content/figures/FigureBuilder.h"
#include "engine/animation/Animator.h"
#include "engine/render/ArtBook.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiBuilder.h"
#include "game/core/ICanTakeDamage.h"
#include "game/level/GameManager.h"
#include "game/menus/GameMode.h"
#include "game/view/AutoDisableParticleSystemHelper.h"
#include "game/view/RotateAround.h"

namespace content {
namespace {

using engine::Animator;
using engine::ArtBook;
using engine::SceneObject;
using engine::SpriteRenderer;
using engine::Vec3;

/// Starts the level at once (the real level waits for its start banner) and works the pause button.
class DemoDirector : public engine::Component {
    FORTRESS_COMPONENT(DemoDirector)
  public:
    void Start() override {
        if (auto* level = game::GameManager::Instance()) level->StartGame();
    }
    void DeclareOperations(engine::Operations& ops) override {
        ops.Add("TogglePause", &DemoDirector::TogglePause);
    }
    // Any state other than Playing takes the resume branch. The time scale is set along with the
    // manager's state, so scaled time stops with the level.
    void TogglePause() {
        auto* level = game::GameManager::Instance();
        if (!level) return;
        if (level->State == game::GameState::Playing) {
            level->Gamepause();
            engine::Time::timeScale = 0;
        } else {
            level->UnPause();
            engine::Time::timeScale = 1;
        }
    }
};

/// Stands in for an archer's aiming: pulls the "shoot" trigger at a steady rate, each archer at its
/// own phase. The arrow itself comes with the real archer.
class DemoBowman : public engine::Component {
    FORTRESS_COMPONENT(DemoBowman)
  public:
    // Seconds before the first trigger. `BuildCast` gives the archers different values so that
    // they do not shoot in step: with 0.4 and the default interval, the triggers fall at about
    // 0.4, 2.2 and 4.0 seconds.
    float firstShot = 0.5f;
    float interval = 1.8f;
    int shots = 0;
    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("firstShot", firstShot);
        v.Field("interval", interval);
    }
    void Start() override { StartTask(Shoot()); }
    void DeclareOperations(engine::Operations& ops) override { ops.Add("AnimShoot", &DemoBowman::AnimShoot); }
    // Counts calls that arrive through the registered name. The task below pulls the trigger
    // without touching this count.
    void AnimShoot() { ++shots; }

  private:
    engine::TimedTask Shoot() {
        co_await engine::WaitSeconds(firstShot);
        for (;;) {
            // Looked up on each round, so a missing animator skips that shot without ending the
            // loop.
            if (auto* animator = GetComponent<Animator>()) animator->SetTrigger("shoot");
            co_await engine::WaitSeconds(interval);
        }
    }
};

/// Stands in for a walking enemy: walks left to the wall, then swings at it, raising dust at each
/// blow.
class DemoMarcher : public engine::Component {
    FORTRESS_COMPONENT(DemoMarcher)
  public:
    float walkSpeed = 0.9f;
    float stopX = 0;
    float attackInterval = 1.4f;
    int blows = 0;
    void VisitFields(engine::FieldVisitor& v) override {
        v.Field("walkSpeed", walkSpeed);
        v.Field("stopX", stopX);
        v.Field("attackInterval", attackInterval);
    }
    void Update() override {
        auto* animator = GetComponent<Animator>();
        if (!animator) return;
        engine::Transform& t = GetTransform();
        float x = t.Position().x;
        if (x > stopX) {
            float step = walkSpeed * engine::Time::deltaTime;
            // Cuts the last step so that the marcher does not overshoot: 0.01 from the stop with a
            // step of 0.015, it moves 0.01. Landing on `stopX` makes the test above fail, and the
            // attack branch takes over.
            t.Translate({-(x - step < stopX ? x - stopX : step), 0, 0});
            animator->SetFloat("speed", walkSpeed);
            return;
        }
        animator->SetFloat("speed", 0);
        // The trigger starts the swing; the blow is counted and the dust raised in
        // `AnimMeleeAttackStart`, which is called by name.
        if (engine::Time::time - lastBlow > attackInterval) {
            lastBlow = engine::Time::time;
            animator->SetTrigger("melee");
        }
    }
    void DeclareOperations(engine::Operations& ops) override {
        ops.Add("AnimMeleeAttackStart", &DemoMarcher::AnimMeleeAttackStart);
        ops.Add("AnimMeleeAttackEnd", &DemoMarcher::AnimMeleeAttackEnd);
    }
    void AnimMeleeAttackStart() {
        ++blows;
        Vec3 at = GetTransform().Position();
        Dust({at.x - 0.55f, at.y + 0.55f, 0});
    }
    // Nothing to do at the end of a swing, but the name stays registered beside its partner.
    void AnimMeleeAttackEnd() {}

  private:
    static void Dust(Vec3 at) {
        // Created in the scene and not as a child of the marcher, so the puff stays where the blow
        // fell.
        SceneObject& puff = engine::SceneManager::GetActiveScene().CreateObject("Dust");
        puff.GetTransform().SetLocalPosition(at);
        auto& ps = puff.AddComponent<engine::ParticleSystem>();
        ps.sprite = ArtBook::Find("fx/soft");
        ps.sortingLayerName = "Effects";
        ps.looping = false;
        ps.duration = 0.3f;
        // No steady emission: the 14 particles of the single burst at time 0 are the whole puff.
        ps.rateOverTime = 0;
        ps.bursts = {{0, 14}};
        ps.startColor = palette::stoneLight;
        ps.colorOverLifetimeEnd = palette::stoneLight.WithAlpha(0);
        ps.startLifetime = {0.4f, 0.7f};
        ps.startSpeed = {0.6f, 1.4f};
        ps.startSize = {0.12f, 0.24f};
        ps.sizeOverLifetimeEnd = 1.8f;
        ps.angle = 150;
        ps.spread = 80;
        ps.gravityModifier = 0.08f;
        ps.Play();
        // Each blow creates a fresh object instead of reusing one, so puffs that were merely
        // deactivated would pile up in the scene.
        puff.AddComponent<game::AutoDisableParticleSystemHelper>().OnlyDeactivate = false;
    }
    // Far enough in the past that the first swing comes as soon as the marcher reaches the wall,
    // without waiting out an interval.
    float lastBlow = -1000;
};

/// A spot on the ground where an archer could be placed: lights up for a moment when tapped.
class DemoTapSpot : public engine::Component, public game::IGetTouchEvent {
    FORTRESS_COMPONENT(DemoTapSpot)
  public:
    int taps = 0;
    void TouchEvent() override {
        ++taps;
        engine::Log::Info("battlefield demo: " + Object().name + " tapped");
        // Ends the light task of an earlier tap. Otherwise, with taps at 0 and 0.4 seconds, the
        // first task would switch the light off at 0.6 instead of the second one at 1.0.
        StopAllTasks();
        StartTask(Light());
    }

  private:
    engine::TimedTask Light() {
        // The pointer is used again after the wait, so the renderer must stay on this object while
        // the spot is lit.
        auto* picture = GetComponent<SpriteRenderer>();
        if (!picture) co_return;
        picture->sprite = ArtBook::Find("battlefield/spot-lit");
        // Real seconds, so a tap during the pause shows too.
        co_await engine::WaitRealSeconds(0.6f);
        picture->sprite = ArtBook::Find("battlefield/spot");
    }
};

// Creates a unit with its feet at `at` and attaches the stick figure. Behaviour is left to the
// caller, which adds its own component to the returned object.
SceneObject& Figure(engine::Scene& scene, const std::string& name, FigureKind kind, Vec3 at, int order) {
    SceneObject& unit = scene.CreateObject(name);
    unit.GetTransform().SetLocalPosition(at);
    if (!IsArcher(kind)) unit.GetTransform().SetLocalEulerAngles({0, 180, 0});  // facing the wall
    engine::StickFigure& figure = FigureBuilder::Attach(unit, kind);
    figure.sortingOrder = order;
    return unit;
}

void BuildCast(engine::Scene& scene, const Battlefield& field, const BattlefieldOptions& options) {
    const FigureKind archers[3] = {FigureKind::Archer, FigureKind::ArcherDouble, FigureKind::ArcherElemental};
    const float phases[3] = {0.4f, 1.0f, 1.5f};
    for (int i = 0; i < 3; ++i) {
        SceneObject& archer =
            Figure(scene, "Archer " + std::to_string(i + 1), archers[i], field.wallSlots[i], 10 + i);
        auto& bow = archer.AddComponent<DemoBowman>();
        bow.firstShot = phases[i];
    }
    SceneObject& enemy =
        Figure(scene, "Sword Fighter", FigureKind::SwordFighter, {4.5f, options.groundY, 0}, 20);
    // Half the wall's width plus half a unit to the right of its centre: -4.3 + 1.6 + 0.5 = -2.2
    // with the default wall, just clear of the stones.
    enemy.AddComponent<DemoMarcher>().stopX = options.wallX + WallPicture::kWidth * 0.5f + 0.5f;
}

void BuildSpots(engine::Scene& scene, const BattlefieldOptions& options) {
    // With the default wall the spots stand at x = -2.1 and -0.6. They are 1.5 apart and 1.2 wide,
    // which leaves a gap of 0.3 between their colliders.
    for (int i = 0; i < 2; ++i) {
        SceneObject& spot = scene.CreateObject("Archer Spot " + std::to_string(i + 1));
        spot.GetTransform().SetLocalPosition(
            {options.wallX + 2.2f + 1.5f * static_cast<float>(i), options.groundY - 0.12f, 0});
        auto& picture = spot.AddComponent<SpriteRenderer>();
        picture.sprite = ArtBook::Find("battlefield/spot");
        picture.sortingOrder = 2;
        // The size of the 120 by 56 pixel spot picture at 100 pixels per unit; change it together
        // with the drawing.
        spot.AddComponent<engine::BoxCollider2D>().SetSize({1.2f, 0.56f});
        spot.AddComponent<DemoTapSpot>();
    }
}

void BuildWindmill(engine::Scene& scene, const BattlefieldOptions& options) {
    SceneObject& mill = scene.CreateObject("Windmill");
    mill.GetTransform().SetLocalPosition({10.5f, options.groundY - 0.1f, 0});
    auto& tower = mill.AddComponent<SpriteRenderer>();
    tower.sprite = ArtBook::Find("battlefield/mill");
    tower.sortingLayerName = "Background";
    tower.sortingOrder = 5;
    // A child object, so the rotation added below turns the sails and not the tower. The offset of
    // 1.9 units is 190 pixels up the tower picture, on its roof, and the higher sorting order
    // keeps the sails in front.
    SceneObject& sails = mill.CreateChild("Sails");
    sails.GetTransform().SetLocalPosition({0, 1.9f, 0});
    auto& cloth = sails.AddComponent<SpriteRenderer>();
    cloth.sprite = ArtBook::Find("battlefield/mill-sails");
    cloth.sortingLayerName = "Background";
    cloth.sortingOrder = 6;
    auto& spin = sails.AddComponent<game::RotateAround>();
    spin.rotateType = game::RotateAround::Type::CClk;
    spin.speed = 0.6f;
}

void BuildPauseButton(engine::Scene& scene, DemoDirector& director) {
    using engine::UiAnchor;
    using engine::UiBuilder;
    auto& canvas = UiBuilder::CreateCanvas(scene, "Canvas");
    auto& pause = UiBuilder::CreateButton(canvas.Object(), "Pause Button", UiAnchor::TopRight, {-16, -16},
                                          {64, 56}, ArtBook::Find("ui/button-dark"), palette::white, "", 0);
    // The icon lies on top of the button, so it is taken out of raycasts to let presses reach the
    // button beneath.
    UiBuilder::CreateImage(pause.Object(), "Icon", UiAnchor::Center, {0, 2}, {36, 36},
                           ArtBook::Find("icon/pause"), palette::white)
        .raycastTarget = false;
    // Bound by text: it must match the name `DemoDirector` registers, and renaming one side alone
    // breaks the button.
    pause.onClick.AddPersistentCall(director, "TogglePause");
}

}  // namespace

void BuildBattlefieldDemoScene(engine::Scene& scene) {
    // The run settings come first, as in the first scene of the game: the camera fitting reads them.
    scene.CreateObject("GameMode").AddComponent<game::GameMode>();

    BattlefieldOptions options;
    options.limitRight = 30;
    // Has to precede the builders below: the cast needs the returned wall slots, and the spots and
    // the windmill look up "battlefield/" sprites that must be registered by then.
    Battlefield field = BuildBattlefield(scene, options);

    SceneObject& level = scene.CreateObject("GameManager");
    level.AddComponent<game::GameManager>();
    // Kept as a reference because the pause button, built last, binds its click to this component.
    auto& director = level.AddComponent<DemoDirector>();

    BuildWindmill(scene, options);
    BuildSpots(scene, options);
    BuildCast(scene, field, options);
    BuildPauseButton(scene, director);
}

}  // namespace content
