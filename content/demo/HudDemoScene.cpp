/*
 * Stages a short level in which sword fighters walk to a wall and hit it while a director strikes
 * them. The builder makes the scenery, the level services and four fighters, and hands the
 * director pointers to the fighters. From then on each fighter moves and swings in Update, its
 * blow reaches the wall through a named operation, and the director's coroutine deals damage,
 * revives the dead and calls Victory. The manager's Playing state gates both sides: fighters walk
 * and swing only during it, and the coroutine waits for it before it starts.
 */
#include "content/demo/HudDemoScene.h"

#include <string>
#include <vector>

#include "content/art/Palette.h"
#include "content/figures/FigureBuilder.h"
#include "content/level/FloatingTextTemplate.h"
#include "content/level/LevelData.h"
#include "content/level/LevelHud.h"
#include "content/level/SoundService.h"
#include "engine/Engine.h"
#include "engine/render/ArtBook.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/enemies/FloatingTextManager.h"
#include "game/enemies/GiveCoinWhenDie.h"
#include "game/enemies/GiveExpWhenDie.h"
#include "game/enemies/HealthBarEnemyNew.h"
#include "game/level/GameManager.h"
#include "game/level/MenuManager.h"
#include "game/level/SpawnSystemHelper.h"

namespace content {
namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

constexpr float kGround = -2.45f;
// A fighter whose x is at or left of this value counts as standing at the wall.
constexpr float kWallFront = -3.9f;
constexpr engine::Rgba kRed{1, 0, 0, 1};
constexpr engine::Rgba kWallYellow{1, 235 / 255.0f, 4 / 255.0f, 1};

/// Stands in for the wall until the real one comes: health, yellow damage numbers, the HUD report.
class DemoWall : public engine::Component {
    FORTRESS_COMPONENT(DemoWall)
  public:
    float maxHealth = 1200;
    float currentHealth = 1200;
    void Start() override {
        currentHealth = maxHealth;
        if (auto* menu = game::MenuManager::Instance()) menu->UpdateHealthbar(currentHealth, currentHealth);
    }
    void TakeDamage(float damage) {
        currentHealth -= damage;
        Vec3 at = GetTransform().Position();
        // The shown number is cut to a whole: a blow of 23.7 takes off 23.7 but reads 23.
        if (auto* texts = game::FloatingTextManager::Instance())
            texts->ShowText(std::to_string(static_cast<int>(damage)), {0, 2}, kWallYellow, {at.x, at.y}, -1);
        if (auto* menu = game::MenuManager::Instance()) menu->UpdateHealthbar(currentHealth, maxHealth);
        if (currentHealth <= 0)
            if (auto* gm = game::GameManager::Instance()) gm->GameOver();
    }
};

/// A sword fighter that walks to the wall and strikes it; the director deals its damage.
class DemoEnemy : public engine::Component {
    FORTRESS_COMPONENT(DemoEnemy)
  public:
    int health = 100;
    int currentHealth = 100;
    float walkSpeed = 0.9f;
    float blow = 20;
    float nextBlow = 0;
    game::HealthBarEnemyNew* bar = nullptr;

    bool Alive() const { return currentHealth > 0; }
    void Start() override { bar = game::HealthBarEnemyNew::Create(Object(), {0, 1.5f, 0}); }
    /// Back from the right as a new unit would come out of the pool: re-enabled, full health, a new bar.
    void Revive(float x) {
        // Health and position change while the object is inactive, so whatever runs on enabling
        // meets the new values.
        Object().SetActive(false);
        currentHealth = health;
        GetTransform().SetPosition({x, kGround, 0});
        Object().SetActive(true);
        bar = game::HealthBarEnemyNew::Create(Object(), {0, 1.5f, 0});
    }
    void Update() override {
        auto* gm = game::GameManager::Instance();
        auto* a = GetComponent<engine::Animator>();
        bool playing = gm && gm->State == game::GameState::Playing && Alive();
        Vec3 p = GetTransform().Position();
        bool atWall = p.x <= kWallFront;
        if (playing && !atWall)
            GetTransform().SetPosition({p.x - walkSpeed * engine::Time::deltaTime, p.y, 0});
        // Also runs when the fighter is dead, at the wall or outside play, so the speed parameter
        // drops to 0 in each of these cases.
        if (a) a->SetFloat("speed", playing && !atWall ? walkSpeed : 0);
        if (playing && atWall && engine::Time::time >= nextBlow) {
            // Only the swing and its cooldown happen here; the damage comes later, when
            // AnimMeleeAttackStart calls Strike.
            nextBlow = engine::Time::time + 1.1f;
            if (a) a->SetTrigger("melee");
        }
    }
    void DeclareOperations(engine::Operations& ops) override {
        ops.Add("AnimMeleeAttackStart", &DemoEnemy::Strike);
        ops.Add("AnimMeleeAttackEnd", &DemoEnemy::Recover);
    }
    /// The sword lands at the attack clip's key frame.
    void Strike() {
        // A fighter killed between the trigger and the key frame deals no damage.
        if (!Alive()) return;
        // With a blow of 150 each strike takes 150 to 159.9, so a wall of 1200 falls on the
        // eighth: seven take at most 1119.3, eight at least 1200.
        if (auto* wall = engine::FindObjectOfType<DemoWall>())
            wall->TakeDamage(blow + engine::Random::Range(0.0f, 9.9f));
    }
    void Recover() {}
    void Hit(int damage, bool critical) {
        // Stops further hits on a dead fighter, so the coins and experience below are paid once
        // per life.
        if (!Alive()) return;
        currentHealth -= damage;
        Vec3 at = GetTransform().Position();
        if (auto* texts = game::FloatingTextManager::Instance()) {
            texts->ShowText(std::to_string(damage), {0, 1.5f}, kRed, {at.x, at.y}, -1);
            if (critical) texts->ShowText("CRIT!", {0, 2.1f}, kWallYellow, {at.x, at.y}, 30);
        }
        if (bar) bar->UpdateValue(static_cast<float>(currentHealth), static_cast<float>(health));
        auto* a = GetComponent<engine::Animator>();
        if (!Alive()) {
            if (a) a->SetBool("isDead", true);
            if (auto* c = GetComponent<game::GiveCoinWhenDie>()) c->GiveCoin();
            if (auto* e = GetComponent<game::GiveExpWhenDie>()) e->GiveExp();
        } else if (a) {
            a->SetTrigger("hit");
        }
    }
};

/// The unseen archers and the spawner: strikes a fighter now and then, brings the fallen back from
/// the right, reports the wave's progress and ends the level.
class DemoDirector : public engine::Component {
    FORTRESS_COMPONENT(DemoDirector)
  public:
    bool lose = false;
    // Filled by the builder and never shortened: a fallen fighter keeps its place and is revived
    // in it.
    std::vector<DemoEnemy*> enemies;
    void Start() override { StartTask(Run()); }

  private:
    engine::TimedTask Run() {
        // Holds the clock back until play begins, so playFor doesn't include the time before it.
        co_await engine::WaitUntil([] {
            auto* gm = game::GameManager::Instance();
            return gm && gm->State == game::GameState::Playing;
        });
        const int total = 12;
        // The fighters already on the field count towards the total: 4 of 12 at first, which
        // leaves room for eight revivals.
        int spawned = static_cast<int>(enemies.size());
        auto* menu = game::MenuManager::Instance();
        if (menu) menu->UpdateEnemyWavePercent(static_cast<float>(spawned), total);
        const float playFor = lose ? 60.0f : 7.0f;
        float playStart = engine::Time::time;
        while (engine::Time::time - playStart < playFor) {
            auto* gm = game::GameManager::Instance();
            // Once the level has ended, for instance through the wall's GameOver, the task leaves
            // here without reaching Victory.
            if (!gm || gm->LevelEnded()) co_return;
            // Waits before the empty check, because a continue without a wait would spin the loop
            // and block the frame.
            co_await engine::WaitSeconds(0.3f);
            if (enemies.empty()) continue;
            DemoEnemy* target =
                enemies[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(enemies.size())))];
            if (target->Alive()) {
                // Rolls 0 to 14 out of 100 are critical, 15 percent, and double the damage: 20
                // becomes 40.
                bool critical = engine::Random::Range(0, 100) < 15;
                target->Hit(engine::Random::Range(9, 25) * (critical ? 2 : 1), critical);
            } else if (!target->bar || !target->bar->Object().ActiveSelf()) {
                // Reached only when the random pick falls on a dead fighter whose bar is gone or
                // hidden, so the delay before a return varies.
                if (spawned < total) {
                    ++spawned;
                    target->Revive(6.2f + engine::Random::Range(0.0f, 1.0f));
                    if (menu) menu->UpdateEnemyWavePercent(static_cast<float>(spawned), total);
                }
            }
        }
        if (auto* gm = game::GameManager::Instance()) gm->Victory();
    }
};

engine::SpriteRenderer& Sprite(SceneObject& o, const char* sprite, const char* layer, int order) {
    auto& r = o.AddComponent<engine::SpriteRenderer>();
    r.sprite = engine::ArtBook::Find(sprite);
    r.sortingLayerName = layer;
    r.sortingOrder = order;
    return r;
}

void Strip(engine::Scene& scene, const char* name, const char* sprite, Vec3 at, float repeat,
           const char* layer, int order) {
    SceneObject& o = scene.CreateObject(name);
    o.GetTransform().SetLocalPosition(at);
    o.GetTransform().SetLocalScale({repeat, 1, 1});
    // Width and texture repeat grow by the same factor, so the picture is tiled and not stretched:
    // 8 makes the strip eight times as wide with eight copies.
    Sprite(o, sprite, layer, order).GetMaterial().mainTextureScale = {repeat, 1};
}

void BuildWorld(engine::Scene& scene) {
    SceneObject& cam = scene.CreateObject("Main Camera");
    cam.tag = "MainCamera";
    cam.GetTransform().SetLocalPosition({0, 0, -10});
    auto& camera = cam.AddComponent<engine::Camera>();
    camera.orthographicSize = 3.6f;
    camera.backgroundColor = palette::skyTop;

    SceneObject& sky = scene.CreateObject("Sky");
    sky.GetTransform().SetLocalScale({250, 1.5f, 1});
    Sprite(sky, "world/sky", "Background", 0);
    Strip(scene, "Hills Far", "world/hills-far", {0, -2.2f, 0}, 8, "Background", 1);
    Strip(scene, "Hills", "world/hills", {0, -2.3f, 0}, 8, "Background", 2);
    Strip(scene, "Hills Near", "world/hills-near", {0, -2.55f, 0}, 8, "Background", 3);
    Strip(scene, "Ground", "world/ground", {0, kGround, 0}, 16, "Default", 0);

    SceneObject& wall = scene.CreateObject("Wall");
    wall.GetTransform().SetLocalPosition({-5.3f, kGround, 0});
    // Odd rows shift by 0.1, so the joints don't line up: row 0 has stones at x -0.64, 0 and 0.64,
    // row 1 at -0.54, 0.1 and 0.74. Higher rows also get a higher sorting order than lower ones.
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 3; ++col) {
            SceneObject& block = wall.CreateChild("Stone " + std::to_string(row) + "," + std::to_string(col));
            block.GetTransform().SetLocalPosition(
                {-0.64f + 0.64f * static_cast<float>(col) + (row % 2 ? 0.1f : 0.0f),
                 0.32f + 0.62f * static_cast<float>(row), 0});
            Sprite(block, "world/stone", "Default", 1 + row);
        }
    for (int i = 0; i < 3; ++i) {
        SceneObject& b = wall.CreateChild("Battlement " + std::to_string(i));
        b.GetTransform().SetLocalPosition({-0.64f + 0.64f * static_cast<float>(i), 2.5f, 0});
        Sprite(b, "world/battlement", "Default", 6);
    }
}

}  // namespace

void BuildHudDemoScene(engine::Scene& scene, bool lose) {
    FigureBuilder::RegisterAll();
    BuildWorld(scene);
    BuildLevelData(scene, CampaignPath());
    AddSoundService(scene.CreateObject("SoundManager"), "BattleTheme");
    SceneObject& gameManager = scene.CreateObject("GameManager");
    gameManager.AddComponent<game::GameManager>();
    auto& pool = gameManager.AddComponent<game::SpawnSystemHelper>();
    AddFloatingTextManager(gameManager, pool);
    BuildLevelHud(scene);

    // Find's result is used directly, so BuildWorld must run first and keep the name Wall.
    scene.Find("Wall")->AddComponent<DemoWall>();
    auto& director = scene.CreateObject("Director").AddComponent<DemoDirector>();
    director.lose = lose;
    for (int i = 0; i < 4; ++i) {
        SceneObject& unit = scene.CreateObject("Fighter " + std::to_string(i + 1));
        unit.GetTransform().SetLocalPosition({0.4f + 1.5f * static_cast<float>(i), kGround, 0});
        unit.GetTransform().SetLocalEulerAngles({0, 180, 0});
        FigureBuilder::Attach(unit, FigureKind::SwordFighter);
        auto& enemy = unit.AddComponent<DemoEnemy>();
        // The first fighter has 4.3 to walk, from 0.4 to -3.9: about 5.7 s at 0.75, inside the
        // seven seconds of play, and about 3.1 s at 1.4.
        enemy.walkSpeed = (lose ? 1.4f : 0.75f) + 0.1f * static_cast<float>(i);
        enemy.blow = lose ? 150.0f : 14.0f;
        // Both are set because DemoEnemy copies health into currentHealth only in Revive.
        if (lose) enemy.health = enemy.currentHealth = 400;
        unit.AddComponent<game::GiveCoinWhenDie>();
        unit.AddComponent<game::GiveExpWhenDie>();
        director.enemies.push_back(&enemy);
    }
}

}  // namespace content
