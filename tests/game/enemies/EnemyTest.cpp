/*
 * Checks how a combat unit wakes, takes status effects, loses health, dies and pays out, by
 * stepping a small real scene frame by frame. The fixture builds the manager, sound, pool and text
 * objects a unit works with; each test then makes units, calls their effect and damage methods
 * directly, steps frames and reads back state, animation flags, played clips and pooled copies.
 * Steps are a sixtieth of a second, so frame counts stand for time, and checks on timers sit a few
 * frames to either side of the expected moment. The recorded sounds and active pooled copies are
 * shared by a whole test, so loops clear them before the action they measure.
 */
#include "game/enemies/Enemy.h"

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <string>

#include "content/art/Art.h"
#include "content/figures/FigureBuilder.h"
#include "content/level/FloatingTextTemplate.h"
#include "content/level/HealthBarTemplate.h"
#include "content/level/LevelHud.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioDevice.h"
#include "game/GameFixture.h"
#include "game/archers/WeaponEffect.h"
#include "game/enemies/FloatingText.h"
#include "game/enemies/GiveCoinWhenDie.h"
#include "game/enemies/GiveExpWhenDie.h"
#include "game/level/GameManager.h"
#include "game/level/GlobalValue.h"
#include "game/level/SoundManager.h"
#include "game/level/SpawnSystemHelper.h"

using namespace engine;
using game::Enemy;
using game::ENEMYEFFECT;
using game::ENEMYSTATE;
using game::WEAPON_EFFECT;
using game::WeaponEffect;

namespace {

// The name is what counts here: Played() compares it with the clip name in the device's record, so
// clips that a test tells apart need different names.
SoundClip MakeClip(const std::string& name) {
    return SoundClip(std::make_shared<const AudioClip>(name, 1, std::vector<float>(2000, 0.1f)));
}

/// A unit that notes the hooks its subclasses would act on.
class ProbeUnit : public Enemy {
    // The override records the force and does not call the base version, so a knock-back leaves
    // the unit's movement alone and the test sees just the request.
    FORTRESS_COMPONENT(ProbeUnit)
  public:
    std::vector<Vec2> knockBacks;
    void KnockBack(Vec2 force, float) override { knockBacks.push_back(force); }
};

// GoogleTest builds a new fixture for each test, so units, templates and the sound record start
// afresh, while a loop inside one test shares them between its cases.
class EnemyTest : public testutil::GameTest {
  protected:
    void SetUp() override {
        // A fixed seed makes random draws repeat from run to run, which the tests with scattered
        // positions and counted frequencies rely on.
        Random::Seed(11);
        content::RegisterArt();
        content::RegisterHealthBar(engine);
        content::RegisterFloatingText(engine);
        gm = &scene().CreateObject("GameManager").AddComponent<game::GameManager>();
        scene().CreateObject("SoundManager").AddComponent<game::SoundManager>();
        content::BuildLevelHud(scene());
        auto& pool = scene().CreateObject("Pool").AddComponent<game::SpawnSystemHelper>();
        // The two lists run in parallel: the entry at an index in the second is the number of
        // copies for the template at that index in the first, so both must grow together. The
        // death effect is left out on purpose of the list, and a later test expects a copy of it
        // that is not pooled.
        for (SceneObject* fx : {&hitFx, &puddle, &frozenFx, &boomA, &boomB}) {
            pool.objectsToPreload.emplace_back(fx);
            pool.objectsToPreloadTimes.push_back(8);
        }
        content::AddFloatingTextManager(scene().CreateObject("Texts"), pool, 16);
        // One frame lets the scene objects built above start up before a test makes its first
        // unit.
        Frames(1);
    }

    /// A unit with a stick figure (so its animation flags can be read), its sounds, and whatever
    /// `configure` sets before it wakes. It has had its first frame when this returns.
    template <class T = ProbeUnit>
    T& MakeUnit(const std::function<void(T&)>& configure = {}, bool withFigure = true) {
        // The object stays inactive while components are added and fields are set, so the unit
        // wakes at SetActive(true) with its final values. Setting health or the start behaviour
        // after that point would come too late for the waking code that reads them. The position
        // (3, 1, 0) is fixed because several tests compare effect positions with it.
        SceneObject& o = scene().CreateObject("Unit");
        o.SetActive(false);
        o.GetTransform().SetLocalPosition({3, 1, 0});
        T& u = o.AddComponent<T>();
        // Flag() needs the animator that comes with the figure, so a test that passes false here
        // must not call Flag() on the unit.
        if (withFigure) content::FigureBuilder::Attach(o, content::FigureKind::SwordFighter);
        u.soundHit = {grunt};
        u.soundDie = {groan};
        u.soundDieBlow = {blast};
        u.soundSpawn = {rumble};
        // Runs after the default sounds are set, so a test can replace them too. An empty function
        // is skipped, which is what the default argument gives.
        if (configure) configure(u);
        o.SetActive(true);
        Frames(1);
        return u;
    }

    // Holds copies of the text and colour, so the result stays valid when the text object is
    // hidden or reused later.
    struct Shown {
        std::string text;
        Rgba colour;
    };
    /// The floating texts on screen now.
    std::vector<Shown> Texts() {
        std::vector<Shown> out;
        for (auto* t : FindObjectsOfType<game::FloatingText>())
            if (t->floatingText) out.push_back({t->floatingText->text, t->floatingText->color});
        return out;
    }
    /// Steps `frames` frames one by one and counts the floating texts that come up meanwhile.
    int TextsComingUp(int frames) {
        // Counts by comparing each frame's list with the one before, pointer by pointer. A text
        // that stays up for many frames counts once, and one that was missing for a frame and is
        // back in the next counts again. Texts already up at the call are in the first list and do
        // not count.
        int n = 0;
        std::vector<game::FloatingText*> before = FindObjectsOfType<game::FloatingText>();
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            std::vector<game::FloatingText*> now = FindObjectsOfType<game::FloatingText>();
            for (auto* t : now) n += std::find(before.begin(), before.end(), t) == before.end();
            before = now;
        }
        return n;
    }
    // Dereferences the animator without a check, so the unit must have been made with its figure.
    bool Flag(Enemy& u, const char* name) { return u.GetComponent<Animator>()->GetBool(name); }
    // Counts since the last ClearPlays(), or since the start of the test if there was none.
    int Played(const std::string& clip) {
        int n = 0;
        for (const auto& p : device.Plays()) n += p.clip == clip;
        return n;
    }
    /// Active pooled copies of a template.
    int ActiveCopies(const SceneObject& fx) {
        // Looks at root objects whose name begins with the template's name, so copies may carry a
        // suffix. No template name may be the beginning of another, or the counts would mix. The
        // templates themselves live in a separate scene and are not counted.
        int n = 0;
        for (const auto& root : scene().Roots())
            if (root->isPooled && root->name.rfind(fx.name, 0) == 0 && root->ActiveSelf()) ++n;
        return n;
    }
    // Hides pooled roots of whatever template, so a following ActiveCopies() sees just what the
    // next action brings up.
    void DeactivateCopies() {
        for (const auto& root : scene().Roots())
            if (root->isPooled) root->SetActive(false);
    }
    // Deals a body hit with force (1, 0) and no attacker. By default it lands at (2.5, 1.5), away
    // from the unit's own position (3, 1), so a test can tell effects placed at the hit from those
    // placed at the unit. It is static so that lambdas without captures can call it.
    static void Hit(Enemy& u, float damage, const WeaponEffect* effect = nullptr,
                    WEAPON_EFFECT force = WEAPON_EFFECT::NONE, Vec2 at = {2.5f, 1.5f}) {
        u.TakeDamage(damage, {1, 0}, at, nullptr, game::BODYPART::BODY, effect, force);
    }

    // Members are built before SetUp runs, so the silent recording device is in place before the
    // sound manager and the units exist.
    NullAudioDevice& device = Audio::UseNull();
    SoundClip grunt = MakeClip("Grunt"), groan = MakeClip("Groan"), blast = MakeClip("Blast"),
              rumble = MakeClip("Rumble");
    // The templates are made in the template scene, apart from the one being played, so that only
    // copies show up when a test walks the scene's roots.
    SceneObject& hitFx = engine.TemplateScene().CreateObject("HitFX");
    SceneObject& puddle = engine.TemplateScene().CreateObject("Puddle");
    SceneObject& frozenFx = engine.TemplateScene().CreateObject("FrozenFX");
    SceneObject& dieFx = engine.TemplateScene().CreateObject("DieFX");
    SceneObject& boomA = engine.TemplateScene().CreateObject("BoomA");
    SceneObject& boomB = engine.TemplateScene().CreateObject("BoomB");
    game::GameManager* gm = nullptr;
};

// ---- the effect table ---------------------------------------------------------------------------

enum class Current { None, Poison, Burning, Freeze, Lightning, Shock };
enum class Incoming { Freeze, Lighting, Burning, Poison, Shoking };

/// What a unit carries, as the test reads it: F frozen, L struck by lightning (both FREEZE), B burning,
/// P poisoned, S shocked, N nothing.
char Carried(Enemy& u, bool freezing, bool lighting) {
    // Freeze and lightning share one effect value, so the animation flags decide between them. A
    // frozen unit must show exactly one of the two flags, otherwise the answer is '?'. With no
    // effect both flags must be off, and a leftover flag gives '!', which matches no entry in the
    // table and so fails the test.
    switch (u.enemyEffect) {
        case ENEMYEFFECT::FREEZE:
            return lighting && !freezing ? 'L' : (freezing && !lighting ? 'F' : '?');
        case ENEMYEFFECT::BURNING:
            return 'B';
        case ENEMYEFFECT::POISON:
            return 'P';
        case ENEMYEFFECT::SHOKING:
            return 'S';
        case ENEMYEFFECT::NONE:
            return freezing || lighting ? '!' : 'N';
        default:
            return '?';
    }
}

TEST_F(EnemyTest, EachIncomingEffectSettlesTheCurrentOneAsTheTableSays) {
    // Columns: current None, Poison, Burning, Freeze, Lightning, Shock.
    struct Row {
        Incoming incoming;
        const char* allowed;
        const char* refused;
    };
    // Each string holds one letter per column. A freeze in the allowed row reads "FFFFLF": it
    // replaces poison, burning and shock, but a unit struck by lightning stays 'L'. The refused
    // row "NPNFLN" shows that a freeze the unit resists still puts out a burn and ends a shock,
    // while poison stays. Lightning reads the same in both rows, as none of the four permissions
    // holds it back. Poison does not displace a burn, hence the 'B' in "PPBPPP".
    const Row rows[] = {
        {Incoming::Freeze, "FFFFLF", "NPNFLN"},  {Incoming::Lighting, "LLLFLL", "LLLFLL"},
        {Incoming::Burning, "BBBBBB", "NPBNNN"}, {Incoming::Poison, "PPBPPP", "NPBNNN"},
        {Incoming::Shoking, "SSSSSS", "NPNNNS"},
    };
    const Current columns[] = {Current::None,   Current::Poison,    Current::Burning,
                               Current::Freeze, Current::Lightning, Current::Shock};
    for (const Row& row : rows)
        for (bool allowed : {true, false})
            for (int c = 0; c < 6; ++c) {
                // A new unit for each of the 60 combinations, so no timer or flag from an earlier
                // one can colour the result.
                ProbeUnit& u = MakeUnit<ProbeUnit>();
                switch (columns[c]) {
                    case Current::None:
                        break;
                    case Current::Poison:
                        u.Poison(10, 5, nullptr);
                        break;
                    case Current::Burning:
                        u.Burning(0.5f, nullptr);
                        break;
                    case Current::Freeze:
                        u.Freeze(5, nullptr);
                        break;
                    case Current::Lightning:
                        u.Lighting(5, nullptr);
                        break;
                    case Current::Shock:
                        u.Shoking(0.5f, nullptr);
                        break;
                }
                // Set after the current effect has been applied, so the refusal affects just the
                // incoming one. Setting it earlier would leave the refused rows with nothing to
                // settle.
                u.canBeFreeze = u.canBeBurn = u.canBePoison = u.canBeShock = allowed;
                switch (row.incoming) {
                    case Incoming::Freeze:
                        u.Freeze(5, nullptr);
                        break;
                    case Incoming::Lighting:
                        u.Lighting(5, nullptr);
                        break;
                    case Incoming::Burning:
                        u.Burning(0.5f, nullptr);
                        break;
                    case Incoming::Poison:
                        u.Poison(10, 5, nullptr);
                        break;
                    case Incoming::Shoking:
                        u.Shoking(0.5f, nullptr);
                        break;
                }
                // No frame has been stepped since the two calls, so the table describes what the
                // incoming call itself decides and not what a timer does later.
                char want = (allowed ? row.allowed : row.refused)[c];
                EXPECT_EQ(Carried(u, Flag(u, "isFreezing"), Flag(u, "isLighting")), want)
                    << "incoming " << static_cast<int>(row.incoming) << ", current column " << c
                    << (allowed ? ", allowed" : ", refused") << "; effect " << game::ToString(u.enemyEffect);
                Destroy(u.Object());
            }
}

TEST_F(EnemyTest, WeaponRecordChancesOfZeroAndOneAndTheForcedEffect) {
    struct Case {
        const char* name;
        WEAPON_EFFECT type;
        WEAPON_EFFECT forced;
        float chance;
        bool withRecord;
        ENEMYEFFECT effect;
        bool hitReaction;
    };
    // Chances of 0 and 1 take the luck out of the draw. The rows show that a freeze or poison
    // record suppresses the grunt and the knock-back even when its chance fails, while lightning
    // ignores the chance and keeps the reaction. A forced effect needs a record to work from:
    // without one, a forced freeze does nothing, and with one it wins over the record's own type.
    const Case cases[] = {
        {"freeze never", WEAPON_EFFECT::FREEZE, WEAPON_EFFECT::NONE, 0, true, ENEMYEFFECT::NONE, false},
        {"freeze always", WEAPON_EFFECT::FREEZE, WEAPON_EFFECT::NONE, 1, true, ENEMYEFFECT::FREEZE, false},
        {"poison never", WEAPON_EFFECT::POISON, WEAPON_EFFECT::NONE, 0, true, ENEMYEFFECT::NONE, false},
        {"poison always", WEAPON_EFFECT::POISON, WEAPON_EFFECT::NONE, 1, true, ENEMYEFFECT::POISON, false},
        {"lightning", WEAPON_EFFECT::LIGHTING, WEAPON_EFFECT::NONE, 0, true, ENEMYEFFECT::FREEZE, true},
        {"plain record", WEAPON_EFFECT::NONE, WEAPON_EFFECT::NONE, 1, true, ENEMYEFFECT::NONE, true},
        {"no record", WEAPON_EFFECT::FREEZE, WEAPON_EFFECT::FREEZE, 1, false, ENEMYEFFECT::NONE, true},
        {"forced over the record", WEAPON_EFFECT::POISON, WEAPON_EFFECT::FREEZE, 1, true, ENEMYEFFECT::FREEZE,
         false},
    };
    for (const Case& c : cases) {
        // The unit must be allowed to be knocked back, or knockBacks would stay empty in the rows
        // that expect a hit reaction.
        ProbeUnit& u =
            MakeUnit<ProbeUnit>([](ProbeUnit& p) { p.hitBehavior = game::HITBEHAVIOR::CANKNOCKBACK; });
        WeaponEffect record;
        record.effectType = c.type;
        record.freezeChance = record.poisonChance = c.chance;
        device.ClearPlays();
        Hit(u, 5, c.withRecord ? &record : nullptr, c.forced);
        EXPECT_EQ(u.enemyEffect, c.effect) << c.name;
        EXPECT_EQ(Played("Grunt"), c.hitReaction ? 1 : 0) << c.name;
        EXPECT_EQ(u.knockBacks.size(), c.hitReaction ? 1u : 0u) << c.name;
        if (c.hitReaction) {
            ASSERT_FALSE(u.knockBacks.empty()) << c.name;
            EXPECT_EQ(u.knockBacks[0], Vec2(1, 0)) << c.name << ": knocked back by the hit's force";
        }
        // The 5 points come off the 100 in each row, whatever happens to the effect, so the choice
        // of effect does not alter the blow's own damage.
        EXPECT_EQ(u.currentHealth, 95) << c.name;
        Destroy(u.Object());
    }
}

TEST_F(EnemyTest, FreezeAndLightningHoldTheUnitForTheirTimeAndARepeatDoesNotExtendIt) {
    struct Case {
        const char* name;
        WEAPON_EFFECT effect;
        const char* flag;
        int stillHeldAt;  // frames after the first hit
        int releasedAt;
    };
    // A freeze lasts the record's freeze time (2 s here); a lightning strike half a second. Each is hit
    // again a third of a second in: that does not make it last longer.
    const Case cases[] = {
        {"freeze", WEAPON_EFFECT::FREEZE, "isFreezing", 115, 125},
        {"lightning", WEAPON_EFFECT::LIGHTING, "isLighting", 27, 33},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeUnit& u = MakeUnit<ProbeUnit>();
        WeaponEffect record;
        record.effectType = c.effect;
        record.freezeChance = 1;
        record.freezeTime = 2;
        Hit(u, 1, &record);
        EXPECT_TRUE(Flag(u, c.flag));
        Frames(20);
        Hit(u, 1, &record);
        EXPECT_TRUE(Flag(u, c.flag));
        // The 20 frames already stepped are taken off, because the case counts from the first hit:
        // 95 more for the freeze and 7 more for the strike.
        Frames(c.stillHeldAt - 20);
        EXPECT_EQ(u.enemyEffect, ENEMYEFFECT::FREEZE) << "just before its time is up";
        Frames(c.releasedAt - c.stillHeldAt);
        EXPECT_EQ(u.enemyEffect, ENEMYEFFECT::NONE);
        EXPECT_FALSE(Flag(u, c.flag));
        Destroy(u.Object());
    }
}

TEST_F(EnemyTest, AnImmobilisationCutShortByPoisonDropsItsLightningLook) {
    ProbeUnit& u = MakeUnit<ProbeUnit>();
    u.Lighting(0.5f, nullptr);
    u.Poison(10, 3, nullptr);
    EXPECT_EQ(u.enemyEffect, ENEMYEFFECT::POISON);
    EXPECT_FALSE(Flag(u, "isLighting")) << "no later timer would ever clear it";
    // Sixty frames pass the half second of the strike but not the three seconds of poison, so the
    // strike's old timer comes due while the unit is still poisoned and must not bring the flag
    // back.
    Frames(60);
    EXPECT_FALSE(Flag(u, "isLighting"));
}

// ---- damage over time ------------------------------------------------------------------------------

TEST_F(EnemyTest, PoisonTicksOnceASecondForTheWholeSecondsOfItsTime) {
    struct Case {
        float time;
        std::vector<int> healthAfterEachSecond;
    };
    // The tick count is the time with its fraction dropped. For 2.9 there are two ticks of 8, so
    // health goes 100, 92, 84 and then stays at 84 in the third second. For 0.5 there are none,
    // and the effect is over before the call returns. For 1.0 there is one.
    for (Case c : {Case{2.9f, {92, 84, 84}}, Case{0.5f, {100, 100}}, Case{1.0f, {92, 92}}}) {
        ProbeUnit& u = MakeUnit<ProbeUnit>([](ProbeUnit& p) { p.poisonSlowSpeed = 0.3f; });
        u.Poison(10, c.time, nullptr);
        if (c.time < 1) {
            EXPECT_EQ(u.multipleSpeed, 1) << "set and cleared in the same step";
            EXPECT_FALSE(Flag(u, "isPoisoning"));
            EXPECT_EQ(u.enemyEffect, ENEMYEFFECT::NONE);
        } else {
            EXPECT_FLOAT_EQ(u.multipleSpeed, 0.3f);
            EXPECT_TRUE(Flag(u, "isPoisoning"));
        }
        for (size_t s = 0; s < c.healthAfterEachSecond.size(); ++s) {
            // One frame more than a second, because a wait resumes on the first frame at or past
            // its time. The spare frames add up over the loop but stay far below another tick.
            Frames(61);
            EXPECT_EQ(u.currentHealth, c.healthAfterEachSecond[s])
                << "time " << c.time << ", second " << s + 1;
        }
        EXPECT_EQ(u.enemyEffect, ENEMYEFFECT::NONE) << "time " << c.time;
        EXPECT_EQ(u.multipleSpeed, 1) << "time " << c.time;
        EXPECT_FALSE(Flag(u, "isPoisoning")) << "time " << c.time;
        Destroy(u.Object());
    }
}

TEST_F(EnemyTest, PoisonResistanceTakesPercentagePointsOffEveryTick) {
    struct Case {
        float resist;
        int tick;
    };
    // Ten points of poison become 8 at a resistance of 10, 9 at none, 4 at 50 and nothing at 100,
    // so the points come off the percentage and the result is cut to a whole number.
    for (Case c : {Case{10, 8}, Case{0, 9}, Case{50, 4}, Case{100, 0}}) {
        ProbeUnit& u = MakeUnit<ProbeUnit>([&](ProbeUnit& p) {
            p.resistPoisonPercent = c.resist;
            // Twenty ticks of 9 cost 180, more than the usual 100, so the unit needs extra health
            // to live through the count.
            p.health = 1000;
        });
        u.Poison(10, 20, nullptr);
        std::vector<int> ticks;
        std::vector<int> tickFrames;
        // Steps 1220 frames, which is the twenty seconds plus a spare frame for each tick. Health
        // is compared after each single frame so that the frame of each tick is known as well as
        // its size.
        for (int frame = 0, last = u.currentHealth; frame < 20 * 61; ++frame) {
            Frames(1);
            if (u.currentHealth != last) {
                ticks.push_back(last - u.currentHealth);
                tickFrames.push_back(frame);
            }
            last = u.currentHealth;
        }
        // Builds twenty equal entries, or an empty list when the tick is zero, since a tick that
        // takes nothing leaves health unchanged and is not noticed by the loop above.
        EXPECT_EQ(ticks, std::vector<int>(c.tick > 0 ? 20 : 0, c.tick)) << "resistance " << c.resist;
        // A tick a second: 60 frames apart at 1/60 s, give or take the frame a wait resumes on.
        for (size_t k = 1; k < tickFrames.size(); ++k)
            EXPECT_NEAR(tickFrames[k] - tickFrames[k - 1], 60, 1)
                << "resistance " << c.resist << ", tick " << k;
        Destroy(u.Object());
    }
}

TEST_F(EnemyTest, APoisonedUnitFrozenAfterwardsKeepsItsSlowDownAfterTheFreeze) {
    ProbeUnit& u = MakeUnit<ProbeUnit>();
    u.Poison(10, 2, nullptr);
    u.Freeze(0.5f, nullptr);
    // By frame 150 both the half-second freeze and the two seconds of poison are over. The freeze
    // took over the effect value, and the slow-down and the poison flag outlast both. Two ticks of
    // 8 bring health to 84.
    Frames(150);
    EXPECT_EQ(u.enemyEffect, ENEMYEFFECT::NONE);
    EXPECT_FLOAT_EQ(u.multipleSpeed, u.poisonSlowSpeed);
    EXPECT_TRUE(Flag(u, "isPoisoning"));
    EXPECT_EQ(u.currentHealth, 84) << "the ticks ran to their count under the freeze";
}

TEST_F(EnemyTest, BurningAndShockDamageEveryFrameUntilTheirTimeIsUp) {
    struct Case {
        const char* name;
        bool shock;
        float damage;
        int frames;  // how long the effect lasts
        int lostPerFrame;
    };
    // The fraction is dropped on each frame and not saved up: 2.7 costs 2 a frame, and 0.9 costs
    // nothing however long it burns. A burn lasts one second and a shock two, whatever the damage.
    for (Case c : {Case{"burn", false, 2.7f, 60, 2}, Case{"shock", true, 1, 120, 1},
                   Case{"a burn below one per frame", false, 0.9f, 60, 0}}) {
        // The burn takes about 120 in total and would kill a unit with the usual 100 before its
        // time is up, which would hide how the effect ends by itself.
        ProbeUnit& u = MakeUnit<ProbeUnit>([](ProbeUnit& p) { p.health = 1000; });
        if (c.shock)
            u.Shoking(c.damage, nullptr);
        else
            u.Burning(c.damage, nullptr);
        Frames(10);
        EXPECT_EQ(u.currentHealth, 1000 - 10 * c.lostPerFrame) << c.name;
        // These come on top of the 10 frames already stepped, so the effect is 10 frames past its
        // end when it is checked.
        Frames(c.frames);
        EXPECT_EQ(u.enemyEffect, ENEMYEFFECT::NONE) << c.name;
        int after = u.currentHealth;
        Frames(30);
        EXPECT_EQ(u.currentHealth, after) << c.name << ": no damage once it is over";
        Destroy(u.Object());
    }
}

TEST_F(EnemyTest, NoStatusEffectDealsDamageOrRunsDownWhilePaused) {
    ProbeUnit& poisoned = MakeUnit<ProbeUnit>();
    ProbeUnit& burning = MakeUnit<ProbeUnit>();
    ProbeUnit& shocked = MakeUnit<ProbeUnit>();
    ProbeUnit& frozen = MakeUnit<ProbeUnit>();
    poisoned.Poison(10, 3, nullptr);
    burning.Burning(2, nullptr);
    shocked.Shoking(2, nullptr);
    frozen.Freeze(1, nullptr);
    // With the scale at zero, frames still run but game time stands still. This catches damage
    // that is dealt per frame without looking at the clock, as well as timers that run on real
    // time.
    Time::timeScale = 0;
    Frames(300);
    for (ProbeUnit* u : {&poisoned, &burning, &shocked, &frozen})
        EXPECT_EQ(u->currentHealth, 100) << "paused for five seconds";
    EXPECT_EQ(poisoned.enemyEffect, ENEMYEFFECT::POISON);
    EXPECT_EQ(burning.enemyEffect, ENEMYEFFECT::BURNING);
    EXPECT_EQ(shocked.enemyEffect, ENEMYEFFECT::SHOKING);
    EXPECT_EQ(frozen.enemyEffect, ENEMYEFFECT::FREEZE);
    Time::timeScale = 1;
    // Just over one second of game time: the first poison tick lands, 100 to 92, and the freeze
    // and the burn run out. Had the pause counted, the five seconds would have ended all four
    // effects long before.
    Frames(62);
    EXPECT_EQ(poisoned.currentHealth, 92);
    EXPECT_EQ(frozen.enemyEffect, ENEMYEFFECT::NONE);
    EXPECT_EQ(burning.enemyEffect, ENEMYEFFECT::NONE);
}

// ---- hits and death --------------------------------------------------------------------------------

TEST_F(EnemyTest, DamageThatIsNegativeOrNotFiniteDoesNothing) {
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* name;
        void (*deal)(ProbeUnit&, float);
    } ways[] = {{"a hit", [](ProbeUnit& u, float d) { Hit(u, d); }},
                {"a burn", [](ProbeUnit& u, float d) { u.Burning(d, nullptr); }},
                {"a poison", [](ProbeUnit& u, float d) { u.Poison(d, 3, nullptr); }}};
    // The lambdas capture nothing, so they convert to the plain function pointer in the struct.
    for (const Case& way : ways)
        for (float damage : {-50.0f, -0.5f, inf, -inf, std::numeric_limits<float>::quiet_NaN()}) {
            SCOPED_TRACE(testing::Message() << way.name << " of " << damage);
            ProbeUnit& u = MakeUnit<ProbeUnit>();
            // The unit is wounded to 70 first. At full health, a negative amount that healed could
            // be hidden by a cap, whereas here any gain or loss shows.
            Hit(u, 30);
            way.deal(u, damage);
            // Longer than the three seconds given to the poison, so each of its ticks has had its
            // chance to change health.
            Frames(200);
            EXPECT_EQ(u.currentHealth, 70) << "neither healed past its wounds nor killed";
            EXPECT_NE(u.enemyState, ENEMYSTATE::DEATH);
            Destroy(u.Object());
            Frames(1);
        }
}

TEST_F(EnemyTest, APoisonResistanceAboveAHundredPercentNeverHeals) {
    // Taking 300 points off the percentage would turn the tick negative and so add health. The
    // wound to 60 makes such a gain visible, and the tick has to stop at zero.
    ProbeUnit& u = MakeUnit<ProbeUnit>([](ProbeUnit& p) { p.resistPoisonPercent = 300; });
    Hit(u, 40);
    u.Poison(10, 3, nullptr);
    Frames(200);
    EXPECT_EQ(u.currentHealth, 60);
}

TEST_F(EnemyTest, AHitBelowOneDamagePointStillReactsAndAHitToExactlyZeroKills) {
    ProbeUnit& u = MakeUnit<ProbeUnit>();
    // Damage is cut to whole points before it is taken off, so 0.9 becomes 0 and shows as "0", yet
    // the hit still counts as one and grunts.
    Hit(u, 0.9f);
    EXPECT_EQ(u.currentHealth, 100);
    EXPECT_EQ(Played("Grunt"), 1);
    std::vector<Shown> texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "0");
    EXPECT_EQ(texts[0].colour, Rgba(1, 0, 0, 1));
    EXPECT_EQ(ActiveCopies(hitFx), 0) << "no hit effect set";
    // Cut to 99, this leaves 1 health. Rounding would give 100 and kill the unit here, so the
    // check on WALK also guards the way of rounding.
    Hit(u, 99.99f);
    EXPECT_EQ(u.currentHealth, 1);
    EXPECT_EQ(u.enemyState, ENEMYSTATE::WALK);
    Hit(u, 1);
    EXPECT_EQ(u.currentHealth, 0);
    EXPECT_EQ(u.enemyState, ENEMYSTATE::DEATH);
    EXPECT_EQ(Played("Groan"), 1);
    EXPECT_EQ(Played("Grunt"), 2) << "the killing blow has no hit reaction";
}

TEST_F(EnemyTest, HitEffectsLandScatteredAroundTheHitAndTheUnit) {
    ProbeUnit& u = MakeUnit<ProbeUnit>([&](ProbeUnit& p) {
        p.hitFX = &hitFx;
        p.bloodPuddleFX = &puddle;
    });
    // Twenty hits of 1 leave the unit alive at 80, so each pass tests an ordinary hit and not a
    // death. Positions are random, and repeating gives the bounds more to catch.
    for (int i = 0; i < 20; ++i) {
        DeactivateCopies();
        Hit(u, 1, nullptr, WEAPON_EFFECT::NONE, {2.5f, 1.5f});
        ASSERT_EQ(ActiveCopies(hitFx), 1);
        ASSERT_EQ(ActiveCopies(puddle), 1);
        for (const auto& root : scene().Roots()) {
            if (!root->isPooled || !root->ActiveSelf()) continue;
            Vec3 p = root->GetTransform().Position();
            if (root->name.rfind("HitFX", 0) == 0) {
                // The hit effect scatters by up to 0.2 around the point of the hit, and the puddle
                // below by up to 0.5 across and 0.25 up or down around the unit at (3, 1). The
                // tiny extra allows for float rounding.
                EXPECT_LE(std::fabs(p.x - 2.5f), 0.2f + 1e-5f);
                EXPECT_LE(std::fabs(p.y - 1.5f), 0.2f + 1e-5f);
            } else {
                EXPECT_LE(std::fabs(p.x - 3.0f), 0.5f + 1e-5f);
                EXPECT_LE(std::fabs(p.y - 1.0f), 0.25f + 1e-5f);
            }
        }
    }
}

TEST_F(EnemyTest, AKillingBlowOnABlowUpUnitExplodesWhateverItCarried) {
    std::map<int, int> puddles, explosions;
    const int deaths = 900;
    for (int i = 0; i < deaths; ++i) {
        ProbeUnit& u = MakeUnit<ProbeUnit>(
            [&](ProbeUnit& p) {
                p.dieBehavior = game::DIEBEHAVIOR::BLOWUP;
                p.bloodPuddleFX = &puddle;
                p.explosionFX = {&boomA, &boomB};
            },
            false);
        // Deaths take turns between no effect, poison and a freeze, so the explosion is shown to
        // replace whatever was there, including the frozen shatter a freeze might otherwise call
        // for.
        if (i % 3 == 1) u.Poison(10, 5, nullptr);
        if (i % 3 == 2) u.Freeze(5, nullptr);
        // Clears away earlier copies after the status effect is on and just before the blow, so
        // the counts below belong to this one death. The pool holds few copies, and this frees
        // them for reuse as well.
        DeactivateCopies();
        device.ClearPlays();
        Hit(u, 500);
        ASSERT_EQ(u.enemyEffect, ENEMYEFFECT::EXPLOSION);
        ASSERT_EQ(Played("Blast"), 1);
        ASSERT_EQ(Played("Groan"), 0);
        ++puddles[ActiveCopies(puddle) - 1];  // one fell with the blow itself
        ++explosions[ActiveCopies(boomA) + ActiveCopies(boomB)];
        for (const auto& root : scene().Roots()) {
            if (root->isPooled && root->ActiveSelf() && root->name.rfind("Boom", 0) == 0) {
                ASSERT_EQ(root->GetTransform().Position(), Vec3(3, 1, 0));
            }
        }
        Destroy(u.Object());
        if (i % 50 == 49) Frames(1);
    }
    // The loop bound is drawn anew at every test: 2 puddles 1/3, 3 puddles 4/9, 4 puddles 2/9.
    EXPECT_EQ(puddles.size(), 3u);
    // These are the odds when the bound is drawn evenly from 2, 3 and 4. The first two puddles
    // always pass. The third fails when the draw is 2, which is 1/3. The fourth then fails on a 2
    // or a 3, so 2/3 times 2/3 gives 4/9, and 2/9 is left. With 900 deaths the spread of a share
    // is at most about 0.017, so a margin of 0.06 leaves ample room.
    EXPECT_NEAR(puddles[2] / double(deaths), 1.0 / 3, 0.06);
    EXPECT_NEAR(puddles[3] / double(deaths), 4.0 / 9, 0.06);
    EXPECT_NEAR(puddles[4] / double(deaths), 2.0 / 9, 0.06);
    // A death brings up either one or two explosion copies, about half the time each.
    EXPECT_EQ(explosions.size(), 2u);
    EXPECT_NEAR(explosions[1] / double(deaths), 0.5, 0.06);
}

TEST_F(EnemyTest, OnlyAKillingBlowExplodes) {
    struct Case {
        const char* name;
        std::function<void(ProbeUnit&)> kill;
    };
    const Case cases[] = {
        {"poison ticks", [](ProbeUnit& u) { u.Poison(500, 2, nullptr); }},
        {"burning", [](ProbeUnit& u) { u.Burning(500, nullptr); }},
        {"shock", [](ProbeUnit& u) { u.Shoking(500, nullptr); }},
    };
    for (const Case& c : cases) {
        ProbeUnit& u = MakeUnit<ProbeUnit>([&](ProbeUnit& p) {
            p.dieBehavior = game::DIEBEHAVIOR::BLOWUP;
            p.bloodPuddleFX = &puddle;
        });
        DeactivateCopies();
        device.ClearPlays();
        c.kill(u);
        // Poison waits a second before its first tick, so 70 frames are needed for it to kill.
        // Burning and shock have killed long before that.
        Frames(70);
        EXPECT_EQ(u.enemyState, ENEMYSTATE::DEATH) << c.name;
        EXPECT_EQ(Played("Blast"), 0) << c.name;
        EXPECT_EQ(Played("Groan"), 1) << c.name;
        // The puddle belongs to a hit or an explosion, and damage from an effect is neither, so
        // even a unit set to blow up leaves none and dies with the ordinary groan.
        EXPECT_EQ(ActiveCopies(puddle), 0) << c.name;
    }
}

TEST_F(EnemyTest, DeathEffectsAndTheFrozenShatterWhereTheLastHitLanded) {
    ProbeUnit& u = MakeUnit<ProbeUnit>([&](ProbeUnit& p) {
        p.dieFX = &dieFx;
        p.dieFrozenFX = &frozenFx;
    });
    // Lightning counts as a freeze, so the kill that follows brings up the frozen shatter. Its
    // position comes from the hit at (2.2, 1.7), while the death effect stands at the unit itself.
    u.Lighting(5, nullptr);
    Hit(u, 100, nullptr, WEAPON_EFFECT::NONE, {2.2f, 1.7f});
    EXPECT_EQ(u.enemyState, ENEMYSTATE::DEATH);
    ASSERT_EQ(ActiveCopies(frozenFx), 1);
    SceneObject* copy = scene().Find("DieFX");
    ASSERT_NE(copy, nullptr) << "a plain copy of the death effect";
    EXPECT_FALSE(copy->isPooled);
    EXPECT_EQ(copy->GetTransform().Position(), Vec3(3, 1, 0));
    for (const auto& root : scene().Roots()) {
        if (root->isPooled && root->ActiveSelf() && root->name.rfind("FrozenFX", 0) == 0) {
            EXPECT_EQ(root->GetTransform().Position(), Vec3(2.2f, 1.7f, 0));
        }
    }
    ProbeUnit& shocked = MakeUnit<ProbeUnit>();
    shocked.Shoking(1, nullptr);
    // Calls the death directly, without a blow, to show that the shock is ended by dying and not
    // by damage.
    shocked.Die();
    EXPECT_EQ(shocked.enemyEffect, ENEMYEFFECT::NONE) << "death ends a shock";
}

TEST_F(EnemyTest, ADeadUnitStaysAsItFell) {
    struct Case {
        const char* name;
        std::function<void(ProbeUnit&)> before;  // set up while alive
        std::function<void(ProbeUnit&)> after;   // tried on the corpse
    };
    WeaponEffect freeze;
    freeze.effectType = WEAPON_EFFECT::FREEZE;
    freeze.freezeChance = 1;
    // Each case fills one side: an action tried on the corpse, or something started in life whose
    // timer comes due after death. The empty side is skipped. A running burn is not in the list
    // because it ends by removing the body, which the check at the end would reject.
    const Case cases[] = {
        {"a hit", nullptr, [&](ProbeUnit& u) { Hit(u, 10, &freeze); }},
        {"a freeze", nullptr, [](ProbeUnit& u) { u.Freeze(3, nullptr); }},
        {"a lightning strike", nullptr, [](ProbeUnit& u) { u.Lighting(3, nullptr); }},
        {"a poison", nullptr, [](ProbeUnit& u) { u.Poison(10, 3, nullptr); }},
        {"a burn", nullptr, [](ProbeUnit& u) { u.Burning(3, nullptr); }},
        {"a shock", nullptr, [](ProbeUnit& u) { u.Shoking(3, nullptr); }},
        {"a second death", nullptr, [](ProbeUnit& u) { u.Die(); }},
        {"game over", nullptr, [](ProbeUnit& u) { u.IGameOver(); }},
        {"a pending freeze timer", [](ProbeUnit& u) { u.Freeze(1, nullptr); }, nullptr},
        {"a pending lightning timer", [](ProbeUnit& u) { u.Lighting(1, nullptr); }, nullptr},
        {"running poison ticks", [](ProbeUnit& u) { u.Poison(10, 3, nullptr); }, nullptr},
        {"a pending shock timer", [](ProbeUnit& u) { u.Shoking(0, nullptr); }, nullptr},
        {"a pending chase", [](ProbeUnit& u) { u.DetectPlayer(0.5f); }, nullptr},
    };
    for (const Case& c : cases) {
        ProbeUnit& u = MakeUnit<ProbeUnit>();
        if (c.before) c.before(u);
        Frames(2);
        u.Die();
        // The state is noted after the death, because dying may change it, as it does for a shock.
        // What must stay constant is the corpse, not the living unit.
        ENEMYEFFECT effect = u.enemyEffect;
        bool freezing = Flag(u, "isFreezing"), lighting = Flag(u, "isLighting"),
             poisoning = Flag(u, "isPoisoning");
        int health = u.currentHealth;
        float speed = u.multipleSpeed;
        device.ClearPlays();
        if (c.after) c.after(u);
        // This call also steps the 300 frames, so it has to come before the other checks. Five
        // seconds outlast the longest effect here, which is three.
        EXPECT_EQ(TextsComingUp(300), 0) << c.name << ": no number over a corpse";
        EXPECT_EQ(u.enemyState, ENEMYSTATE::DEATH) << c.name;
        EXPECT_EQ(u.enemyEffect, effect) << c.name;
        EXPECT_EQ(u.currentHealth, health) << c.name;
        EXPECT_EQ(u.multipleSpeed, speed) << c.name;
        EXPECT_EQ(Flag(u, "isFreezing"), freezing) << c.name;
        EXPECT_EQ(Flag(u, "isLighting"), lighting) << c.name;
        EXPECT_EQ(Flag(u, "isPoisoning"), poisoning) << c.name;
        EXPECT_FALSE(u.isPlaying) << c.name;
        EXPECT_FALSE(u.isPlayerDetected) << c.name;
        EXPECT_TRUE(device.Plays().empty()) << c.name << ": no sound from a corpse";
        EXPECT_TRUE(u.Object().ActiveSelf()) << c.name << ": the subclass removes the body";
        Destroy(u.Object());
    }
}

TEST_F(EnemyTest, ABurningDeathTakesTheBodyAwayWhenTheBurnSecondIsOver) {
    ProbeUnit& u = MakeUnit<ProbeUnit>();
    u.Burning(1, nullptr);
    // The second is counted from the start of the burn. After 30 frames alive and 25 dead, 55 have
    // gone and the body is still there; after 65 it is gone. At 1 point a frame the burn has cost
    // about 30, so the death comes from the call and not from the fire.
    Frames(30);
    u.Die();
    Frames(25);
    EXPECT_TRUE(u.Object().ActiveSelf());
    Frames(10);
    EXPECT_FALSE(u.Object().ActiveSelf());
    EXPECT_EQ(u.enemyEffect, ENEMYEFFECT::NONE);
}

TEST_F(EnemyTest, AHoldIgnoresDamageAndDelaysAChase) {
    ProbeUnit& u = MakeUnit<ProbeUnit>();
    u.isStopping = true;
    Hit(u, 50);
    EXPECT_EQ(u.currentHealth, 100);
    EXPECT_EQ(Played("Grunt"), 0);
    // With no delay the chase would normally start within a frame or so. The hold keeps it waiting
    // without dropping it, so it goes through soon after the hold is lifted.
    u.DetectPlayer(0);
    Frames(10);
    EXPECT_FALSE(u.isPlayerDetected);
    u.isStopping = false;
    Frames(2);
    EXPECT_TRUE(u.isPlayerDetected);
    EXPECT_EQ(u.enemyState, ENEMYSTATE::WALK);
}

// ---- detection, entrance and game events -------------------------------------------------------------

TEST_F(EnemyTest, FirstSightHaltsForTheDelayThenWalksUnlessAttacking) {
    for (bool attacks : {false, true}) {
        ProbeUnit& u = MakeUnit<ProbeUnit>();
        u.DetectPlayer(1);
        EXPECT_FALSE(u.isPlayerDetected) << "one frame later";
        Frames(1);
        EXPECT_TRUE(u.isPlayerDetected);
        EXPECT_EQ(u.enemyState, ENEMYSTATE::IDLE);
        // Stands in for an attack begun during the halt. The end of the delay may turn IDLE into
        // WALK but must leave an attack alone.
        if (attacks) u.enemyState = ENEMYSTATE::ATTACK;
        // With the frame above this makes 56, just short of the one-second delay, and the 8 below
        // bring it to 64, just past it.
        Frames(55);
        EXPECT_EQ(u.enemyState, attacks ? ENEMYSTATE::ATTACK : ENEMYSTATE::IDLE);
        Frames(8);
        EXPECT_EQ(u.enemyState, attacks ? ENEMYSTATE::ATTACK : ENEMYSTATE::WALK);
        u.enemyState = ENEMYSTATE::WALK;
        u.DetectPlayer(1);
        Frames(2);
        EXPECT_EQ(u.enemyState, ENEMYSTATE::WALK) << "a unit that has seen its target does not halt again";
        Destroy(u.Object());
    }
}

TEST_F(EnemyTest, TheEntranceFollowsTheStartBehaviour) {
    using game::STARTBEHAVIOR;
    struct Case {
        STARTBEHAVIOR behavior;
        ENEMYSTATE first;
        ENEMYSTATE later;
        int spawnSounds;
    };
    // A burrowing unit is the one that makes the spawn sound and walks once its delay is over. A
    // parachuting unit wakes idle and stays so, since nothing in this test tells it that it has
    // landed.
    const Case cases[] = {
        {STARTBEHAVIOR::NONE, ENEMYSTATE::WALK, ENEMYSTATE::WALK, 0},
        {STARTBEHAVIOR::WALK_LEFT, ENEMYSTATE::WALK, ENEMYSTATE::WALK, 0},
        {STARTBEHAVIOR::WALK_RIGHT, ENEMYSTATE::WALK, ENEMYSTATE::WALK, 0},
        {STARTBEHAVIOR::BURROWUP, ENEMYSTATE::SPAWNING, ENEMYSTATE::WALK, 1},
        {STARTBEHAVIOR::PARACHUTE, ENEMYSTATE::IDLE, ENEMYSTATE::IDLE, 0},
    };
    for (const Case& c : cases) {
        device.ClearPlays();
        ProbeUnit& u = MakeUnit<ProbeUnit>([&](ProbeUnit& p) {
            p.startBehavior = c.behavior;
            p.spawnDelay = 0.5f;
            p.health = 40;
            p.walkSpeed = 2;
        });
        EXPECT_EQ(u.enemyState, c.first) << static_cast<int>(c.behavior);
        EXPECT_EQ(Played("Rumble"), c.spawnSounds);
        EXPECT_EQ(u.currentHealth, 40);
        EXPECT_EQ(u.gravity, 0) << "no gravity unless asked for";
        // Together with the frame inside MakeUnit this is 33, just past the half-second spawn
        // delay of 30.
        Frames(32);
        EXPECT_EQ(u.enemyState, c.later) << static_cast<int>(c.behavior);
        Destroy(u.Object());
    }
    ProbeUnit& late = MakeUnit<ProbeUnit>([](ProbeUnit& p) {
        p.startBehavior = STARTBEHAVIOR::BURROWUP;
        p.useGravity = true;
    });
    EXPECT_EQ(late.gravity, 35);
    // Game over comes while the unit is still burrowing up. The pending end of the entrance must
    // not set it walking afterwards.
    late.IGameOver();
    Frames(70);
    EXPECT_EQ(late.enemyState, ENEMYSTATE::IDLE) << "game over stopped it where it was";
    late.isPlaying = false;
    // Puts the entrance state back by hand so that FinishSpawning would have something to change,
    // leaving isPlaying as the reason it does not.
    late.enemyState = ENEMYSTATE::SPAWNING;
    late.FinishSpawning();
    EXPECT_EQ(late.enemyState, ENEMYSTATE::SPAWNING) << "a unit out of play stays in its entrance";
}

TEST_F(EnemyTest, JoinsTheListenersWhenEnabledAndLeavesThemAtDeath) {
    ProbeUnit& u = MakeUnit<ProbeUnit>();
    // Counts entries instead of asking for presence, so a unit that joined twice would show as 2.
    auto listed = [&] {
        int n = 0;
        for (const auto& l : gm->listeners) n += l.Get() == &u;
        return n;
    };
    EXPECT_EQ(listed(), 1);
    EXPECT_TRUE(u.isPlaying);
    gm->GameOver();
    EXPECT_FALSE(u.isPlaying);
    EXPECT_EQ(u.enemyState, ENEMYSTATE::IDLE);
    // Dying after game over must still take the unit off the list, or the manager would keep an
    // entry for a dead unit.
    u.Die();
    EXPECT_EQ(listed(), 0);
}

TEST_F(EnemyTest, FacesRightExactlyWhenTurnedHalfwayRoundTheVerticalAxis) {
    ProbeUnit& u = MakeUnit<ProbeUnit>({}, false);
    struct Case {
        float y;
        bool right;
    };
    // The angle is taken modulo a full turn, so -180 and 540 both count as 180. The row with 179
    // shows that the tolerance is below one degree.
    for (Case c : {Case{0, false}, Case{180, true}, Case{-180, true}, Case{540, true}, Case{90, false},
                   Case{179, false}}) {
        u.GetTransform().SetLocalEulerAngles({0, c.y, 0});
        EXPECT_EQ(u.isFacingRight(), c.right) << c.y;
    }
}

}  // namespace

namespace {

TEST_F(EnemyTest, PoisonTicksShowTheirNumbers) {
    ProbeUnit& u = MakeUnit<ProbeUnit>();
    u.Poison(10, 2, nullptr);
    // Five frames beyond the two seconds, so the second tick falls inside the count. Each tick
    // takes health and brings up one number.
    EXPECT_EQ(TextsComingUp(125), 2);
}

TEST_F(EnemyTest, RewardsArePaidOnceHoweverTheDeathComesAbout) {
    struct Case {
        const char* name;
        std::function<void(ProbeUnit&)> kill;
    };
    const Case cases[] = {
        {"a blow, then more blows and a second death",
         [](ProbeUnit& u) {
             Hit(u, 500);
             Hit(u, 500);
             u.Die();
         }},
        {"poison ticking on after a burning death",
         [](ProbeUnit& u) {
             u.Poison(500, 3, nullptr);
             u.Burning(500, nullptr);
         }},
        {"per-frame damage frame after frame", [](ProbeUnit& u) { u.Shoking(500, nullptr); }},
    };
    for (const Case& c : cases) {
        ProbeUnit& u = MakeUnit<ProbeUnit>([](ProbeUnit& p) {
            auto& coins = p.Object().AddComponent<game::GiveCoinWhenDie>();
            // Equal minimum and maximum fix the random reward, so the totals below can be checked
            // exactly.
            coins.coinGiveMin = coins.coinGiveMax = 7;
            auto& exp = p.Object().AddComponent<game::GiveExpWhenDie>();
            exp.expMin = exp.expMax = 5;
        });
        // Both totals carry over from case to case, so the gain is measured from here and not from
        // zero.
        int coins = game::GlobalValue::SavedCoins(), exp = gm->currentExp;
        device.ClearPlays();
        c.kill(u);
        // Four seconds, enough for the three poison ticks that arrive after the death.
        Frames(240);
        EXPECT_EQ(u.enemyState, ENEMYSTATE::DEATH) << c.name;
        EXPECT_EQ(game::GlobalValue::SavedCoins(), coins + 7) << c.name;
        EXPECT_EQ(gm->currentExp, exp + 5) << c.name;
        EXPECT_EQ(Played("Groan") + Played("Blast"), 1) << c.name << ": one death sound";
        Destroy(u.Object());
    }
}

TEST_F(EnemyTest, TheHealthBarFollowsHealthAndFacesTheReader) {
    ProbeUnit& u = MakeUnit<ProbeUnit>([](ProbeUnit& p) { p.healthBarOffset = {0, 2}; });
    game::HealthBarEnemyNew* bar = u.healthBar.Get();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->Target(), &u.Object());
    EXPECT_EQ(bar->Offset(), Vec3(0, 2, 0));
    Hit(u, 30);
    // The bar catches up during a frame step. After the hit 70 of 100 health is left, so its fill
    // has an x scale of 0.7, and it stands at the unit's (3, 1) plus the offset (0, 2).
    Frames(1);
    EXPECT_FLOAT_EQ(bar->healthBar->GetTransform().LocalScale().x, 0.7f);
    EXPECT_EQ(bar->GetTransform().Position(), Vec3(3, 3, 0)) << "over the unit";
    // Mirroring the unit flips the sign of the bar's x scale, and turning it back restores it, so
    // the bar reads the same way round whichever way the unit faces.
    u.GetTransform().SetLocalScale({-1, 1, 1});
    Frames(1);
    EXPECT_LT(bar->GetTransform().LocalScale().x, 0);
    EXPECT_EQ(bar->GetTransform().LocalScale().z, 0);
    u.GetTransform().SetLocalScale({1, 1, 1});
    Frames(1);
    EXPECT_GT(bar->GetTransform().LocalScale().x, 0);
    // Takes 100 from the remaining 70, so the unit dies. No frame is stepped before the check, so
    // the bar must be hidden by the death itself and not by its next update.
    Hit(u, 100);
    EXPECT_FALSE(bar->Object().ActiveSelf()) << "a dead unit's bar goes";
}

}  // namespace
