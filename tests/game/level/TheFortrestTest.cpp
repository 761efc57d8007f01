/*
 * Checks the wall's health, pictures, shake and defeat, first alone in a bare scene and then in a
 * level with its HUD and panels. The stored upgrades and extra fraction settle its full health as
 * it wakes, so they have to be set before a wall is made or a level opened. After that, hits go
 * through TakeDamage, which lowers the health, updates the picture and shake and, at zero or
 * below, ends the game through the GameManager. The first fixture builds walls by hand with named
 * placeholder pictures; the second loads a scene put together by the content builders.
 */
#include "game/level/TheFortrest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "content/art/Art.h"
#include "content/level/FloatingTextTemplate.h"
#include "content/level/LevelData.h"
#include "content/level/LevelHud.h"
#include "content/wall/WallArt.h"
#include "content/wall/WallBuilder.h"
#include "engine/render/ArtBook.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/GameFixture.h"
#include "game/enemies/FloatingText.h"
#include "game/level/GameManager.h"
#include "game/level/GlobalValue.h"
#include "game/level/MenuManager.h"
#include "game/level/Menu_Victory.h"
#include "game/level/UI_UI.h"

using namespace engine;
using game::FortrestLevel;
using game::GlobalValue;
using game::TheFortrest;

namespace {

// Adds a blank 4 x 4 picture the first time a name is asked for; later calls reuse it, so walls
// built in a loop share the same sprites.
const Sprite* Art(const std::string& name) {
    if (!ArtBook::Has(name)) ArtBook::Add(name, 4, 4, [](Painter&) {});
    return ArtBook::Find(name);
}

// Names the pictures tag0, tag1 and so on, so a test can tell by the name which one is shown. With
// 0 pictures the list stays empty.
FortrestLevel Level(float health, int pictures, const std::string& tag) {
    FortrestLevel l;
    l.maxHealth = health;
    for (int i = 0; i < pictures; ++i) l.stateFortrestSprites.emplace_back(Art(tag + std::to_string(i)));
    return l;
}

std::string Shown(TheFortrest& w) {
    const Sprite* s = w.fortrestSprite->sprite.Get();
    return s ? s->name : "";
}

void Hit(TheFortrest& w, float damage) {
    w.TakeDamage(damage, {3, 0}, {0, 0}, nullptr, game::BODYPART::NONE, nullptr, game::WEAPON_EFFECT::NONE);
}

class TheFortrestTest : public testutil::GameTest {
  protected:
    void SetUp() override { gm = &scene().CreateObject("GameManager").AddComponent<game::GameManager>(); }

    /// A wall at (-4, -2) with `levels`, woken (so it has picked its level) and started.
    TheFortrest& MakeWall(std::vector<FortrestLevel> levels, bool start = true) {
        SceneObject& o = scene().CreateObject("Wall");
        // Kept inactive while its fields are filled: the wall picks its level on waking, so
        // activating it earlier would leave it with an empty level list.
        o.SetActive(false);
        o.GetTransform().SetLocalPosition({-4, -2, 0});
        auto& picture = o.AddComponent<SpriteRenderer>();
        auto& wall = o.AddComponent<TheFortrest>();
        wall.fortrestLevels = std::move(levels);
        wall.fortrestSprite = &picture;
        wall.shakeX = true;
        o.SetActive(true);
        if (start) Frames(1);
        return wall;
    }
    std::vector<FortrestLevel> ThreeLevels() {
        return {Level(1000, 4, "a"), Level(1500, 4, "b"), Level(2000, 4, "c")};
    }
    // Inside this fixture's tests this hides the free function of the same name, which the
    // in-level tests further down use; Hit is doubled in the same way. Keep each pair alike.
    static std::string Shown(TheFortrest& w) {
        const Sprite* s = w.fortrestSprite->sprite.Get();
        return s ? s->name : "";
    }
    static void Hit(TheFortrest& w, float damage) {
        w.TakeDamage(damage, {3, 0}, {0, 0}, nullptr, game::BODYPART::NONE, nullptr,
                     game::WEAPON_EFFECT::NONE);
    }
    game::GameManager* gm = nullptr;
};

TEST_F(TheFortrestTest, TheStoredUpgradesPickTheLevelAndTheExtraFractionAddsToIt) {
    struct Case {
        int upgrades;
        float extra;
        float full;
        const char* picture;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // Upgrades outside the list are clamped, 7 to the last level and -3 to the first. The extra
    // fraction adds to the level's health, 2000 x 1.2 = 2400, and a negative, NaN or infinite one
    // counts as 0.
    for (Case c : {Case{0, 0, 1000, "a0"}, Case{1, 0, 1500, "b0"}, Case{2, 0.2f, 2400, "c0"},
                   Case{7, 0, 2000, "c0"}, Case{-3, 0, 1000, "a0"}, Case{0, 0.2f, 1200, "a0"},
                   Case{0, -0.5f, 1000, "a0"}, Case{0, nan, 1000, "a0"}, Case{0, inf, 1000, "a0"}}) {
        GlobalValue::SetUpgradeStrongWall(c.upgrades);
        GlobalValue::SetStrongWallExtra(c.extra);
        TheFortrest& w = MakeWall(ThreeLevels());
        EXPECT_FLOAT_EQ(w.maxHealth, c.full) << c.upgrades << " upgrades, extra " << c.extra;
        EXPECT_FLOAT_EQ(w.currentHealth, c.full);
        EXPECT_FLOAT_EQ(w.extraHealth, c.full - w.fortrestLevels[static_cast<size_t>(w.Level())].maxHealth);
        EXPECT_EQ(Shown(w), c.picture);
        EXPECT_FLOAT_EQ(w.HealthFraction(), 1);
        Destroy(w.Object());
    }
}

TEST_F(TheFortrestTest, HitsTakeTheirExactDamageAndOnlyRealNonNegativeDamageCounts) {
    TheFortrest& w = MakeWall(ThreeLevels());
    Hit(w, 12.7f);
    EXPECT_FLOAT_EQ(w.currentHealth, 1000 - 12.7f);
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    // A negative hit would heal the wall, and a NaN would make later comparisons with zero false,
    // so the wall could no longer fall.
    for (float refused : {-50.0f, nan, inf, -inf}) {
        Hit(w, refused);
        EXPECT_FLOAT_EQ(w.currentHealth, 1000 - 12.7f) << refused;
    }
    Hit(w, 0);
    EXPECT_FLOAT_EQ(w.currentHealth, 1000 - 12.7f);
    EXPECT_LE(w.currentHealth, w.maxHealth);
}

TEST_F(TheFortrestTest, PicturesFollowTheHealthBandsAndTheLastWinsAtZero) {
    // Four pictures over 1200 health: [800, 1200) the first, [400, 800) the second, (0, 400) the third,
    // 0 or less the last.
    struct Case {
        float damage;
        const char* picture;
    };
    // The first three pictures share the health above zero in bands of 400, lower bound included:
    // 400 damage leaves 800 and keeps a0, 480 leaves 720 and gives a1, 1199 leaves 1 and still
    // shows a2.
    for (Case c : {Case{120, "a0"}, Case{400, "a0"}, Case{480, "a1"}, Case{800, "a1"}, Case{840, "a2"},
                   Case{1199, "a2"}, Case{1200, "a3"}, Case{1800, "a3"}}) {
        TheFortrest& w = MakeWall({Level(1200, 4, "a")});
        Hit(w, c.damage);
        EXPECT_EQ(Shown(w), c.picture) << "after " << c.damage << " damage";
        Destroy(w.Object());
    }
    TheFortrest& single = MakeWall({Level(100, 1, "s")});
    Hit(single, 60);
    Hit(single, 40);
    EXPECT_EQ(Shown(single), "s0") << "one picture stays, to the end";
}

TEST_F(TheFortrestTest, AHitToZeroLosesTheLevelAndLaterHitsKeepItLost) {
    TheFortrest& w = MakeWall(ThreeLevels());
    gm->StartGame();
    Hit(w, 999);
    EXPECT_EQ(gm->State, game::GameState::Playing);
    // Lets the shake of the first hit run out, so IsShaking below tells of the last blow alone.
    Frames(30);
    Hit(w, 1);
    EXPECT_EQ(gm->State, game::GameState::GameOver);
    EXPECT_FALSE(w.IsShaking()) << "the last blow does not shake";
    EXPECT_EQ(Shown(w), "a3");
    Time::timeScale = 0.5f;
    Hit(w, 5);
    EXPECT_EQ(Time::timeScale, 1) << "game over is called again and resets the time scale";
    // Health is not clamped at zero: 1000 - 999 - 1 - 5 = -5. The fraction is held at 0.
    EXPECT_FLOAT_EQ(w.currentHealth, -5);
    EXPECT_FLOAT_EQ(w.HealthFraction(), 0);
}

TEST_F(TheFortrestTest, AShakeRestartsOnEveryHitAndEndsExactlyWhereTheWallStood) {
    TheFortrest& w = MakeWall(ThreeLevels());
    w.amount = 0.5f;
    Frames(7);  // so the game clock's sine is well away from 0
    Hit(w, 10);
    Frames(1);
    Vec3 during = w.GetTransform().Position();
    EXPECT_NE(during.x, -4.0f);
    EXPECT_EQ(during.y, -2.0f) << "only the x axis shakes";
    Frames(5);
    Hit(w, 10);  // 0.1 s later: a fresh shake of its full length
    // After these frames it is 21 since the first hit and 15 since the second. A shake is over
    // within 20 frames, as the check after the next 5 shows, so one that had not restarted would
    // have ended by now.
    Frames(15);
    EXPECT_TRUE(w.IsShaking()) << "0.25 s after the first hit, 0.15 s into the second";
    Frames(5);
    EXPECT_FALSE(w.IsShaking());
    EXPECT_EQ(w.GetTransform().Position(), Vec3(-4, -2, 0));
    EXPECT_EQ(w.StartingPos(), Vec2(-4, -2));
    // The gaps of 1 to 3 frames are shorter than a shake, so hits land while the wall is off its
    // place. If a shake took that offset as its resting point, the error would add up over the 20
    // hits.
    for (int i = 0; i < 20; ++i) {
        Hit(w, 1);
        Frames(1 + i % 3);
    }
    Frames(30);
    EXPECT_EQ(w.GetTransform().Position(), Vec3(-4, -2, 0)) << "no drift after a burst of hits";
}

TEST_F(TheFortrestTest, AWallOfNoHealthReadsEmptyWithoutDividingByZero) {
    struct Case {
        const char* name;
        std::vector<FortrestLevel> levels;
        int errors;  // a set-up fault says so; a wall built with no health is just that
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<Case> cases = {{"no levels", {}, 1},
                               {"zero health", {Level(0, 4, "z")}, 0},
                               {"negative health", {Level(-100, 4, "z")}, 1},
                               {"not a number", {Level(nan, 4, "z")}, 1}};
    for (Case& c : cases) {
        LogCapture log;
        TheFortrest& w = MakeWall(std::move(c.levels));
        EXPECT_EQ(w.maxHealth, 0) << c.name;
        EXPECT_EQ(w.HealthFraction(), 0) << c.name;
        int levelErrors = 0;  // this bare scene has no menu manager either, which is told apart
        for (const auto& line : log.Lines())
            levelErrors += line.level == LogLevel::Error && line.text.find("MenuManager") == std::string::npos;
        EXPECT_EQ(levelErrors, c.errors) << c.name;
        // Takes the health below zero with a full health of 0, so the fraction has to be settled
        // without the division.
        Hit(w, 1);
        EXPECT_EQ(w.HealthFraction(), 0) << c.name;
        EXPECT_EQ(gm->State, game::GameState::GameOver) << c.name;
        Destroy(w.Object());
    }
}

TEST_F(TheFortrestTest, MissingSetUpIsToldOnceEachAndTheWallPlaysOn) {
    LogCapture log;
    Destroy(gm->Object());
    Frames(1);
    TheFortrest& w = MakeWall({Level(1000, 0, "bare")});
    EXPECT_TRUE(log.Contains("has no pictures", LogLevel::Error));
    EXPECT_TRUE(log.Contains("no MenuManager", LogLevel::Error));
    // 3 x 100 + 800 = 1100 takes the wall from 1000 to -100. The last hit is the one that needs
    // the GameManager, so its absence is logged there.
    for (int i = 0; i < 3; ++i) Hit(w, 100);
    Hit(w, 800);
    EXPECT_FLOAT_EQ(w.currentHealth, -100);
    EXPECT_TRUE(log.Contains("no GameManager", LogLevel::Error));
    int menuLines = 0;
    for (const auto& line : log.Lines()) menuLines += line.text.find("no MenuManager") != std::string::npos;
    EXPECT_EQ(menuLines, 1) << "once, not on every hit";
}

}  // namespace

// ---- the wall in a level, with its HUD and panels ----------------------------------------------------

namespace {

class TheFortrestInLevelTest : public testutil::GameTest {
  protected:
    void SetUp() override {
        // The scene function registered below runs when the level is loaded, so the art and
        // resources are registered first.
        content::RegisterArt();
        content::RegisterFloatingText(engine);
        engine.RegisterResource("TestUnit", [](SceneObject&) {});
        engine.RegisterScene("Level", [](Scene& s) {
            s.CreateObject("GameManager").AddComponent<game::GameManager>();
            content::BuildLevelData(s, std::string(FORTRESS_TEST_DATA) + "/three_levels.json");
            content::BuildLevelHud(s);
            auto& pool = s.CreateObject("Pool").AddComponent<game::SpawnSystemHelper>();
            content::AddFloatingTextManager(s.CreateObject("Texts"), pool, 8);
            content::BuildWall(s);
        });
    }
    /// Opens the level and plays past its start banner.
    TheFortrest& Open(int level) {
        GlobalValue::levelPlaying = level;
        engine.LoadScene("Level", false);
        // Long enough for the banner to end; the check that follows makes sure a test starts in a
        // game being played.
        Frames(70);
        EXPECT_EQ(game::GameManager::Instance()->State, game::GameState::Playing);
        return *FindObjectOfType<TheFortrest>();
    }
    static game::MenuManager& Menu() { return *game::MenuManager::Instance(); }
    static game::Menu_Victory& Victory() {
        // The panel is hidden until a win, so the search has to include inactive objects.
        return *Menu().VictotyUI->GetComponentInChildren<game::Menu_Victory>(true);
    }
    static int StarsShown() {
        game::Menu_Victory& v = Victory();
        return v.Star1->ActiveSelf() + v.Star2->ActiveSelf() + v.Star3->ActiveSelf();
    }
};

TEST_F(TheFortrestInLevelTest, TheHudFollowsTheWallFromFullHealthThroughEveryHit) {
    GlobalValue::SetStrongWallExtra(0.2f);
    TheFortrest& w = Open(1);
    game::UI_UI& hud = *Menu().Hud();
    EXPECT_EQ(hud.health->text, "1200/1200");
    EXPECT_FLOAT_EQ(hud.healthSlider->Value(), 1);
    Hit(w, 12.7f);
    // Both texts drop the fraction instead of rounding it: 1200 - 12.7 = 1187.3 shows as 1187, and
    // the damage 12.7 as 12.
    EXPECT_EQ(hud.health->text, "1187/1200");
    bool shown = false;
    for (auto* t : FindObjectsOfType<game::FloatingText>())
        if (t->floatingText->text == "12") {
            shown = true;
            EXPECT_EQ(t->floatingText->color, Rgba(1, 235 / 255.0f, 4 / 255.0f, 1));
        }
    EXPECT_TRUE(shown) << "the damage in yellow over the wall";
    // 1187.3 - 588 = 599.3, just under half of 1200 and so inside the second picture's band, [400,
    // 800).
    Hit(w, 588);
    EXPECT_EQ(hud.health->text, "599/1200");
    Frames(60);
    float v = hud.healthSlider->Value();
    EXPECT_LT(v, 0.95f) << "the bar moves towards the wall's health";
    // Still above the target after a second: the bar eases towards the value and has not jumped to
    // it.
    EXPECT_GT(v, 599.3f / 1200);
    EXPECT_EQ(Shown(w), content::WallArt::SpriteName(0, 1)) << "half down: cracked";
}

TEST_F(TheFortrestInLevelTest, AtZeroTheLevelIsLostAndTheFailurePanelFollowsASecondAndAHalfLater) {
    TheFortrest& w = Open(1);
    Hit(w, 400);
    Frames(30);
    Hit(w, 700);
    EXPECT_EQ(game::GameManager::Instance()->State, game::GameState::GameOver);
    EXPECT_EQ(Shown(w), content::WallArt::SpriteName(0, 3));
    EXPECT_EQ(Menu().Hud()->health->text, "-100/1000");
    // 60 frames make a second, so 87 frames are 1.45 s and the 6 more below make 1.55 s, on either
    // side of the 1.5 s delay.
    Frames(87);
    EXPECT_FALSE(Menu().FailUI->ActiveSelf());
    Frames(6);
    EXPECT_TRUE(Menu().FailUI->ActiveSelf());
    EXPECT_EQ(w.GetTransform().Position(), Vec3(w.StartingPos().x, w.StartingPos().y, 0))
        << "the earlier shake ended where the wall stands";
}

TEST_F(TheFortrestInLevelTest, VictoryStarsComeFromTheWallsHealthOnTimeAndAreStored) {
    struct Case {
        float damage;  // of 1000
        int level;
        int stars;
        bool next;
    };
    // The thresholds are strict: 190 damage leaves 81 % for three stars, 200 leaves exactly 80 %
    // for two, 500 leaves exactly half for one, and 999 still earns one. Level 3 is the last, so
    // it has no Next.
    for (Case c : {Case{190, 1, 3, true}, Case{200, 2, 2, true}, Case{500, 1, 1, true}, Case{999, 1, 1, true},
                   Case{190, 3, 3, false}}) {
        TheFortrest& w = Open(c.level);
        Hit(w, c.damage);
        game::GameManager::Instance()->Victory();
        Frames(88);
        EXPECT_FALSE(Menu().VictotyUI->ActiveSelf()) << c.damage;
        Frames(3);  // the panel is up 1.5 s after the victory
        ASSERT_TRUE(Menu().VictotyUI->ActiveSelf()) << c.damage;
        const int times[3] = {36, 72, 108};  // frames after the panel: 0.6, 1.2, 1.8 s
        for (int i = 0, elapsed = 0; i < 3; ++i) {
            // Stops 2 frames before a star is due and, after 4 more, 2 frames past it. The waits
            // are relative to the frames already used: 36 - 2 - 0 = 34 first, then 72 - 2 - 38 =
            // 32.
            Frames(times[i] - 2 - elapsed);
            EXPECT_EQ(StarsShown(), i < c.stars ? i : c.stars) << c.damage << ": just before star " << i + 1;
            Frames(4);
            elapsed = times[i] + 2;
            EXPECT_EQ(StarsShown(), std::min(i + 1, c.stars)) << c.damage << ": just after star " << i + 1;
        }
        int buttonsAt = 36 * c.stars + 30;  // 0.5 s after the last star
        // 110 frames have gone by in the loop. Three stars put the buttons at 36 x 3 + 30 = 138,
        // so 31 frames are run, 3 of them as margin; one star puts them at 66, already past, which
        // makes the count negative.
        Frames(buttonsAt + 3 - 110);
        EXPECT_TRUE(Victory().Menu->ActiveSelf()) << c.damage;
        EXPECT_TRUE(Victory().Restart->ActiveSelf()) << c.damage;
        EXPECT_EQ(Victory().Next->ActiveSelf(), c.next) << c.damage << " on level " << c.level;
        EXPECT_EQ(GlobalValue::LevelStar(c.level), c.stars) << c.damage;
    }
}

}  // namespace
