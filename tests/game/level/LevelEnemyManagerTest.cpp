/*
 * Plays small hand-made waves through LevelEnemyManager and checks when copies appear, where they
 * stand, which values they carry and when the level is won. The fixture makes a GameManager and a
 * unit template; MakeSpawner adds spawn points and waves and runs one frame, and Play then starts
 * the level. A probe on the template writes activation times into a vector of the fixture, counted
 * from Play. The order matters: waves must be set before that first frame, and Play must come
 * after it.
 */
#include "game/level/LevelEnemyManager.h"

#include <cmath>

#include "game/GameFixture.h"
#include "game/enemies/Enemy.h"
#include "game/enemies/EnemyMeleeAttack.h"
#include "game/enemies/EnemyRangeAttack.h"
#include "game/enemies/EnemyThrowAttack.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/level/BossBar.h"
#include "game/level/GameLevelSetup.h"
#include "game/level/GameManager.h"
#include "game/level/GlobalValue.h"
#include "game/level/SoundManager.h"

using namespace engine;
using game::EnemySpawn;
using game::EnemyWave;
using game::GameState;
using game::LevelEnemyManager;

namespace {

/// Records when each spawned copy becomes active.
class ActivationClock : public Component {
    FORTRESS_COMPONENT(ActivationClock)
  public:
    // Static because the spawner makes the copies itself, so a test cannot hand a vector to each
    // one. Null switches the recording off. The vector belongs to the fixture, which must reset
    // this pointer before it goes.
    static inline std::vector<float>* times = nullptr;
    void OnEnable() override {
        // Spawned copies hang under the spawner, so asking for a parent lets them through and
        // keeps the parentless template out of the record.
        if (times && Object().GetTransform().Parent()) times->push_back(Time::time - start);
    }
    static inline float start = 0;
};

class SpawnerTest : public testutil::GameTest {
  protected:
    SceneObject& unit = engine.TemplateScene().CreateObject("Unit");
    game::GameManager* gm = nullptr;
    LevelEnemyManager* spawner = nullptr;
    std::vector<float> times;

    void SetUp() override {
        // The probe goes on the template before anything is spawned, so that the copies carry it
        // with them.
        unit.AddComponent<ActivationClock>();
        ActivationClock::times = &times;
        gm = &scene().CreateObject("GameManager").AddComponent<game::GameManager>();
    }
    // The vector dies with the fixture while the static pointer lives on; left set, it would
    // dangle into the next test.
    void TearDown() override { ActivationClock::times = nullptr; }

    LevelEnemyManager& MakeSpawner(std::vector<EnemyWave> waves, int spawnPoints = 2) {
        auto& o = scene().CreateObject("Spawner");
        spawner = &o.AddComponent<LevelEnemyManager>();
        for (int i = 0; i < spawnPoints; ++i) {
            auto& p = scene().CreateObject("SpawnPoint");
            // Points stand one unit apart from x = 20 on, so a unit's x tells which point it came
            // from: x = 21 is the second.
            p.GetTransform().SetPosition({20.0f + static_cast<float>(i), 0, 0});
            spawner->spawnPositions.emplace_back(&p);
        }
        spawner->EnemyWaves = std::move(waves);
        Frames(1);  // Start: totals
        return *spawner;
    }
    // Leaves the custom health, speed, damage, scale and the boss name at their defaults; a test
    // that needs them sets them on the result.
    static EnemySpawn Group(SceneObject* enemy, float wait, int n, float rate) {
        EnemySpawn g;
        g.enemy = enemy;
        g.wait = wait;
        g.numberEnemy = n;
        g.rate = rate;
        return g;
    }
    void Play() {
        // Taken before StartGame, so that the first wait of the time line is counted from zero.
        ActivationClock::start = Time::time;
        gm->StartGame();
    }
    // Gives the scaled seconds that passed. A level that does not end gives about `limit` instead
    // of hanging, so callers also check the state. The limit is counted in scaled time and is not
    // reached while the time scale is 0.
    float RunUntilEnded(float limit) {
        float t0 = Time::time;
        while (!gm->LevelEnded() && Time::time - t0 < limit) Frames(1);
        return Time::time - t0;
    }
    // Hides the units without destroying them, which is enough for the spawner to count them as
    // gone. The check skips entries whose object no longer exists.
    void KillAll() {
        for (auto& u : spawner->listEnemySpawned)
            if (u) u->SetActive(false);
    }
};

}  // namespace

TEST_F(SpawnerTest, CopiesBecomeActiveOnTheGroupsTimeLine) {
    MakeSpawner({EnemyWave{0, {Group(&unit, 3, 3, 1)}}});
    EXPECT_EQ(spawner->totalEnemy, 3);
    Play();
    engine.RunFor(7);
    ASSERT_EQ(times.size(), 3u);
    // A copy shows 0.1 s after its spawn and the rate of 1 s runs from then: 3 + 0.1 = 3.1, then 1
    // + 0.1 more for each of the next two.
    const float expected[] = {3.1f, 4.2f, 5.3f};
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(times[k], expected[k], 0.05f) << k;
    EXPECT_EQ(spawner->currentSpawn, 3);
    EXPECT_EQ(spawner->listEnemySpawned.size(), 3u);
    for (auto& u : spawner->listEnemySpawned) EXPECT_EQ(u->Parent(), &spawner->Object());
}

TEST_F(SpawnerTest, VictoryHalfASecondAfterTheLastSpawnedUnitIsGone) {
    // With no wait and no rate both units are out after about 0.2 s. The second of running below
    // therefore leaves nothing to spawn, and the living units alone hold back the victory.
    MakeSpawner({EnemyWave{0, {Group(&unit, 0, 2, 0)}}});
    Play();
    engine.RunFor(1);
    EXPECT_FALSE(gm->LevelEnded()) << "units are alive";
    float gone = Time::time;
    KillAll();
    while (!gm->LevelEnded()) Frames(1);
    EXPECT_EQ(gm->State, GameState::Success);
    // Counted from the hiding, a victory between 0.48 s and 0.65 s passes. The slack allows for
    // whole frames and for a check that comes a little after the half second.
    EXPECT_GE(Time::time - gone, 0.5f - 0.02f);
    EXPECT_LE(Time::time - gone, 0.6f + 0.05f);
}

TEST_F(SpawnerTest, PauseFreezesTheTimeLineAndTimeScaleTwoHalvesIt) {
    MakeSpawner({EnemyWave{0, {Group(&unit, 3, 1, 0)}}});
    Play();
    // Set after Play, so the spawner is already inside its wait of 3 s when time stops.
    Time::timeScale = 0;
    engine.RunFor(10);
    EXPECT_TRUE(times.empty()) << "paused";
    Time::timeScale = 2;
    // Real time is the measure here, since scaled time runs at double speed: 3 + 0.1 scaled
    // seconds take 1.55 real ones.
    float realStart = Time::unscaledTime;
    while (times.empty() && Time::unscaledTime - realStart < 5) Frames(1);
    EXPECT_NEAR(Time::unscaledTime - realStart, 3.1f / 2, 0.05f);
}

TEST_F(SpawnerTest, AWaveThatSpawnsNothingIsWonAfterItsWaits) {
    // No unit ever holds the level open, so the end comes after the wave's wait of 1 s, the
    // group's wait of 2 s and the half second before victory: 3.5 s.
    MakeSpawner({EnemyWave{1, {Group(&unit, 2, 0, 1)}}});
    Play();
    float t = RunUntilEnded(10);
    EXPECT_EQ(gm->State, GameState::Success);
    EXPECT_NEAR(t, 3.5f, 0.1f);
}

TEST_F(SpawnerTest, ALevelWithoutDataOrSpawnPointsIsNeverWonAndStoresNothing) {
    struct Case {
        const char* name;
        bool inCampaign;
        int spawnPoints;
        const char* error;
    };
    for (const Case& c : {Case{"a level past the campaign", false, 2, "has no waves"},
                          Case{"no spawn points", true, 0, "no spawn points"}}) {
        SCOPED_TRACE(c.name);
        // Made anew in each pass, so that the stored progress of 0 expected below does not rest on
        // what the other case left.
        testing_support::FreshStore fresh;
        if (!c.inCampaign) {
            // With a level setup in the scene the spawner goes by the setup's data for the level
            // being played. Level 4 is not there, so the wave handed to MakeSpawner below goes
            // unused and the error is about missing waves.
            scene().CreateObject("setup").AddComponent<game::GameLevelSetup>();  // with no levels
            game::GlobalValue::levelPlaying = 4;
        }
        // Must exist before MakeSpawner, because the errors are logged in the frame run there,
        // before the level is started.
        LogCapture log;
        MakeSpawner({EnemyWave{0, {Group(&unit, 0, 5, 0)}}}, c.spawnPoints);
        EXPECT_TRUE(log.Contains(c.error, LogLevel::Error));
        Play();
        // The level is expected not to end, so this runs for the full 5 s, long enough for a wrong
        // victory to show.
        RunUntilEnded(5);
        EXPECT_EQ(gm->State, GameState::Playing) << "not won";
        EXPECT_EQ(game::GlobalValue::LevelPass(), 0);
        EXPECT_TRUE(times.empty());
        // The second case must not find the first one's setup or spawner. The frame lets the
        // destruction take effect, and the state goes back to Menu so that the next StartGame
        // begins from there.
        if (game::GameLevelSetup* setup = game::GameLevelSetup::Instance()) Destroy(setup->Object());
        Destroy(spawner->Object());
        Frames(1);
        gm->State = GameState::Menu;
    }
}

TEST_F(SpawnerTest, SetUpFaultsAreSkippedWithAnErrorAndNegativeWaitsCountAsZero) {
    LogCapture log;
    // The group without a unit still spends its wait of 1 s, while -4, -2 and the rate of -1 count
    // as 0. The first copy thus shows at 1 + 0.1 = 1.1 s, and the total is 2, not 5.
    MakeSpawner({EnemyWave{-4, {Group(nullptr, 1, 3, 1), Group(&unit, -2, 2, -1)}}});
    EXPECT_EQ(spawner->totalEnemy, 2) << "a group without a unit spawns nothing and counts for nothing";
    Play();
    engine.RunFor(2);
    EXPECT_TRUE(log.Contains("has no unit template", LogLevel::Error));
    ASSERT_EQ(times.size(), 2u);
    EXPECT_NEAR(times[0], 1.1f, 0.05f) << "the first group's wait and the negative ones count as 0";
    // A wait of 0 still lasts until the next frame.
    EXPECT_NEAR(times[1] - times[0], 0.1f + 1.0f / 60, 1.0f / 60 + 0.01f);
}

TEST_F(SpawnerTest, OverridesReachTheUnitAndZeroKeepsTheTemplatesValues) {
    auto& tmpl = engine.TemplateScene().CreateObject("Fighter");
    auto& e = tmpl.AddComponent<game::Enemy>();
    e.health = 100;
    e.walkSpeed = 3;
    // Two kinds of attack with different damage on one template show that a single custom damage
    // replaces both: 20 and 30 become 12.
    tmpl.AddComponent<game::EnemyMeleeAttack>().dealDamage = 20;
    tmpl.AddComponent<game::EnemyThrowAttack>().damage = 30;
    EnemySpawn strong = Group(&tmpl, 0, 1, 0);
    strong.customHealth = 500;
    strong.customSpeed = 1.5f;
    strong.customAttackDmg = 12;
    // All custom values stay 0 here, which means "keep the template's". Coming second, this unit
    // would also show it if the first group's values had been written into the template.
    EnemySpawn plain = Group(&tmpl, 0, 1, 0);
    MakeSpawner({EnemyWave{0, {strong, plain}}});
    Play();
    engine.RunFor(1);
    ASSERT_EQ(spawner->listEnemySpawned.size(), 2u);
    auto* a = spawner->listEnemySpawned[0]->GetComponent<game::Enemy>();
    auto* b = spawner->listEnemySpawned[1]->GetComponent<game::Enemy>();
    EXPECT_EQ(a->health, 500);
    EXPECT_EQ(a->walkSpeed, 1.5f);
    EXPECT_EQ(b->health, 100);
    EXPECT_EQ(b->walkSpeed, 3.0f);
    auto& first = *spawner->listEnemySpawned[0];
    EXPECT_EQ(first.GetComponent<game::EnemyMeleeAttack>()->dealDamage, 12.0f);
    EXPECT_EQ(first.GetComponent<game::EnemyThrowAttack>()->damage, 12.0f);
    EXPECT_EQ(first.GetComponent<game::EnemyRangeAttack>(), nullptr) << "only the attacks the copy has";
    EXPECT_EQ(spawner->listEnemySpawned[1]->GetComponent<game::EnemyMeleeAttack>()->dealDamage, 20.0f);
}

// A boss comes out larger, named on the boss bar in the chosen language, whose fill follows its health; the bar goes when
// the boss does. The groups before it leave the bar hidden.
TEST_F(SpawnerTest, ABossGroupIsScaledAndNamedOnTheBossBarUntilItIsGone) {
    auto& tmpl = engine.TemplateScene().CreateObject("Giant");
    tmpl.AddComponent<game::Enemy>().health = 100;
    // The offset grows with the boss's scale, or the health bar would sit inside the larger body:
    // 1.2 * 1.5 = 1.8.
    tmpl.GetComponent<game::Enemy>()->healthBarOffset = {0, 1.2f};
    tmpl.GetTransform().SetLocalScale({1, 1, 1});
    NullAudioDevice& device = Audio::UseNull();
    scene().CreateObject("SoundManager").AddComponent<game::SoundManager>();
    auto& hud = scene().CreateObject("HUD");
    auto& bar = hud.AddComponent<game::BossBar>();
    // Built in memory, so no sound file is needed. The name is what the count below looks for.
    bar.arrivalSound = SoundClip(std::make_shared<const AudioClip>("Horn", 1, std::vector<float>(2000, 0.1f)));
    auto horns = [&] {
        int n = 0;
        for (const auto& p : device.Plays()) n += p.clip == "Horn";
        return n;
    };
    // The bar component sits on the HUD and not on this panel, so hiding the panel does not switch
    // off the component that has to show it again.
    auto& panel = hud.CreateChild("Boss Bar");
    bar.panel = &panel;
    bar.nameTxt = &panel.CreateChild("Name").AddComponent<Text>();
    bar.healthSlider = &panel.CreateChild("Health").AddComponent<Slider>();
    EnemySpawn boss = Group(&tmpl, 2, 1, 0);
    boss.customHealth = 4000;
    boss.customScale = 1.5f;
    boss.bossName = "boss.hills";
    // The plain unit shows at 0.1 s and the boss after its own wait, at about 2.2 s. The check at
    // 1 s falls between the two and the one at 3 s after both.
    MakeSpawner({EnemyWave{0, {Group(&unit, 0, 1, 0), boss}}});
    Play();
    engine.RunFor(1);
    EXPECT_FALSE(panel.ActiveSelf()) << "no boss out yet";
    EXPECT_EQ(horns(), 0);
    engine.RunFor(2);
    ASSERT_EQ(spawner->listEnemySpawned.size(), 2u);
    SceneObject& giant = *spawner->listEnemySpawned[1];
    EXPECT_FLOAT_EQ(giant.GetTransform().LocalScale().x, 1.5f);
    EXPECT_FLOAT_EQ(giant.GetTransform().LocalScale().y, 1.5f);
    EXPECT_FLOAT_EQ(giant.GetComponent<game::Enemy>()->healthBarOffset.y, 1.8f) << "over the grown head";
    EXPECT_FLOAT_EQ(tmpl.GetComponent<game::Enemy>()->healthBarOffset.y, 1.2f) << "the template is left alone";
    ASSERT_TRUE(panel.ActiveSelf());
    EXPECT_EQ(horns(), 1) << "its coming is heard";
    EXPECT_EQ(bar.nameTxt->text, "Warlord of the Hills") << "the name comes from the string tables";
    EXPECT_FLOAT_EQ(bar.healthSlider->Value(), 1.0f);
    auto* enemy = giant.GetComponent<game::Enemy>();
    // 1000 of the custom 4000 is a quarter. Measured against the template's health of 100 the bar
    // would still be full. The slider follows in the next frame.
    enemy->currentHealth = 1000;
    Frames(1);
    EXPECT_FLOAT_EQ(bar.healthSlider->Value(), 0.25f);
    giant.SetActive(false);
    Frames(1);
    EXPECT_FALSE(panel.ActiveSelf()) << "the boss is gone";
}

TEST_F(SpawnerTest, UnitsAreSpreadOverEverySpawnPointTheLastOneIncluded) {
    MakeSpawner({EnemyWave{0, {Group(&unit, 0, 60, 0)}}}, 3);
    Play();
    // Even without a rate a unit takes 0.1 s and about a frame, so 60 of them need some 7 s.
    engine.RunFor(10);
    ASSERT_EQ(spawner->listEnemySpawned.size(), 60u);
    int perPoint[3] = {0, 0, 0};
    for (auto& u : spawner->listEnemySpawned) {
        float x = u->GetTransform().Position().x;  // the points stand at x = 20, 21 and 22
        // Rounds to the nearest point first and then checks that the unit really stands there. The
        // two range checks must come before the count, as they keep the array index between 0 and
        // 2.
        int point = static_cast<int>(std::lround(x - 20));
        ASSERT_NEAR(x, 20.0f + static_cast<float>(point), 1e-4f) << "not at a spawn point";
        ASSERT_GE(point, 0);
        ASSERT_LT(point, 3);
        ++perPoint[point];
    }
    // 60 draws of three: each point is chosen at least once but for a chance of about 3e-10.
    for (int p = 0; p < 3; ++p) EXPECT_GT(perPoint[p], 0) << "spawn point " << p;
}

TEST_F(SpawnerTest, EachUnitsRateIsWaitedAfterItEvenTheLastOfItsGroup) {
    // Group 1: two units, a rate of 1 s; group 2, no wait of its own: one unit, then a rate of 2 s;
    // group 3 right after. Each unit shows 0.1 s after its spawn, then its group's rate is waited.
    MakeSpawner({EnemyWave{0, {Group(&unit, 0, 2, 1), Group(&unit, 0, 1, 2), Group(&unit, 0, 1, 0)}}});
    Play();
    engine.RunFor(7);
    ASSERT_EQ(times.size(), 4u);
    // Group 1 ends with a full rate, so the third unit comes at 1.2 + 1 + 0.1 = 2.3 s. The rate of
    // 2 s then counts after group 2's single unit: 2.3 + 2 + 0.1 = 4.4 s.
    const float expected[] = {0.1f, 1.2f, 2.3f, 4.4f};
    for (int k = 0; k < 4; ++k)
        EXPECT_NEAR(times[k], expected[k], 0.1f) << "unit " << k;  // each wait may end a frame late
}

TEST_F(SpawnerTest, SpawnPointsRemovedFromTheSceneArePassedOver) {
    MakeSpawner({EnemyWave{0, {Group(&unit, 0, 12, 0)}}}, 3);
    // The first and last points go while their entries stay in the spawner's list, so the choice
    // has to pass over dead references at both ends. What remains is the point at x = 21.
    Destroy(*spawner->spawnPositions[0]);
    Destroy(*spawner->spawnPositions[2]);
    Frames(1);
    Play();
    engine.RunFor(5);
    ASSERT_EQ(spawner->listEnemySpawned.size(), 12u);
    for (auto& u : spawner->listEnemySpawned) EXPECT_EQ(u->GetTransform().Position().x, 21.0f);
}

// A long level keeps only what is on the field: a unit that died and has left the field is destroyed
// when the next one comes; one that is only hidden, or still fighting, stays.
TEST_F(SpawnerTest, UnitsThatDiedAndLeftTheFieldAreDestroyedWhenTheNextComes) {
    auto& tmpl = engine.TemplateScene().CreateObject("Grunt");
    tmpl.AddComponent<game::Enemy>().health = 100;
    MakeSpawner({EnemyWave{0, {Group(&tmpl, 0, 4, 1)}}});
    Play();
    // Copies show at about 0.1, 1.2, 2.3 and 3.4 s, so three are out at 2.5 s and the fourth comes
    // within the later 1.2 s.
    engine.RunFor(2.5f);
    ASSERT_EQ(spawner->listEnemySpawned.size(), 3u);
    // Held as Refs because these read as false once their object is destroyed, which is what the
    // end of the test asks; a plain pointer could not tell.
    Ref<SceneObject> dead = spawner->listEnemySpawned[0];
    Ref<SceneObject> hidden = spawner->listEnemySpawned[1];
    Ref<SceneObject> fighting = spawner->listEnemySpawned[2];
    dead->GetComponent<game::Enemy>()->TakeDamage(1e6f, {0, 0}, {0, 0}, nullptr, game::BODYPART::NONE, nullptr,
                                                  game::WEAPON_EFFECT::NONE);
    ASSERT_TRUE(dead->GetComponent<game::Enemy>()->IsDead());
    Frames(1);
    EXPECT_TRUE(dead) << "a dead unit still on the field stays";
    dead->SetActive(false);  // its death is over
    hidden->SetActive(false);
    engine.RunFor(1.2f);  // the fourth comes
    EXPECT_FALSE(dead) << "destroyed";
    EXPECT_TRUE(hidden);
    EXPECT_TRUE(fighting);
    // Four spawned less the one destroyed leaves three in the list, while currentSpawn counts
    // spawns and does not go back.
    EXPECT_EQ(spawner->listEnemySpawned.size(), 3u);
    EXPECT_EQ(spawner->currentSpawn, 4);
}
